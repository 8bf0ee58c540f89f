// Ctrl-Break is only recorded when it happens; the main flow acts on it at
// the next pointer read (BreakCheck) or, through the console, at the next
// key read. Either way the program ends with exit code 255.
#include "mouse/break_exit.h"

#include "mouse/mouse.h"
#include "dos/console.h"
#include "dos/runtime.h"

namespace {

// Written once by the handler, read afresh by every check.
volatile std::uint8_t BreakFlag = 0;
InterruptRoutine SavedBreakVector = nullptr;
ExitProcedure SavedExitProc = nullptr;

}  // namespace

void BreakStartup() {
    BreakFlag = 0;
    SavedBreakVector = nullptr;
    SavedExitProc = nullptr;
}

void InstallBreakAndExitHandling() {
    SavedExitProc = GetExitProc();
    SetExitProc(MouseExitHandler);
    SavedBreakVector = ThePlatform().GetBreakVector();
    ThePlatform().SetBreakVector(BreakHandler);
}

void BreakHandler() {
    // Unhook first: every later Ctrl-Break goes straight to the console.
    ThePlatform().SetBreakVector(SavedBreakVector);
    if (SavedBreakVector != nullptr) SavedBreakVector();
    BreakFlag = 1;
}

void BreakCheck() {
    if (BreakFlag == 0) return;
    ThePlatform().SpeakerOff();
    // Writing the line lets the console act on its own pending break, which
    // ends the program with 255 before the exit code below is reached.
    WriteLine("Break");
    EndProgram(1);
}

void MouseExitHandler() {
    MouseRegs.ax = kMouseReset;
    MouseCall();
    ThePlatform().SpeakerOff();
    SetExitProc(SavedExitProc);
}
