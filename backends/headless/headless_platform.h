// The headless machine: no window and no real clock. Time advances one
// frame per vertical retrace, input comes from whoever drives it (a replay
// script or a test), and the display can be read back as pixels.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/pc_backend.h"
#include "pc/virtual_time.h"

class HeadlessPlatform : public PcBackend {
public:
    explicit HeadlessPlatform(bool mousePresent = true);

    // Platform
    bool InRetrace() override;
    void MouseInterrupt(MouseRegisters& regs) override;
    bool KeystrokeWaiting() override;
    Keystroke TakeKeystroke() override;
    void ConsoleOutput(std::string_view text) override;
    void SpeakerOff() override;

    // Input, as the keyboard and the mouse would give it.
    void PressKey(Keystroke key);
    void MovePointer(int x, int y);
    void SetButtons(std::uint8_t buttons);
    // Ctrl-Break: calls vector 1Bh and queues the zero keystroke, as the
    // keyboard BIOS does.
    void DeliverBreak();

    // Called once the program has settled (virtual_time.h), or waits for a
    // key that is not there. The handler gives new input or halts the
    // program (HaltProgram). Without a handler a settled program is halted.
    void SetIdleHandler(std::function<void()> handler) { idleHandler_ = std::move(handler); }

    // What can be observed from outside.
    long Frames() const { return frames_; }
    const std::uint8_t* Video() const { return vga_.Video(); }
    const DacTable& Dac() const { return vga_.Dac(); }
    bool Blanked() const { return vga_.Blanked(); }
    int SpeakerOffCount() const { return speakerOffCount_; }
    const std::string& ConsoleText() const { return console_; }
    const MouseDriver& Mouse() const { return mouse_; }
    // The picture on the display: 320 x 200 RGB, 8 bits a component.
    std::vector<std::uint8_t> DisplayRgb() const;

    // Where console text goes as it is written, besides ConsoleText (tests
    // leave it unset).
    void EchoConsole(std::function<void(std::string_view)> echo) { echoConsole_ = std::move(echo); }

private:
    void CountPoll();
    void InputChanged() { time_.Restart(); }
    void Settle();

    VirtualTime time_;
    long frames_ = 0;
    std::function<void()> idleHandler_;
    int speakerOffCount_ = 0;
    std::string console_;
    std::function<void(std::string_view)> echoConsole_;
};
