#include "backends/desktop/desktop_platform.h"

#include <algorithm>
#include <cstdio>

#include "backends/desktop/key_mapping.h"
#include "backends/desktop/present_log.h"
#include "backends/desktop/signal_flags.h"
#include "backends/desktop/video_driver.h"
#include "dos/runtime.h"
#include "pc/pointer_mapping.h"

namespace {

using std::chrono::milliseconds;

constexpr char kWindowTitle[] = "QUARNEL TEAM - NEWS MAGAZINE";

// Asking the window system costs more than a pass through one of the
// program's busy loops; once a millisecond keeps input prompt and the loops
// cheap.
constexpr std::chrono::nanoseconds kEventCheckInterval = milliseconds(1);

std::uint8_t ButtonBit(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return kLeftButton;
    case SDL_BUTTON_RIGHT: return kRightButton;
    case SDL_BUTTON_MIDDLE: return kMiddleButton;
    default: return 0;
    }
}

}  // namespace

DesktopPlatform::DesktopPlatform() : PacedBackend(kEventCheckInterval) {}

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
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    if (texture_ == nullptr) return SDL_GetError();
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);

    SDL_StartTextInput();
    InstallSignalFlags();
    presentLog_ = PresentLogWanted();
    open_ = true;
    start_ = std::chrono::steady_clock::now();
    ShowFirstPicture();  // black, until the program shows something
    return {};
}

DesktopPlatform::Duration DesktopPlatform::Now() const {
    return std::chrono::steady_clock::now() - start_;
}

// --- Video --------------------------------------------------------------

void DesktopPlatform::ShowFrame() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    if (!vga_.ShowsBlack()) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
            vga_.DisplayPixels(static_cast<std::uint8_t*>(pixels), 4, pitch);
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
}

void DesktopPlatform::ToggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    RepaintNeeded();
}

// --- Mouse --------------------------------------------------------------

void DesktopPlatform::MovePointerTo(int windowX, int windowY) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    PointerAt(WindowToMouse(windowX, windowY, FitPicture(width, height)));
}

void DesktopPlatform::PointerSetByProgram() {
    // Never pull the pointer away from another window.
    if (SDL_GetMouseFocus() != window_) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const MousePosition target = MouseToWindow(mouse_.X(), mouse_.Y(), FitPicture(width, height));
    SDL_WarpMouseInWindow(window_, target.x, target.y);
}

void DesktopPlatform::ShowSystemPointer(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

// --- Keyboard -------------------------------------------------------------

void DesktopPlatform::HandleKeyPress(const SDL_KeyboardEvent& key) {
    lastKeyScan_ = PcScanCode(key.keysym.scancode);
    lastKeyModifiers_ = key.keysym.mod;
    const KeyAction action = MapKeyPress(key.keysym.scancode, key.keysym.sym, key.keysym.mod);
    switch (action.kind) {
    case KeyAction::Kind::kKeystroke:
        KeyTyped(action.key);
        break;
    case KeyAction::Kind::kBreak:
        BreakPressed();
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

// --- Events ---------------------------------------------------------------

void DesktopPlatform::TakeEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
    TakeSignals();
}

void DesktopPlatform::WaitForEvents(milliseconds timeout) {
    const int waitMs = static_cast<int>(std::max<milliseconds::rep>(timeout.count(), 1));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, waitMs) != 0) HandleEvent(event);
    TakeEvents();
}

void DesktopPlatform::TakeSignals() {
    if (TakeTerminationRequest()) RequestEnd();
    if (TakeInterruptRequest()) BreakPressed();
}

void DesktopPlatform::HandleEvent(const SDL_Event& event) {
    EventCame();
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
        for (const Keystroke key : MapTypedText(event.text.text, lastKeyModifiers_, lastKeyScan_)) KeyTyped(key);
        break;
    case SDL_MOUSEMOTION:
        MovePointerTo(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        MovePointerTo(event.button.x, event.button.y);
        ButtonDown(ButtonBit(event.button.button));
        break;
    case SDL_MOUSEBUTTONUP:
        MovePointerTo(event.button.x, event.button.y);
        ButtonUp(ButtonBit(event.button.button));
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
        RepaintNeeded();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        AllButtonsUp();
        break;
    default:
        break;
    }
}

// --- Console --------------------------------------------------------------

void DesktopPlatform::ConsoleOutput(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}
