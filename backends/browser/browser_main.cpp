// The magazine's built-in issue in a web page.
#include "backends/browser/browser_run.h"

int main() { ServeReader(); }
