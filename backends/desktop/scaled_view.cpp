#include "backends/desktop/scaled_view.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "dos/platform.h"

std::string ScaledView::Create(SDL_Window* window, SDL_Renderer* renderer, ScalingMode mode) {
    window_ = window;
    renderer_ = renderer;
    mode_ = mode;
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    if (picture_ == nullptr) return SDL_GetError();
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
    return {};
}

Scaling ScaledView::CurrentScaling() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return ScalePicture(width, height, mode_);
}

PictureRect ScaledView::PictureInWindow() const {
    int outputWidth = 0;
    int outputHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const PictureRect target = ScalePicture(outputWidth, outputHeight, mode_).target;
    if (outputWidth == windowWidth && outputHeight == windowHeight) return target;
    // A high-density screen: the same rectangle in the window's units.
    const auto scaled = [](int value, int to, int from) {
        return static_cast<int>(static_cast<std::int64_t>(value) * to / std::max(from, 1));
    };
    return {scaled(target.x, windowWidth, outputWidth), scaled(target.y, windowHeight, outputHeight),
            std::max(1, scaled(target.w, windowWidth, outputWidth)),
            std::max(1, scaled(target.h, windowHeight, outputHeight))};
}

SDL_Texture* ScaledView::Intermediate(int width, int height) {
    if (intermediate_ != nullptr && width == intermediateWidth_ && height == intermediateHeight_) {
        return intermediate_;
    }
    if (intermediate_ != nullptr) SDL_DestroyTexture(intermediate_);
    intermediate_ = nullptr;
    if (intermediateFailed_ || !SDL_RenderTargetSupported(renderer_)) return nullptr;
    intermediate_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (intermediate_ == nullptr) {
        // Said once; the picture stays sharp, only less even.
        std::fprintf(stderr, "newsmag: scaling in one step (no intermediate texture: %s)\n", SDL_GetError());
        intermediateFailed_ = true;
        return nullptr;
    }
    SDL_SetTextureScaleMode(intermediate_, SDL_ScaleModeLinear);
    intermediateWidth_ = width;
    intermediateHeight_ = height;
    return intermediate_;
}

void ScaledView::Show(const VgaAdapter& vga) {
    if (!vga.ShowsBlack()) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(picture_, nullptr, &pixels, &pitch) == 0) {
            vga.DisplayPixels(static_cast<std::uint8_t*>(pixels), 4, pitch);
            SDL_UnlockTexture(picture_);
        }
    }
    const Scaling scaling = CurrentScaling();
    SDL_Texture* source = picture_;
    if (!vga.ShowsBlack() && scaling.linear) {
        if (SDL_Texture* intermediate = Intermediate(scaling.intermediateWidth, scaling.intermediateHeight)) {
            SDL_SetRenderTarget(renderer_, intermediate);
            SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            source = intermediate;
        }
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    if (!vga.ShowsBlack()) {
        const SDL_Rect target{scaling.target.x, scaling.target.y, scaling.target.w, scaling.target.h};
        SDL_RenderCopy(renderer_, source, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
}
