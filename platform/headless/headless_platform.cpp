/*
 * Models the machine without a display: video memory, the DAC, the mode and blanking are kept
 * here, and DisplayRgb renders them on demand. Input comes from the driving code through PressKey,
 * MovePointer, SetButtons and DeliverBreak, each followed by InputChanged. Time is virtual: each
 * read of the retrace status flips its phase, and each retrace begun counts a frame. Keyboard
 * checks and mouse status queries count as polls; once pollsSinceInput_ reaches kSettlePolls, or
 * when TakeKeystroke finds no key, Settle hands control to the idle handler, or calls HaltProgram
 * when there is none.
 */
#include "platform/headless/headless_platform.h"

#include <cstdio>

#include "platform/runtime.h"

HeadlessPlatform::HeadlessPlatform(bool mousePresent) : mouse_(mousePresent) {}

std::uint8_t HeadlessPlatform::GetVideoMode() { return mode_; }

void HeadlessPlatform::SetVideoMode(std::uint8_t mode) {
    mode_ = mode;
    if (mode == kMode13) video_.fill(0);
}

std::uint8_t* HeadlessPlatform::FrameBuffer() { return video_.data(); }

void HeadlessPlatform::WriteDac(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                                std::uint8_t blue) {
    dac_[index * 3] = red & 63;
    dac_[index * 3 + 1] = green & 63;
    dac_[index * 3 + 2] = blue & 63;
}

void HeadlessPlatform::ReadDac(std::uint8_t index, std::uint8_t& red, std::uint8_t& green,
                               std::uint8_t& blue) {
    red = dac_[index * 3];
    green = dac_[index * 3 + 1];
    blue = dac_[index * 3 + 2];
}

// Virtual time: reads of the status alternate between "drawing" and
// "retrace", and each retrace that begins is the next frame. So a retrace
// wait always takes exactly one frame.
bool HeadlessPlatform::InRetrace() {
    retracePhase_ = !retracePhase_;
    if (retracePhase_) ++frames_;
    return retracePhase_;
}

void HeadlessPlatform::SetBlanked(bool blanked) { blanked_ = blanked; }

void HeadlessPlatform::MouseInterrupt(MouseRegisters& regs) {
    // Function 3 is the INT 33h status query that polling loops repeat, so only it counts toward
    // settling; every call still goes to the mouse model.
    if (regs.ax == 3) CountPoll();
    mouse_.Call(regs);
}

InterruptRoutine HeadlessPlatform::GetBreakVector() { return breakVector_; }
void HeadlessPlatform::SetBreakVector(InterruptRoutine routine) { breakVector_ = routine; }

bool HeadlessPlatform::KeystrokeWaiting() {
    CountPoll();
    return !keys_.Empty();
}

// The loop ends only once something run from Settle has queued a key.
Keystroke HeadlessPlatform::TakeKeystroke() {
    while (keys_.Empty()) Settle();  // nothing can happen until input comes
    return keys_.Pop();
}

void HeadlessPlatform::DiscardKeystrokes() { keys_.Clear(); }

void HeadlessPlatform::ConsoleOutput(std::string_view text) {
    console_.append(text);
    if (echoConsole_) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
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
    if (breakVector_ != nullptr) breakVector_();
    // The zero keystroke wakes a program waiting in TakeKeystroke, after the break routine has
    // run.
    keys_.Push(Keystroke{0, 0});
    InputChanged();
}

void HeadlessPlatform::CountPoll() {
    if (++pollsSinceInput_ >= kSettlePolls) Settle();
}

void HeadlessPlatform::Settle() {
    pollsSinceInput_ = 0;
    // HaltProgram runs when no idle handler is set; otherwise the handler runs with the poll count
    // already back at zero.
    if (!idleHandler_) HaltProgram();
    idleHandler_();
}

std::vector<std::uint8_t> HeadlessPlatform::DisplayRgb() const {
    std::vector<std::uint8_t> rgb(kScreenWidth * kScreenHeight * 3, 0);
    // Blanked or not in mode 13h: the all-zero buffer, a black picture.
    if (blanked_ || mode_ != kMode13) return rgb;
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
        const int entry = video_[i] * 3;
        // Same rounding as DacTo8Bit: component 32 gives (8160 + 31) / 63 = 130, and 63 gives 255.
        for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = static_cast<std::uint8_t>((dac_[entry + c] * 255 + 31) / 63);
    }
    return rgb;
}
