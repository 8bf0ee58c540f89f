// The magazine in a web page: it runs, the page says how it ended, and it
// runs again when the reader asks.
#include "app/magazine.h"
#include "backends/browser/browser_run.h"
#include "backends/browser/page_bridge.h"

int main() {
    newsmag_page_listen();
    for (;;) {
        newsmag_page_ended(RunInPage(MagazineMain));
        newsmag_page_wait_for_restart();
    }
}
