// The picture in the window, scaled in one of the modes of
// backends/host/scaling.h.
//
// Where the renderer has a GPU: a 320 x 200 texture of the display, and for
// the sharp-linear mode an intermediate texture at a whole multiple of it
// that the renderer fills with nearest-neighbour and then stretches to the
// 4:3 rectangle with linear filtering. Where it would rasterise in software
// (no GPU: virtual machines, remote desktops), those textured passes cost
// more than the whole frame may; the picture is then stretched on the CPU
// straight into the window's own surface (cpu_stretch.h), unless
// SDL_RENDER_DRIVER names the renderer to use.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "backends/host/cpu_stretch.h"
#include "backends/host/scaling.h"
#include "pc/vga_adapter.h"

class ScaledView {
public:
    ScaledView() = default;
    ScaledView(const ScaledView&) = delete;
    ScaledView& operator=(const ScaledView&) = delete;

    // Makes the renderer or the surface for `window`; returns why it
    // cannot, or nothing.
    std::string Create(SDL_Window* window, ScalingMode mode);
    // Lets the renderer go, before the window goes.
    void Destroy();

    // Clears the window to black, draws the display's picture unless it
    // shows black, with the host's messages over it (message_band.h), and
    // presents.
    void Show(const VgaAdapter& vga, std::span<const std::string> messages = {});

    // Where the picture lies, in window coordinates (which differ from the
    // renderer's pixels on a high-density screen).
    PictureRect PictureInWindow() const;

private:
    std::string CreateTextures();
    // Whether the window's surface takes the picture instead of the renderer.
    bool UseSurface();
    void ShowRendered(const VgaAdapter& vga, std::span<const std::string> messages);
    void ShowOnSurface(const VgaAdapter& vga, std::span<const std::string> messages);
    Scaling CurrentScaling() const;
    // The intermediate texture at that size; null when the renderer cannot
    // draw into textures (the picture is then scaled in one step).
    SDL_Texture* Intermediate(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;  // null when drawing on the surface
    SDL_Texture* picture_ = nullptr;
    SDL_Texture* intermediate_ = nullptr;
    int intermediateWidth_ = 0;
    int intermediateHeight_ = 0;
    bool intermediateFailed_ = false;
    ScalingMode mode_ = ScalingMode::kSharpLinear;

    CpuStretch stretch_;
    // The display's pixels in the surface's format.
    std::vector<std::uint32_t> surfacePicture_;
    std::vector<std::uint8_t> rgba_;
};
