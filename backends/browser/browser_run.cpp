#include "backends/browser/browser_run.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include <cstdint>
#include <utility>

#include "app/magazine.h"
#include "app/magazine_map.h"
#include "assets/resources.h"
#include "backends/browser/browser_keys.h"
#include "backends/browser/browser_platform.h"
#include "backends/browser/page_bridge.h"
#include "backends/host/host_keys.h"
#include "backends/host/page_map.h"
#include "backends/host/restart_loop.h"
#include "backends/host/route_path.h"
#include "backends/host/scaling.h"

namespace {

BrowserPlatform* running = nullptr;
// The way to the screen the page asked for, taken by the next run.
FastPath nextPath;
// Where the picture sits in the stage; the page reports the stage's size.
PictureRect stagePicture = FitPicture(kScreenWidth, kPictureHeight);

// KeyboardEvent modifier bits, as the page packs them.
constexpr int kCtrlBit = 1;
constexpr int kAltBit = 2;
constexpr int kMetaBit = 4;

// MouseEvent.button: 0 left, 1 middle, 2 right.
std::uint8_t ButtonBit(int button) {
    switch (button) {
    case 0: return kLeftButton;
    case 1: return kMiddleButton;
    case 2: return kRightButton;
    default: return 0;
    }
}

}  // namespace

RunResult RunInPage(void (*body)(), FastPath path) {
    BrowserPlatform platform(std::move(path));
    running = &platform;
    const RunResult result = RunProgram(platform, body);
    if (result.ended) platform.Present();  // the last picture stays on the canvas
    running = nullptr;
    newsmag_page_show_pointer(1);  // the page's own, while nothing runs
    return result;
}

void ServeReader() {
    // The map of the issue in use: the page's panel follows the issue the
    // program reads, never a copy made apart from it.
    newsmag_page_use_map(PageMapJson(TheMagazineMap(), MenuPalette).c_str());
    newsmag_page_listen();
    const NextPath takePath = [] { return std::exchange(nextPath, FastPath{}); };
    for (;;) {
        const RunResult result =
            RunUntilEnded(takePath(), [](FastPath path) { return RunInPage(MagazineMain, std::move(path)); }, takePath);
        newsmag_page_ended(result.exitCode);
        newsmag_page_wait_for_restart();
    }
}

// The page's events. They come while the program sleeps, never in the middle
// of one of its steps.
extern "C" {

// Even pixels, as in the desktop edition: laid out in device pixels, the
// canvas holds a whole multiple of the picture and the browser's smooth
// stretch to the 4:3 box adds less than one device pixel a picture pixel.
// The stage's whole device pixels only: at ratios such as 1.25 a stage can
// end halfway through one, and a picture reaching into that half would lie
// under whatever the page has next to the stage.
EMSCRIPTEN_KEEPALIVE void newsmag_stage_resized(int width, int height) {
    const double ratio = emscripten_get_device_pixel_ratio();
    const auto device = [ratio](int css) { return static_cast<int>(std::floor(css * ratio + 1e-6)); };
    const Scaling scaling = ScalePicture(device(width), device(height), ScalingMode::kSharpLinear);
    const PictureRect& box = scaling.target;
    const auto css = [ratio](int pixels) { return static_cast<int>(std::lround(pixels / ratio)); };
    stagePicture = {css(box.x), css(box.y), std::max(1, css(box.w)), std::max(1, css(box.h))};
    newsmag_page_place_canvas(box.x / ratio, box.y / ratio, box.w / ratio, box.h / ratio,
                              scaling.intermediateWidth, scaling.intermediateHeight);
}

// Returns 1 when the page should keep the browser from acting on the key.
EMSCRIPTEN_KEEPALIVE int newsmag_key_down(const char* key, const char* code, int modifiers) {
    if (running == nullptr) return 0;
    const BrowserKeyAction action = MapBrowserKey(
        {key, code, (modifiers & kCtrlBit) != 0, (modifiers & kAltBit) != 0, (modifiers & kMetaBit) != 0});
    switch (action.kind) {
    case BrowserKeyAction::Kind::kKeystroke: running->KeyTyped(action.key); break;
    case BrowserKeyAction::Kind::kBreak: running->BreakPressed(); break;
    case BrowserKeyAction::Kind::kNothing: break;
    }
    return action.claim ? 1 : 0;
}

// Positions are CSS pixels from the stage's top-left corner.
EMSCRIPTEN_KEEPALIVE void newsmag_pointer_moved(int x, int y) {
    if (running != nullptr) running->PointerAt(WindowToMouse(x, y, stagePicture));
}

EMSCRIPTEN_KEEPALIVE void newsmag_button_pressed(int x, int y, int button) {
    if (running == nullptr) return;
    running->PointerAt(WindowToMouse(x, y, stagePicture));
    running->ButtonDown(ButtonBit(button));
}

// A release leaves the driver's position alone: the page cannot move the
// system pointer to where the program put the driver's, so the position of
// a release would undo the program's move.
EMSCRIPTEN_KEEPALIVE void newsmag_button_released(int button) {
    if (running != nullptr) running->ButtonUp(ButtonBit(button));
}

// A key the hosts keep for themselves, asked before the key goes anywhere
// else, with or without a run: returns 1 when it is the host's, and tells
// the page which (once a press; a held key repeats). functionKey: 1..12
// for F1..F12, else 0. Fullscreen stays the browser's own.
EMSCRIPTEN_KEEPALIVE int newsmag_host_key(int functionKey, int enter, int ctrl, int alt, int repeat) {
    const char* action = nullptr;
    switch (HostKeyOf(functionKey, enter != 0, ctrl != 0, alt != 0)) {
    case HostKey::kScreenshot: action = "screenshot"; break;
    case HostKey::kMusicOnOff: action = "music"; break;
    case HostKey::kNextTune: action = "next-tune"; break;
    case HostKey::kFullscreen:
    case HostKey::kNone: return 0;
    }
    if (repeat == 0) newsmag_page_host_key(action);
    return 1;
}

// A click at a point in mouse coordinates: what a button of the page's
// text panel does for a menu item or a NEXT, MENU or EXIT button.
EMSCRIPTEN_KEEPALIVE void newsmag_click_at(int x, int y) {
    if (running != nullptr) running->ClickAt(MousePosition{x, y});
}

// The way the next run takes: to a stop of the map (kTitleStop, or one the
// map does not have: none, the title as usual). Go leaves the run (if one
// runs) for a new run that takes the path; with no run, the page starts
// one.
EMSCRIPTEN_KEEPALIVE void newsmag_path_to(int stop) {
    const MagazineMap& map = TheMagazineMap();
    const bool inMap = stop >= 0 && static_cast<std::size_t>(stop) < map.stops.size();
    nextPath = inMap ? FastPathAlong(RouteTo(map, stop)) : FastPath{};
}
EMSCRIPTEN_KEEPALIVE void newsmag_path_go() {
    if (running != nullptr) running->Leave();
}

// The page lost the focus: a button's release may go elsewhere.
EMSCRIPTEN_KEEPALIVE void newsmag_focus_lost() {
    if (running != nullptr) running->AllButtonsUp();
}
}
