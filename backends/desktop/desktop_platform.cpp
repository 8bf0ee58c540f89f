#include "backends/desktop/desktop_platform.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

#include "backends/desktop/key_mapping.h"
#include "pc/pointer_mapping.h"
#include "backends/desktop/present_log.h"
#include "backends/desktop/signal_flags.h"
#include "backends/desktop/video_driver.h"
#include "dos/runtime.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::microseconds;

constexpr char kWindowTitle[] = "QUARNEL TEAM - NEWS MAGAZINE";

// A sleep through the retrace wakes this much before the status changes
// and spins the rest, so that a retrace is seen on time.
constexpr std::chrono::nanoseconds kWakeMargin = microseconds(200);
// Event waits come in whole milliseconds; shorter waits sleep plainly.
constexpr std::chrono::nanoseconds kShortestEventWait = milliseconds(2);
constexpr std::chrono::nanoseconds kPumpInterval = milliseconds(1);
// How often a blocking key read looks at signals.
constexpr milliseconds kKeyWaitSlice{10};

std::uint8_t ButtonBit(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return kLeftButton;
    case SDL_BUTTON_RIGHT: return kRightButton;
    case SDL_BUTTON_MIDDLE: return kMiddleButton;
    default: return 0;
    }
}

}  // namespace

DesktopPlatform::~DesktopPlatform() {
    if (open_) RestoreSignalHandlers();
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

std::string DesktopPlatform::Open() {
    // SIGINT is Ctrl-Break here, not a request to quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    sdlStarted_ = true;
    const char* requestedDriver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (IsUnrequestedInvisibleDriver(SDL_GetCurrentVideoDriver(), requestedDriver != nullptr ? requestedDriver : "")) {
        return "no display to show it on";
    }

    int scale = 3;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) scale = InitialWindowScale(usable.w, usable.h);
    window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth * scale, kPictureHeight * scale, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) return SDL_GetError();
    // No vsync: the 70 Hz of mode 13h rarely matches the monitor, and the
    // retrace clock paces the program.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) return SDL_GetError();
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    if (texture_ == nullptr) return SDL_GetError();
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);

    SDL_StartTextInput();
    InstallSignalFlags();
    presentLog_ = PresentLogWanted();
    open_ = true;
    start_ = std::chrono::steady_clock::now();
    UpdateCursor();
    Present();  // black, until the program shows something
    return {};
}

DesktopPlatform::Duration DesktopPlatform::Elapsed() const {
    return std::chrono::steady_clock::now() - start_;
}

// --- Video --------------------------------------------------------------

bool DesktopPlatform::InRetrace() {
    PumpEventsIfDue();
    // One time for both: were a frame to begin between the two, the reader
    // would see its retrace while the change it made before went unshown
    // in the frame before, and its next change would replace it unseen.
    const Duration now = Elapsed();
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

// The picture is presented from the program's input and retrace reads, at
// most once a frame, and only when something on it changed. Video memory is
// compared once a frame, and at every read in a frame in which input came,
// so that the program's answer to it shows at once. A DAC write is looked
// at on the next read, so that each step of a fade is shown: in the frame
// it was made in, or in the next one after a present that came late.
void DesktopPlatform::PresentIfDue(Duration now) {
    const std::int64_t frame = RetracePacer::FrameAt(now);
    if (frame == lastPresentFrame_) return;
    const bool mayHaveChanged = windowDirty_ || displayTouched_ || frame == lastInputFrame_;
    if (frame == lastCheckFrame_ && !mayHaveChanged) return;
    lastCheckFrame_ = frame;
    displayTouched_ = false;
    if (!windowDirty_ && !vga_.ChangedSinceShown()) return;
    throttle_.NoteActivity();
    Present();
    lastPresentFrame_ = frame;
}

void DesktopPlatform::Present() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    if (!vga_.ShowsBlack()) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
            ComposePicture(vga_, static_cast<std::uint8_t*>(pixels), pitch);
            SDL_UnlockTexture(texture_);
        }
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        const PictureRect picture = FitPicture(width, height);
        const SDL_Rect target{picture.x, picture.y, picture.w, picture.h};
        SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
    if (presentLog_) LogPresent(vga_.ShowsBlack() ? nullptr : &vga_.Dac());
    vga_.MarkShown();
    windowDirty_ = false;
}

void DesktopPlatform::ToggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    windowDirty_ = true;
}

// --- Mouse --------------------------------------------------------------

void DesktopPlatform::MouseInterrupt(MouseRegisters& regs) {
    const std::uint16_t function = regs.ax;
    if (function == 3) {
        ServiceInputRead();
        TakePendingBreak();
        mouse_.SetButtons(buttons_.Poll());
    }
    // Pointer motion from before a move must not undo it.
    if (function == 4) PumpEvents();
    mouse_.Call(regs);
    if (function == 4) WarpPointerToDriver();
    UpdateCursor();
}

void DesktopPlatform::MovePointerTo(int windowX, int windowY) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const MousePosition position = WindowToMouse(windowX, windowY, FitPicture(width, height));
    // The driver may hold an odd x (set by the program); keep it while the
    // pointer stays on the same screen pixel.
    if (position.x / 2 != mouse_.X() / 2 || position.y != mouse_.Y()) mouse_.MoveTo(position.x, position.y);
}

void DesktopPlatform::WarpPointerToDriver() {
    // Never pull the pointer away from another window.
    if (SDL_GetMouseFocus() != window_) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const MousePosition target = MouseToWindow(mouse_.X(), mouse_.Y(), FitPicture(width, height));
    SDL_WarpMouseInWindow(window_, target.x, target.y);
}

void DesktopPlatform::UpdateCursor() {
    const bool show = mouse_.PointerVisible();
    if (show == cursorShown_) return;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    cursorShown_ = show;
}

// --- Keyboard and break -------------------------------------------------

bool DesktopPlatform::KeystrokeWaiting() {
    ServiceInputRead();
    return !keys_.Empty();
}

Keystroke DesktopPlatform::TakeKeystroke() {
    for (;;) {
        PumpEvents();
        PresentIfDue(Elapsed());
        TakePendingBreak();
        if (!keys_.Empty()) return keys_.Pop();
        WaitForEvents(kKeyWaitSlice);
    }
}

void DesktopPlatform::HandleKeyPress(const SDL_KeyboardEvent& key) {
    lastKeyScan_ = PcScanCode(key.keysym.scancode);
    lastKeyModifiers_ = key.keysym.mod;
    const KeyAction action = MapKeyPress(key.keysym.scancode, key.keysym.sym, key.keysym.mod);
    switch (action.kind) {
    case KeyAction::Kind::kKeystroke:
        keys_.Push(action.key);
        break;
    case KeyAction::Kind::kBreak:
        RequestBreak();
        break;
    case KeyAction::Kind::kToggleFullscreen:
        if (key.repeat == 0) ToggleFullscreen();
        break;
    case KeyAction::Kind::kNothing:
        break;
    }
}

void DesktopPlatform::RequestEnd() {
    if (ending_) return;
    ending_ = true;
    EndProgram(0);
}

// --- Events and pacing --------------------------------------------------

bool DesktopPlatform::PumpEvents() {
    lastPump_ = Elapsed();
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
        any = true;
    }
    return TakeSignals() || any;
}

// Asking the window system costs more than a pass through one of the
// program's busy loops; once a millisecond keeps input prompt and the loops
// cheap.
bool DesktopPlatform::PumpEventsIfDue() {
    if (Elapsed() - lastPump_ < kPumpInterval) return TakeSignals();
    return PumpEvents();
}

bool DesktopPlatform::TakeSignals() {
    if (TakeTerminationRequest()) RequestEnd();
    if (!TakeInterruptRequest()) return false;
    RequestBreak();
    return true;
}

void DesktopPlatform::HandleEvent(const SDL_Event& event) {
    lastInputFrame_ = RetracePacer::FrameAt(Elapsed());
    switch (event.type) {
    case SDL_QUIT:
        RequestEnd();
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window.event);
        break;
    case SDL_KEYDOWN:
        HandleKeyPress(event.key);
        break;
    case SDL_TEXTINPUT:
        for (const Keystroke key : MapTypedText(event.text.text, lastKeyModifiers_, lastKeyScan_)) keys_.Push(key);
        break;
    case SDL_MOUSEMOTION:
        MovePointerTo(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        MovePointerTo(event.button.x, event.button.y);
        buttons_.Press(ButtonBit(event.button.button));
        break;
    case SDL_MOUSEBUTTONUP:
        MovePointerTo(event.button.x, event.button.y);
        buttons_.Release(ButtonBit(event.button.button));
        break;
    default:
        break;
    }
}

void DesktopPlatform::HandleWindowEvent(Uint8 change) {
    switch (change) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
        windowDirty_ = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The button-up may go to another window.
        buttons_.ReleaseAll();
        break;
    default:
        break;
    }
}

void DesktopPlatform::ServiceInputRead() {
    const bool inputArrived = PumpEventsIfDue();
    PresentIfDue(Elapsed());
    const Duration now = Elapsed();
    if (!throttle_.ShouldWait(now, inputArrived)) return;
    // Till the next frame (a few frames once the program is idle) at most,
    // so that what the program drew meanwhile is shown in time.
    const Duration until = (RetracePacer::FrameAt(now) + throttle_.WaitFrames()) * RetracePacer::kFrame;
    if (WaitForEvents(std::chrono::ceil<milliseconds>(until - now))) throttle_.NoteActivity();
    PresentIfDue(Elapsed());
}

bool DesktopPlatform::WaitForEvents(milliseconds timeout) {
    const int waitMs = static_cast<int>(std::max<milliseconds::rep>(timeout.count(), 1));
    SDL_Event event;
    const bool arrived = SDL_WaitEventTimeout(&event, waitMs) != 0;
    if (arrived) HandleEvent(event);
    return PumpEvents() || arrived;
}

void DesktopPlatform::SleepUntil(Duration deadline) {
    for (;;) {
        const Duration left = deadline - Elapsed();
        if (left <= Duration::zero()) return;
        if (left < kShortestEventWait) {
            std::this_thread::sleep_for(left);
            return;
        }
        WaitForEvents(std::chrono::floor<milliseconds>(left) - milliseconds(1));
        PresentIfDue(Elapsed());
    }
}

// --- Console and speaker ------------------------------------------------

void DesktopPlatform::ConsoleOutput(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// There is no speaker, and the program never turns it on.
void DesktopPlatform::SpeakerOff() {}
