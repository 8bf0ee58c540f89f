// Break and exit handling of the mouse module, installed by MouseStartup.
#pragma once

// Forgets any break of an earlier run.
void BreakStartup();
// Links MouseExitHandler into the exit chain, then hooks vector 1Bh.
void InstallBreakAndExitHandling();

// The Ctrl-Break vector's handler: records the break for BreakCheck.
void BreakHandler();
// Ends the program if a break was recorded; every pointer read calls it.
void BreakCheck();
// The module's exit procedure: resets the driver, silences the speaker.
void MouseExitHandler();
