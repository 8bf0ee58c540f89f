#include "backends/browser/browser_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>

#include "backends/browser/page_bridge.h"
#include "backends/host/page_map.h"
#include "dos/runtime.h"
#include "pc/button_latch.h"

namespace {

using std::chrono::milliseconds;

// A sleep costs a few milliseconds; the page's events are looked at once a
// frame, which is often enough.
constexpr std::chrono::nanoseconds kEventCheckInterval = RetracePacer::kFrame;

// Every input of the page ends a wait for it (the page's own buttons wake it
// too), so an idle program may sleep long: about a quarter of a second, a
// handful of wake-ups a second for an idle tab.
constexpr int kIdleWaitFrames = 16;

}  // namespace

BrowserPlatform::BrowserPlatform(FastPath path)
    : PacedBackend(kEventCheckInterval, kIdleWaitFrames), startMs_(emscripten_get_now()) {
    StartPath(std::move(path));
    ShowFirstPicture();  // black, until the program shows something
}

// A line the program left unfinished still reaches the console.
BrowserPlatform::~BrowserPlatform() {
    if (!consoleLine_.empty()) newsmag_page_console_line(consoleLine_.c_str());
}

BrowserPlatform::Duration BrowserPlatform::Now() const {
    return Duration(static_cast<std::int64_t>((emscripten_get_now() - startMs_) * 1e6));
}

// --- Input reads -----------------------------------------------------------

void BrowserPlatform::MouseInterrupt(MouseRegisters& regs) {
    if (regs.ax == kMouseRead) {
        InputRead();
        if (clickReadsLeft_ > 0 && --clickReadsLeft_ == 0) ButtonUp(kLeftButton);
    }
    PacedBackend::MouseInterrupt(regs);
}

bool BrowserPlatform::KeystrokeWaiting() {
    InputRead();
    return PacedBackend::KeystrokeWaiting();
}

Keystroke BrowserPlatform::TakeKeystroke() {
    InputRead();
    return keys_.Empty() ? PacedBackend::TakeKeystroke() : keys_.Pop();
}

void BrowserPlatform::ClickAt(MousePosition position) {
    PointerAt(position);
    ButtonDown(kLeftButton);
    // Held for as many reads as the latch shows a press however short: the
    // program sees the page's click as it sees a quick one in the window.
    clickReadsLeft_ = ButtonLatch::kReadsPerChange;
    newsmag_page_wake();
}

void BrowserPlatform::Leave() {
    leaving_ = true;
    newsmag_page_wake();
}

void BrowserPlatform::InputRead() {
    if (leaving_) HaltProgram();
    if (OnFastPath() || placeTold_ == TheReaderPlace) return;
    placeTold_ = TheReaderPlace;
    newsmag_page_at_stop(StopOfPlace(TheMagazineMap(), TheReaderPlace));
}

// --- Host hooks ------------------------------------------------------------

// The page's events come while the program sleeps: a turn is a sleep.
void BrowserPlatform::TakeEvents() { emscripten_sleep(0); }

// One sleep, which the page's next input ends early.
void BrowserPlatform::WaitForEvents(milliseconds timeout) {
    newsmag_page_wait_for_input(static_cast<int>(std::max<milliseconds::rep>(timeout.count(), 0)));
}

// The browser draws the canvas once the program sleeps. A run that was left
// shows nothing more: its pictures would tell the page a screen that the
// reader asked to leave.
void BrowserPlatform::ShowFrame() {
    if (leaving_) return;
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
