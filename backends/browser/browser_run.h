// Running the program in the page.
#pragma once

// Runs `body` as one program on a fresh browser machine and returns its
// exit code. While it runs, the page's input reaches that machine; before
// and after, it changes nothing.
int RunInPage(void (*body)());
