// Break and exit handling of the mouse module (used by MouseStartup).
#pragma once

// Forgets any break of an earlier run.
void BreakStartup();
// Links MouseExitHandler into the exit chain, then hooks vector 1Bh.
void InstallBreakAndExitHandling();
