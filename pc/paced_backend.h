// A PC that runs in real time in front of a host display: a window, a web
// page, a terminal. It keeps the program's timing the way the hardware did
// and answers its busy loops without spinning a core:
//
// - the retrace status follows a 70 Hz clock, and a reader that keeps
//   reading it sleeps until the status is due to change;
// - the picture goes to the host from the program's own input and retrace
//   reads, at most once a frame and only when something on it changed;
// - loops that poll the keyboard and the mouse with nothing new wait for
//   the host's input, a frame at a time (a few frames once idle);
// - a click quicker than the program's polls acts as a held one does, each
//   click of a batch in turn, and a break reaches the program at its next
//   pointer read.
//
// A run may start on a fast path to one screen (see FastPath): until the
// path is done the machine keeps virtual time, feeds the path's steps and
// shows nothing, then it runs in real time from the picture the path left.
//
// Everything happens on the program's own thread. A host supplies only what
// is its own (the hooks below): its clock, its events, how it shows a frame
// and its pointer. Its event handlers report input through the input
// functions.
#pragma once

#include <chrono>
#include <cstdint>

#include "pc/button_latch.h"
#include "pc/fast_path.h"
#include "pc/pc_backend.h"
#include "pc/poll_throttle.h"
#include "pc/retrace_pacer.h"

class PacedBackend : public PcBackend {
public:
    using Duration = std::chrono::nanoseconds;

    // Platform
    bool InRetrace() override;
    void MouseInterrupt(MouseRegisters& regs) override;
    bool KeystrokeWaiting() override;
    Keystroke TakeKeystroke() override;
    // There is no speaker, and the program never turns it on.
    void SpeakerOff() override {}

    // Shows the picture now, changed or not.
    void Present();

    // The next run starts on this path (none: at the title, in real time),
    // with no key or button of an earlier run.
    void StartPath(FastPath path);

    // --- Input, from the host's event handlers ------------------------------

    // Any event from the host: it may have changed what the program shows.
    void EventCame();
    // The pointer is over this position; the driver keeps an odd x that
    // the program set while the pointer stays on the same screen pixel.
    void PointerAt(MousePosition position);
    void ButtonDown(std::uint8_t button);
    void ButtonUp(std::uint8_t button);
    // A button's release may go elsewhere (the host lost the focus).
    void AllButtonsUp();
    void KeyTyped(Keystroke key);
    // Ctrl-Break, handed on at the next pointer read.
    void BreakPressed();
    // The host's display lost its picture (exposed, resized): show it again
    // even if unchanged.
    void RepaintNeeded() { repaintNeeded_ = true; }

protected:
    // `eventCheckInterval`: how often the host's events are worth looking
    // at while the program runs (a look may cost the host dearly).
    // idleWaitFrames: how long a wait for input may last once the program
    // has been idle for a while (see PollThrottle).
    explicit PacedBackend(Duration eventCheckInterval, int idleWaitFrames = PollThrottle::kIdleWaitFrames)
        : eventCheckInterval_(eventCheckInterval), throttle_(idleWaitFrames) {}

    // Shows the pointer as the driver has it and the picture: once the
    // host's display is ready.
    void ShowFirstPicture();
    // The run is still taking its fast path: the places it passes are not
    // the reader's.
    bool OnFastPath() const { return path_.Running(); }

    // --- Host hooks -------------------------------------------------------

    // Time since the display started.
    virtual Duration Now() const = 0;
    // Handles the host's events that are waiting now.
    virtual void TakeEvents() = 0;
    // Waits up to about `timeout` (at least a turn), handling the events
    // that come meanwhile; may return as soon as input came.
    virtual void WaitForEvents(std::chrono::milliseconds timeout) = 0;
    // A sleep too short for WaitForEvents. A host that cannot sleep that
    // briefly returns at once, and the program's reads spin instead.
    virtual void SleepBriefly(Duration time);
    // Puts video memory, through the DAC, on the host's display.
    virtual void ShowFrame() = 0;
    // Shows or hides the host's own pointer over the picture.
    virtual void ShowSystemPointer(bool shown) = 0;
    // The program set the driver's position: a host that can move its own
    // pointer there does.
    virtual void PointerSetByProgram() {}

private:
    void DisplayWritten() override { displayTouched_ = true; }

    void TakeEventsIfDue();
    void WaitForEventsFor(std::chrono::milliseconds timeout);
    // An input read by the program: events, the picture, and a short wait
    // for input when the program is only spinning.
    void ServiceInputRead();
    void SleepUntil(Duration deadline);
    // Presents the picture if it changed and the frame at `now` has had no
    // present yet.
    void PresentIfDue(Duration now);
    void UpdateSystemPointer();
    // The fast path's side of an input read: takes the path's step and,
    // once the path is done, hands over to real time.
    void PathRead(FastPath::Step step);

    const Duration eventCheckInterval_;
    Duration lastEventCheck_ = Duration::min();
    bool inputArrived_ = false;  // since the last input read

    RetracePacer pacer_;
    PollThrottle throttle_;
    ButtonLatch buttons_;
    bool systemPointerShown_ = true;

    bool repaintNeeded_ = true;
    bool displayTouched_ = false;  // the DAC, blanking or mode written this frame
    std::int64_t lastPresentFrame_ = -1;
    std::int64_t lastCheckFrame_ = -1;
    std::int64_t lastInputFrame_ = -1;  // the frame in which the last event came

    FastPath path_;
    bool pathButton_ = false;  // the path's left button
};
