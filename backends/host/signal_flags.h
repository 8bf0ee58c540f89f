// SIGINT, SIGTERM and SIGHUP, turned into flags that the event pump acts on.
//
// The handlers only set a flag: the program's single flow of control picks
// it up at its next input poll, where it is safe to run program code.
#pragma once

// Installs the handlers; RestoreSignalHandlers puts the earlier ones back.
void InstallSignalFlags();
void RestoreSignalHandlers();

// True once for each interrupt (Ctrl-C in the terminal) or termination
// request (SIGTERM, or SIGHUP when the terminal closes) that arrived since
// the last call.
bool TakeInterruptRequest();
bool TakeTerminationRequest();
