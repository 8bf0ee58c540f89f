// The narrow interface between the magazine and the machine it runs on.
//
// The program was written against a PC: VGA ports, the video BIOS, the mouse
// driver, DOS interrupt vectors, the keyboard buffer and the speaker. Each
// backend (headless, desktop, ...) stands in for exactly these services and
// nothing more; the logic reaches the machine only through this class.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Size of video memory at segment A000h; only the first 64000 bytes are shown.
inline constexpr std::size_t kFrameBufferSize = 65536;
inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr std::uint8_t kMode13 = 0x13;
inline constexpr std::uint8_t kTextMode = 0x03;

// The register block handed to the mouse driver (interrupt 33h).
struct MouseRegisters {
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, es = 0;
};

// The mouse driver's functions the program calls, by their number in AX.
inline constexpr std::uint16_t kMouseReset = 0;
inline constexpr std::uint16_t kMouseShowPointer = 1;
inline constexpr std::uint16_t kMouseRead = 3;
inline constexpr std::uint16_t kMouseSetPosition = 4;
// What a reset leaves in AX when a driver is installed.
inline constexpr std::uint16_t kMouseInstalled = 0xFFFF;

// An interrupt routine, as stored in an interrupt vector.
using InterruptRoutine = void (*)();

// One entry of the BIOS keyboard buffer: the character code and the scan
// code. Extended keys have character code 0.
struct Keystroke {
    std::uint8_t ascii = 0;
    std::uint8_t scan = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Video BIOS. Setting mode 13h clears all of FrameBuffer().
    virtual std::uint8_t GetVideoMode() = 0;
    virtual void SetVideoMode(std::uint8_t mode) = 0;

    // Video memory: kFrameBufferSize bytes, pixel (x, y) at y * 320 + x.
    virtual std::uint8_t* FrameBuffer() = 0;

    // The DAC: 256 entries of 6-bit components (higher bits are dropped).
    virtual void WriteDac(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                          std::uint8_t blue) = 0;
    virtual void ReadDac(std::uint8_t index, std::uint8_t& red, std::uint8_t& green,
                         std::uint8_t& blue) = 0;

    // Input status bit 3: true while a vertical retrace is in progress.
    virtual bool InRetrace() = 0;

    // Sequencer clocking mode bit 5: a blanked display shows black.
    virtual void SetBlanked(bool blanked) = 0;

    // Mouse driver, the four functions above (see MouseDriver).
    virtual void MouseInterrupt(MouseRegisters& regs) = 0;

    // Interrupt vector 1Bh, which the keyboard calls on Ctrl-Break.
    virtual InterruptRoutine GetBreakVector() = 0;
    virtual void SetBreakVector(InterruptRoutine routine) = 0;

    // The keyboard buffer. KeystrokeWaiting never blocks; TakeKeystroke blocks
    // until a keystroke is there.
    virtual bool KeystrokeWaiting() = 0;
    virtual Keystroke TakeKeystroke() = 0;
    virtual void DiscardKeystrokes() = 0;

    // Characters written to the text console, as they are written.
    virtual void ConsoleOutput(std::string_view text) = 0;

    // Port 61h, bits 0 and 1 cleared.
    virtual void SpeakerOff() = 0;
};

// The machine the program is running on; set by RunProgram for one run
// (tests that draw without a run set it themselves).
Platform& ThePlatform();
void SetThePlatform(Platform* platform);
