/*
 * Hands the display services on to the VGA adapter. Each write to the mode, the DAC or the
 * blanking calls DisplayWritten, but a DAC read does not.
 */
#include "pc/pc_backend.h"

void PcBackend::SetVideoMode(std::uint8_t mode) {
    vga_.SetMode(mode);
    DisplayWritten();
}

void PcBackend::WriteDac(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    vga_.WriteDac(index, red, green, blue);
    DisplayWritten();
}

void PcBackend::ReadDac(std::uint8_t index, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) {
    vga_.ReadDac(index, red, green, blue);
}

void PcBackend::SetBlanked(bool blanked) {
    vga_.SetBlanked(blanked);
    DisplayWritten();
}

void PcBackend::TakePendingBreak() {
    if (!breakPending_) return;
    // The flag is cleared first, so each request gives one break.
    breakPending_ = false;
    KeyboardBreak();
}

void PcBackend::KeyboardBreak() {
    if (breakVector_ != nullptr) breakVector_();
    // The zero keystroke is queued even with no routine in the vector; in a full buffer it is
    // dropped.
    keys_.Push(Keystroke{0, 0});
}
