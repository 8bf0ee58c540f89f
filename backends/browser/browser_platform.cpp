#include "backends/browser/browser_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "backends/browser/page_bridge.h"

namespace {

using std::chrono::milliseconds;

// Shorter waits spin: the browser's timers fire in whole milliseconds.
constexpr milliseconds kShortestSleep{1};

// The canvas's pixels, R G B A bytes, for video memory through the DAC.
void ComposeRgba(const VgaAdapter& vga, std::uint8_t* rgba) {
    const std::array<Rgb, 256> colours = vga.Colours();
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i, rgba += 4) {
        const Rgb& colour = colours[vga.Video()[i]];
        rgba[0] = colour.red;
        rgba[1] = colour.green;
        rgba[2] = colour.blue;
        rgba[3] = 255;
    }
}

unsigned WholeMilliseconds(std::chrono::nanoseconds time, bool roundUp) {
    const milliseconds ms = roundUp ? std::chrono::ceil<milliseconds>(time) : std::chrono::floor<milliseconds>(time);
    return static_cast<unsigned>(std::max<milliseconds::rep>(ms.count(), 0));
}

}  // namespace

BrowserPlatform::BrowserPlatform() : startMs_(emscripten_get_now()) {
    UpdatePointerLook();
    Present(true);  // black, until the program shows something
}

// A line the program left unfinished still reaches the console.
BrowserPlatform::~BrowserPlatform() {
    if (!consoleLine_.empty()) newsmag_page_console_line(consoleLine_.c_str());
}

BrowserPlatform::Duration BrowserPlatform::Elapsed() const {
    return Duration(static_cast<std::int64_t>((emscripten_get_now() - startMs_) * 1e6));
}

// --- Video --------------------------------------------------------------

bool BrowserPlatform::InRetrace() {
    YieldIfDue();
    const Duration now = Elapsed();
    const bool inRetrace = pacer_.Read(now);
    // Read again with nothing changed: the program waits for the status to
    // change. Sleep till about then.
    if (pacer_.SameReads() > 1) {
        const Duration steady = pacer_.Steady(now);
        if (steady >= kShortestSleep) Sleep(WholeMilliseconds(steady, false));
    }
    return inRetrace;
}

// The animation frames call this; the browser draws the canvas afterwards.
void BrowserPlatform::Present(bool always) {
    if (!always && !vga_.ChangedSinceShown()) return;
    ComposeRgba(vga_, rgba_.data());
    newsmag_page_show(rgba_.data());
    vga_.MarkShown();
}

// --- Pacing -------------------------------------------------------------

void BrowserPlatform::Sleep(unsigned ms) {
    emscripten_sleep(ms);
    lastYieldFrame_ = RetracePacer::FrameAt(Elapsed());
}

// Events and animation frames wait for the program to sleep; once a frame
// is often enough, and each sleep costs a few milliseconds.
void BrowserPlatform::YieldIfDue() {
    if (RetracePacer::FrameAt(Elapsed()) != lastYieldFrame_) Sleep(0);
}

void BrowserPlatform::SleepTillNextFrame() {
    const Duration now = Elapsed();
    Sleep(WholeMilliseconds((RetracePacer::FrameAt(now) + 1) * RetracePacer::kFrame - now, true));
}

void BrowserPlatform::ServiceInputRead() {
    const bool inputArrived = std::exchange(inputArrived_, false);
    if (throttle_.ShouldWait(Elapsed(), inputArrived)) {
        SleepTillNextFrame();
    } else {
        YieldIfDue();
    }
}

// --- Mouse --------------------------------------------------------------

void BrowserPlatform::MouseInterrupt(MouseRegisters& regs) {
    if (regs.ax == 3) {
        ServiceInputRead();
        TakePendingBreak();
        mouse_.SetButtons(buttons_.Poll());
    }
    mouse_.Call(regs);
    UpdatePointerLook();
}

void BrowserPlatform::MovePointer(MousePosition position) {
    // The driver may hold an odd x (set by the program); keep it while the
    // pointer stays on the same screen pixel.
    if (position.x / 2 != mouse_.X() / 2 || position.y != mouse_.Y()) mouse_.MoveTo(position.x, position.y);
    inputArrived_ = true;
}

void BrowserPlatform::PointerMoved(MousePosition position) { MovePointer(position); }

void BrowserPlatform::ButtonPressed(MousePosition position, std::uint8_t button) {
    MovePointer(position);
    buttons_.Press(button);
}

// A release leaves the driver's position alone: the page cannot move the
// system pointer to where the program put the driver's, so the position of
// a release would undo the program's move.
void BrowserPlatform::ButtonReleased(std::uint8_t button) {
    buttons_.Release(button);
    inputArrived_ = true;
}

void BrowserPlatform::AllButtonsReleased() {
    buttons_.ReleaseAll();
    inputArrived_ = true;
}

void BrowserPlatform::UpdatePointerLook() {
    const bool show = mouse_.PointerVisible();
    if (show == pointerShown_) return;
    newsmag_page_show_pointer(show ? 1 : 0);
    pointerShown_ = show;
}

// --- Keyboard and break -------------------------------------------------

bool BrowserPlatform::KeystrokeWaiting() {
    ServiceInputRead();
    return !keys_.Empty();
}

Keystroke BrowserPlatform::TakeKeystroke() {
    while (keys_.Empty()) {
        SleepTillNextFrame();
        TakePendingBreak();
    }
    return keys_.Pop();
}

void BrowserPlatform::KeyTyped(Keystroke key) {
    keys_.Push(key);
    inputArrived_ = true;
}

void BrowserPlatform::DeliverBreak() {
    RequestBreak();
    inputArrived_ = true;
}

// --- Console and speaker ------------------------------------------------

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

// There is no speaker, and the program never turns it on.
void BrowserPlatform::SpeakerOff() {}
