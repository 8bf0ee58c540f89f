// SIGINT, SIGTERM and SIGHUP for a tool that writes several files: the
// handler only notes the signal, so that the tool can remove what it has
// half written, say so, and then end as the signal would have ended it.
// A signal the tool was started with ignored (nohup, a background job)
// stays ignored.
#pragma once

// Installs the handlers and lets the three signals through, in case they
// came blocked; one sent before is taken at once.
void CatchStopSignals();
// Puts the default actions back.
void ReleaseStopSignals();

// The first stop signal that arrived, or 0.
int StopSignal();

// Ends the process by that signal, with its default action.
[[noreturn]] void EndByStopSignal(int signal);
