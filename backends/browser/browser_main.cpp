// The magazine in a web page: it runs, the page says how it ended, and it
// runs again when the reader asks. A run left for a link to another screen
// starts again at once, on the way to that screen.
#include "app/magazine.h"
#include "backends/browser/browser_run.h"
#include "backends/browser/page_bridge.h"

int main() {
    newsmag_page_listen();
    for (;;) {
        const RunResult result = RunInPage(MagazineMain);
        if (!result.ended) continue;
        newsmag_page_ended(result.exitCode);
        newsmag_page_wait_for_restart();
    }
}
