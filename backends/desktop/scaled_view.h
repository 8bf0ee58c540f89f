// The picture in the window, scaled in one of the modes of backends/host/scaling.h:
// a 320 x 200 texture of the display, and for the sharp-linear mode an
// intermediate texture at a whole multiple of it that the renderer fills
// with nearest-neighbour and then stretches to the 4:3 rectangle with
// linear filtering.
#pragma once

#include <SDL.h>

#include <string>

#include "backends/host/scaling.h"
#include "pc/vga_adapter.h"

// Its textures belong to the renderer and go with it.
class ScaledView {
public:
    ScaledView() = default;
    ScaledView(const ScaledView&) = delete;
    ScaledView& operator=(const ScaledView&) = delete;

    // Makes the display's texture; returns why it cannot, or nothing.
    std::string Create(SDL_Window* window, SDL_Renderer* renderer, ScalingMode mode);

    // Clears the window to black, draws the display's picture unless it
    // shows black, and presents.
    void Show(const VgaAdapter& vga);

    // Where the picture lies, in window coordinates (which differ from the
    // renderer's pixels on a high-density screen).
    PictureRect PictureInWindow() const;

private:
    Scaling CurrentScaling() const;
    // The intermediate texture at that size; null when the renderer cannot
    // draw into textures (the picture is then scaled in one step).
    SDL_Texture* Intermediate(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* picture_ = nullptr;
    SDL_Texture* intermediate_ = nullptr;
    int intermediateWidth_ = 0;
    int intermediateHeight_ = 0;
    bool intermediateFailed_ = false;
    ScalingMode mode_ = ScalingMode::kSharpLinear;
};
