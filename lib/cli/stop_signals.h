// SIGINT, SIGTERM and SIGHUP, the one rule for every program: the handler
// only notes the signal, so that the program acts on it where it is safe
// (a tool removes what it has half written, says so and ends as the signal
// would have ended it; the window ends its run at its next input poll). A
// signal the program was started with ignored (nohup, a background job)
// stays ignored.
#pragma once

// Installs the handlers and lets the three signals through, in case they
// came blocked; one sent before is taken at once.
void CatchStopSignals();
// Puts back the handlers that were there before.
void ReleaseStopSignals();

// The first stop signal that arrived, or 0.
int StopSignal();
// True once for each time `signal` arrived since the last call.
bool TakeStopSignal(int signal);

// Ends the process by that signal, with its default action.
[[noreturn]] void EndByStopSignal(int signal);
