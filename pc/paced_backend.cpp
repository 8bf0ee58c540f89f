#include "pc/paced_backend.h"

#include <thread>
#include <utility>

#include "pc/scan_codes.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// A sleep through the retrace wakes this much before the status changes
// and spins the rest, so that a retrace is seen on time.
constexpr std::chrono::nanoseconds kWakeMargin = microseconds(200);
// Event waits come in whole milliseconds and may last one more; shorter
// sleeps are brief ones.
constexpr std::chrono::nanoseconds kShortestEventWait = milliseconds(2);
// How often a blocking key read looks at the break and the picture.
constexpr milliseconds kKeyWaitSlice{10};

}  // namespace

void PacedBackend::ShowFirstPicture() {
    UpdateSystemPointer();
    Present();
}

// --- Video --------------------------------------------------------------

bool PacedBackend::InRetrace() {
    // On the path the retrace comes and goes with every read: fades and
    // waits take no time.
    if (path_.Running()) return path_.ReadRetrace();
    TakeEventsIfDue();
    // One time for both: were a frame to begin between the two, the reader
    // would see its retrace while the change it made before went unshown
    // in the frame before, and its next change would replace it unseen.
    const Duration now = Now();
    PresentIfDue(now);
    const bool inRetrace = pacer_.Read(now);
    // Read again with nothing changed: the program is waiting for the
    // status to change. Sleep till shortly before it does.
    if (pacer_.SameReads() > 1) {
        const Duration steady = pacer_.Steady(now);
        if (steady > kWakeMargin) SleepUntil(now + steady - kWakeMargin);
    }
    return inRetrace;
}

// Video memory is compared once a frame, and at every read in a frame in
// which input came, so that the program's answer to it shows at once. A
// DAC write is looked at on the next read, so that each step of a fade is
// shown: in the frame it was made in, or in the next one after a present
// that came late.
void PacedBackend::PresentIfDue(Duration now) {
    const std::int64_t frame = RetracePacer::FrameAt(now);
    if (frame == lastPresentFrame_) return;
    const bool mayHaveChanged = repaintNeeded_ || displayTouched_ || frame == lastInputFrame_;
    if (frame == lastCheckFrame_ && !mayHaveChanged) return;
    lastCheckFrame_ = frame;
    displayTouched_ = false;
    if (!repaintNeeded_ && !vga_.ChangedSinceShown()) return;
    throttle_.NoteActivity();
    Present();
    lastPresentFrame_ = frame;
}

void PacedBackend::Present() {
    ShowFrame();
    vga_.MarkShown();
    repaintNeeded_ = false;
}

// --- Mouse --------------------------------------------------------------

void PacedBackend::MouseInterrupt(MouseRegisters& regs) {
    const std::uint16_t function = regs.ax;
    if (path_.Running()) {
        if (function == kMouseRead) {
            PathRead(path_.Polled());
            mouse_.SetButtons(pathButton_ ? kLeftButton : 0);
        }
        mouse_.Call(regs);
        return;
    }
    if (function == kMouseRead) {
        ServiceInputRead();
        TakePendingBreak();
        mouse_.SetButtons(buttons_.Poll());
    }
    // Pointer motion from before a move must not undo it.
    if (function == kMouseSetPosition) TakeEvents();
    mouse_.Call(regs);
    if (function == kMouseSetPosition) PointerSetByProgram();
    UpdateSystemPointer();
}

void PacedBackend::UpdateSystemPointer() {
    const bool show = mouse_.PointerVisible();
    if (show == systemPointerShown_) return;
    ShowSystemPointer(show);
    systemPointerShown_ = show;
}

// --- Keyboard -------------------------------------------------------------

bool PacedBackend::KeystrokeWaiting() {
    if (path_.Running()) {
        PathRead(path_.Polled());
        return !keys_.Empty();
    }
    ServiceInputRead();
    return !keys_.Empty();
}

Keystroke PacedBackend::TakeKeystroke() {
    if (path_.Running()) {
        while (path_.Running() && keys_.Empty()) PathRead(path_.Settled());
        if (!keys_.Empty()) return keys_.Pop();
    }
    for (;;) {
        TakeEventsIfDue();
        PresentIfDue(Now());
        TakePendingBreak();
        if (!keys_.Empty()) return keys_.Pop();
        WaitForEventsFor(kKeyWaitSlice);
    }
}

// --- The fast path ---------------------------------------------------------

void PacedBackend::StartPath(FastPath path) {
    path_ = std::move(path);
    pathButton_ = false;
    // Nothing of a run before reaches the new one.
    keys_.Clear();
    buttons_.ReleaseAll();
    path_.Start();
}

void PacedBackend::PathRead(FastPath::Step step) {
    using Kind = FastPath::Step::Kind;
    switch (step.kind) {
    case Kind::Key: keys_.Push(KeystrokeOf(PcKey::kEnter)); break;
    case Kind::Press:
        mouse_.MoveTo(step.x, step.y);
        pathButton_ = true;
        break;
    case Kind::Release: pathButton_ = false; break;
    case Kind::None: break;
    }
    // Done: real time from here on, starting with the picture as it is.
    if (!path_.Running()) RepaintNeeded();
}

// --- Input from the host --------------------------------------------------

void PacedBackend::EventCame() {
    lastInputFrame_ = RetracePacer::FrameAt(Now());
    inputArrived_ = true;
}

void PacedBackend::PointerAt(MousePosition position) {
    if (position.x / 2 != mouse_.X() / 2 || position.y != mouse_.Y()) mouse_.MoveTo(position.x, position.y);
    EventCame();
}

void PacedBackend::ButtonDown(std::uint8_t button) {
    buttons_.Press(button);
    EventCame();
}

void PacedBackend::ButtonUp(std::uint8_t button) {
    buttons_.Release(button);
    EventCame();
}

void PacedBackend::AllButtonsUp() {
    buttons_.ReleaseAll();
    EventCame();
}

void PacedBackend::KeyTyped(Keystroke key) {
    keys_.Push(key);
    EventCame();
}

void PacedBackend::BreakPressed() {
    RequestBreak();
    EventCame();
}

// --- Events and pacing ----------------------------------------------------

// Asking the host costs more than a pass through one of the program's busy
// loops; at the host's interval input stays prompt and the loops cheap.
void PacedBackend::TakeEventsIfDue() {
    const Duration now = Now();
    if (lastEventCheck_ != Duration::min() && now - lastEventCheck_ < eventCheckInterval_) return;
    lastEventCheck_ = now;
    TakeEvents();
}

void PacedBackend::WaitForEventsFor(std::chrono::milliseconds timeout) {
    WaitForEvents(timeout);
    lastEventCheck_ = Now();
}

void PacedBackend::ServiceInputRead() {
    TakeEventsIfDue();
    PresentIfDue(Now());
    const Duration now = Now();
    if (!throttle_.ShouldWait(now, std::exchange(inputArrived_, false))) return;
    // Till the next frame (a few frames once the program is idle) at most,
    // so that what the program drew meanwhile is shown in time.
    const Duration until = (RetracePacer::FrameAt(now) + throttle_.WaitFrames()) * RetracePacer::kFrame;
    WaitForEventsFor(std::chrono::ceil<std::chrono::milliseconds>(until - now));
    if (std::exchange(inputArrived_, false)) throttle_.NoteActivity();
    PresentIfDue(Now());
}

void PacedBackend::SleepUntil(Duration deadline) {
    for (;;) {
        const Duration left = deadline - Now();
        if (left <= Duration::zero()) return;
        if (left < kShortestEventWait) {
            SleepBriefly(left);
            return;
        }
        WaitForEventsFor(std::chrono::floor<std::chrono::milliseconds>(left) - std::chrono::milliseconds(1));
        PresentIfDue(Now());
    }
}

void PacedBackend::SleepBriefly(Duration time) { std::this_thread::sleep_for(time); }
