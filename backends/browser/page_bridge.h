// The page's side of the browser machine, in browser_library.js: the
// canvas, the pointer's look, the console, the magazine map and the stop
// the reader is at, and the end of a run. The page's
// input comes back through the exported functions of browser_run.cpp.
#pragma once

#include <cstdint>

extern "C" {

// A key the page keeps for its host: "screenshot", "music" (on and off) or
// "next-tune".
void newsmag_page_host_key(const char* action);

// Hands the page the magazine map of the issue in use, as JSON
// (backends/host/page_map.h), before the first run.
void newsmag_page_use_map(const char* json);
// The reader has reached a stop of that map (kTitleStop: the title
// picture), where the program now waits for input.
void newsmag_page_at_stop(int stop);

// Attaches the input listeners to the stage; they call back into the
// program.
void newsmag_page_listen();

// Puts 320 x 200 RGBA pixels on the canvas.
void newsmag_page_show(const std::uint8_t* rgba);

// Places the canvas in the stage, in CSS pixels, and gives it a drawing
// buffer of canvasWidth x canvasHeight device pixels: a whole multiple of
// the picture, which the page fills by repeating pixels and the browser
// stretches smoothly to the box.
void newsmag_page_place_canvas(double x, double y, double width, double height, int canvasWidth,
                               int canvasHeight);

// Sleeps until `milliseconds` have passed or, sooner, until the page's
// next input event has been handed to the program.
void newsmag_page_wait_for_input(int milliseconds);
// Ends such a sleep (if one is under way): input that did not come through
// the stage's listeners, such as a button of the page, has arrived.
void newsmag_page_wake();

// Shows or hides the system pointer over the stage.
void newsmag_page_show_pointer(int visible);

// One line of the program's text console.
void newsmag_page_console_line(const char* text);

// Tells the reader why the issue folder the page was given cannot be read:
// its problems, one a line.
void newsmag_page_issue_refused(const char* problems);

// Tells the reader that the run ended, then waits until the reader asks
// for another run.
void newsmag_page_ended(int exitCode);
void newsmag_page_wait_for_restart();
}
