/*
 * Runs the program on a machine whose input is queued by a driver and whose time is counted in
 * retraces. Keyboard checks and mouse reads count as polls on the virtual time. When Poll reports
 * true, Settle restarts the count and asks the idle handler for more input. Every input change
 * restarts the count too.
 */
#include "backends/headless/headless_platform.h"

#include "dos/runtime.h"

HeadlessPlatform::HeadlessPlatform(bool mousePresent) : PcBackend(mousePresent) {}

// Each retrace that begins is the next frame.
bool HeadlessPlatform::InRetrace() {
    // A frame is counted only on a true reading, so Frames() grows once for each reading that
    // reports retrace.
    const bool inRetrace = time_.ReadRetrace();
    if (inRetrace) ++frames_;
    return inRetrace;
}

void HeadlessPlatform::MouseInterrupt(MouseRegisters& regs) {
    // Only reads of the mouse state (kMouseRead) count as polls; other mouse functions go straight
    // to the driver.
    if (regs.ax == kMouseRead) CountPoll();
    mouse_.Call(regs);
}

bool HeadlessPlatform::KeystrokeWaiting() {
    CountPoll();
    return !keys_.Empty();
}

Keystroke HeadlessPlatform::TakeKeystroke() {
    while (keys_.Empty()) Settle();  // nothing can happen until input comes
    return keys_.Pop();
}

void HeadlessPlatform::ConsoleOutput(std::string_view text) {
    console_.append(text);
    if (echoConsole_) echoConsole_(text);
}

void HeadlessPlatform::SpeakerOff() { ++speakerOffCount_; }

void HeadlessPlatform::PressKey(Keystroke key) {
    keys_.Push(key);
    InputChanged();
}

void HeadlessPlatform::MovePointer(int x, int y) {
    mouse_.MoveTo(x, y);
    InputChanged();
}

void HeadlessPlatform::SetButtons(std::uint8_t buttons) {
    mouse_.SetButtons(buttons);
    InputChanged();
}

void HeadlessPlatform::DeliverBreak() {
    KeyboardBreak();
    InputChanged();
}

void HeadlessPlatform::CountPoll() {
    if (time_.Poll()) Settle();
}

void HeadlessPlatform::Settle() {
    // Restarted before the handler runs, as any input change would restart it, so the program gets
    // a full count again after each settle.
    time_.Restart();
    if (!idleHandler_) HaltProgram();
    idleHandler_();
}

std::vector<std::uint8_t> HeadlessPlatform::DisplayRgb() const {
    std::vector<std::uint8_t> rgb(kScreenWidth * kScreenHeight * 3);
    // Three bytes a pixel and a row stride of kScreenWidth * 3 bytes, matching the vector's size,
    // so rows are packed with no gaps.
    vga_.DisplayPixels(rgb.data(), 3, kScreenWidth * 3);
    return rgb;
}
