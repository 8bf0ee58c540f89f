// The magazine in a desktop window.
//
// Exit codes: 0 after the reader left the main menu or closed the window,
// 255 after Ctrl-Break (or Ctrl-C in the terminal), 203 when the heap ran
// out, and 3 when no window could be opened.
#include "app/magazine.h"
#include "backends/desktop/desktop_run.h"

int main(int, char**) { return RunOnDesktop(MagazineMain); }
