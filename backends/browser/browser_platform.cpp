#include "backends/browser/browser_platform.h"

#include <emscripten.h>

#include <algorithm>

#include "backends/browser/page_bridge.h"

namespace {

using std::chrono::milliseconds;

// A sleep costs a few milliseconds; the page's events are looked at once a
// frame, which is often enough.
constexpr std::chrono::nanoseconds kEventCheckInterval = RetracePacer::kFrame;

}  // namespace

BrowserPlatform::BrowserPlatform() : PacedBackend(kEventCheckInterval), startMs_(emscripten_get_now()) {
    ShowFirstPicture();  // black, until the program shows something
}

// A line the program left unfinished still reaches the console.
BrowserPlatform::~BrowserPlatform() {
    if (!consoleLine_.empty()) newsmag_page_console_line(consoleLine_.c_str());
}

BrowserPlatform::Duration BrowserPlatform::Now() const {
    return Duration(static_cast<std::int64_t>((emscripten_get_now() - startMs_) * 1e6));
}

// The page's events come while the program sleeps: a turn is a sleep.
void BrowserPlatform::TakeEvents() { emscripten_sleep(0); }

// A sleep cannot be cut short by the page's input, so it goes a frame at a
// time and stops once input came.
void BrowserPlatform::WaitForEvents(milliseconds timeout) {
    const Duration end = Now() + timeout;
    do {
        const Duration slice = std::min<Duration>(end - Now(), RetracePacer::kFrame);
        emscripten_sleep(static_cast<unsigned>(std::max<milliseconds::rep>(std::chrono::ceil<milliseconds>(slice).count(), 0)));
    } while (!InputWaiting() && Now() < end);
}

// The browser draws the canvas once the program sleeps.
void BrowserPlatform::ShowFrame() {
    vga_.DisplayPixels(rgba_.data(), 4, kScreenWidth * 4);
    newsmag_page_show(rgba_.data());
}

void BrowserPlatform::ShowSystemPointer(bool shown) { newsmag_page_show_pointer(shown ? 1 : 0); }

void BrowserPlatform::ConsoleOutput(std::string_view text) {
    for (const char ch : text) {
        if (ch == '\n') {
            newsmag_page_console_line(consoleLine_.c_str());
            consoleLine_.clear();
        } else if (ch != '\r') {
            consoleLine_ += ch;
        }
    }
}
