#include "backends/desktop/desktop_platform.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "backends/host/icon_art.h"
#include "backends/desktop/key_mapping.h"
#include "backends/desktop/present_log.h"
#include "backends/host/screenshot.h"
#include "backends/desktop/video_driver.h"
#include "backends/host/pointer_mapping.h"
#include "dos/runtime.h"
#include "lib/cli/stop_signals.h"

namespace {

using std::chrono::milliseconds;

constexpr char kWindowTitle[] = "QUARNEL TEAM - NEWS MAGAZINE";

// Asking the window system costs more than a pass through one of the
// program's busy loops; once a millisecond keeps input prompt and the loops
// cheap.
constexpr std::chrono::nanoseconds kEventCheckInterval = milliseconds(1);

// Window events end an idle program's wait at once; signals and a watched
// issue folder do not, and are seen at the wait's end: ten frames (about
// 0.14 s) keeps them prompt with seven wake-ups a second.
constexpr int kIdleWaitFrames = 10;

// The window's icon, in pixels.
constexpr int kIconSize = 64;

void SetWindowIcon(SDL_Window* window) {
    std::vector<std::uint8_t> pixels = IconPixels(kIconSize);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSize, kIconSize, 32,
                                                           kIconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) return;  // a window without an icon still works
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

void SkipUnreachableDrivers() {
    std::vector<std::string_view> available;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) available.emplace_back(SDL_GetVideoDriver(i));
    const std::string drivers = DriversToTry(available, std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR"));
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

std::uint8_t ButtonBit(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return kLeftButton;
    case SDL_BUTTON_RIGHT: return kRightButton;
    case SDL_BUTTON_MIDDLE: return kMiddleButton;
    default: return 0;
    }
}

}  // namespace

DesktopPlatform::DesktopPlatform() : PacedBackend(kEventCheckInterval, kIdleWaitFrames) {}

DesktopPlatform::~DesktopPlatform() {
    // The sound ends first and at once, its thread with it.
    audio_.reset();
    if (stopSignalsCaught_) ReleaseStopSignals();
    view_.Destroy();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

std::string DesktopPlatform::Open(const DesktopOptions& options) {
    // SIGINT is Ctrl-Break here, not a request to quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const char* requestedDriver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const std::string requested = requestedDriver != nullptr ? requestedDriver : "";
    if (requested.empty()) SkipUnreachableDrivers();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    sdlStarted_ = true;
    // Before the window shows: a signal sent as soon as it is seen must
    // be noted, not end the program by its default action.
    CatchStopSignals();
    stopSignalsCaught_ = true;
    if (IsUnrequestedInvisibleDriver(SDL_GetCurrentVideoDriver(), requested)) {
        return "no display to show it on";
    }

    int width = options.windowWidth;
    int height = options.windowHeight;
    SDL_Rect usable;
    const bool usableKnown = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    if (width == 0 || height == 0) {
        const int scale = usableKnown ? InitialWindowScale(usable.w, usable.h) : 3;
        width = kScreenWidth * scale;
        height = kPictureHeight * scale;
    } else if (usableKnown) {
        // A window larger than the screen only costs memory and time.
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    // Hidden until it has its size: fullscreen may be the window's own.
    window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) return SDL_GetError();
    fullscreen_ = FullscreenSwitch(window_);
    fullscreen_.Set(options.fullscreen);
    // Shown once it has its renderer: an OpenGL renderer makes the window
    // again, and the one shown before it would vanish under the reader's
    // eyes (and under tools that found it).
    if (std::string problem = view_.Create(window_, options.scaling); !problem.empty()) return problem;
    SDL_ShowWindow(window_);
    SetWindowIcon(window_);
    screenshotDir_ = options.screenshotDir;

    SDL_StartTextInput();
    presentLog_ = PresentLogWanted();
    start_ = std::chrono::steady_clock::now();
    ShowFirstPicture();  // black, until the program shows something
    return {};
}

DesktopPlatform::Duration DesktopPlatform::Now() const {
    return std::chrono::steady_clock::now() - start_;
}

// --- Video --------------------------------------------------------------

void DesktopPlatform::ShowFrame() {
    view_.Show(vga_, messages_);
    if (presentLog_) LogPresent(vga_.ShowsBlack() ? nullptr : &vga_.Dac());
}

void DesktopPlatform::ShowMessages(std::vector<std::string> lines) {
    if (lines == messages_) return;
    messages_ = std::move(lines);
    RepaintNeeded();
}

void DesktopPlatform::ToggleFullscreen() {
    fullscreen_.Toggle();
    RepaintNeeded();
}

// The picture as the program shows it, the same pixels and colours as the
// headless runner's snapshot. Said on standard error: standard output is
// the program's console.
void DesktopPlatform::TakeScreenshot() {
    std::vector<std::uint8_t> rgb(kScreenWidth * kScreenHeight * 3);
    vga_.DisplayPixels(rgb.data(), 3, kScreenWidth * 3);
    try {
        const auto environment = [](const char* name) -> const char* { return std::getenv(name); };
        const std::filesystem::path path = SaveScreenshot(ScreenshotFolder(screenshotDir_, environment), rgb);
        std::fprintf(stderr, "newsmag: screenshot saved as %s\n", path.c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "newsmag: no screenshot: %s\n", error.what());
    }
}

// --- Sound --------------------------------------------------------------

void DesktopPlatform::PlayMusic(std::vector<Tune> tunes, SoundSettings settings) {
    audio_ = std::make_unique<DesktopAudio>(std::move(tunes), settings);
    audio_->Start();
}

void DesktopPlatform::ReplaceTunes(std::vector<Tune> tunes) {
    if (audio_) audio_->ReplaceTunes(std::move(tunes));
}

// --- Mouse --------------------------------------------------------------

void DesktopPlatform::MovePointerTo(int windowX, int windowY) {
    PointerAt(WindowToMouse(windowX, windowY, view_.PictureInWindow()));
}

void DesktopPlatform::PointerSetByProgram() {
    // Never pull the pointer away from another window.
    if (SDL_GetMouseFocus() != window_) return;
    const MousePosition target = MouseToWindow(mouse_.X(), mouse_.Y(), view_.PictureInWindow());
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
    case KeyAction::Kind::kScreenshot:
        if (key.repeat == 0) TakeScreenshot();
        break;
    case KeyAction::Kind::kMusicOnOff:
        if (key.repeat == 0 && audio_) audio_->ToggleMusic();
        break;
    case KeyAction::Kind::kNextTune:
        if (key.repeat == 0 && audio_) audio_->NextTune();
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
    if (eventsTaken_) eventsTaken_();
}

void DesktopPlatform::WaitForEvents(milliseconds timeout) {
    const int waitMs = static_cast<int>(std::max<milliseconds::rep>(timeout.count(), 1));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, waitMs) != 0) HandleEvent(event);
    TakeEvents();
}

// A request to end (SIGTERM, or SIGHUP when the terminal closes) ends the
// run cleanly; an interrupt (Ctrl-C in the terminal) is Ctrl-Break.
void DesktopPlatform::TakeSignals() {
    const bool terminate = TakeStopSignal(SIGTERM);
    if (TakeStopSignal(SIGHUP) || terminate) RequestEnd();
    if (TakeStopSignal(SIGINT)) BreakPressed();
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
