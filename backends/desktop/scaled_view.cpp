/*
 * Draws the display into the window along one of two paths, chosen once in Create. Either a
 * renderer with a 320 x 200 streaming texture, plus an optional intermediate texture for linear
 * scaling, or, when the renderer would rasterise on the CPU, the window's own surface stretched by
 * CpuStretch. Show picks the path each frame by whether renderer_ is null. CurrentScaling measures
 * the renderer's output in pixels or the window's size, and PictureInWindow converts that
 * rectangle back to window units. The intermediate texture is cached by size and rebuilt when the
 * window is resized.
 */
#include "backends/desktop/scaled_view.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "backends/host/message_band.h"
#include "dos/platform.h"

namespace {

// Whether `renderer` rasterises on the CPU: SDL's software renderer, or
// OpenGL through Mesa's software rasterisers.
bool RasterisesInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // If SDL cannot describe the renderer, it is treated as hardware and the texture path is kept.
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
    // Only backends whose name starts with "opengl" are probed further; any other named backend
    // counts as hardware.
    if (std::string_view(info.name).rfind("opengl", 0) != 0) return false;
    // The renderer's context is current: it was just made.
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // glGetString is looked up through SDL. A missing function or a null string counts as
    // hardware.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
    if (name == nullptr) return false;
    const std::string_view rasteriser(reinterpret_cast<const char*>(name));
    // A match anywhere in the renderer string counts, so any text around these names does not
    // matter.
    for (const std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (rasteriser.find(software) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace

std::string ScaledView::Create(SDL_Window* window, ScalingMode mode) {
    window_ = window;
    mode_ = mode;
    // No vsync: the 70 Hz of mode 13h rarely matches the monitor, and the
    // retrace clock paces the program.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    // An empty return means success; otherwise it is SDL's own error text.
    if (renderer_ == nullptr) return SDL_GetError();
    // On the surface path no texture is made, so picture_ stays null.
    if (UseSurface()) return {};
    return CreateTextures();
}

bool ScaledView::UseSurface() {
    // Setting SDL_RENDER_DRIVER keeps the renderer, even a software one.
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr || !RasterisesInSoftware(renderer_)) return false;
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    // The X server's own image of the window, not a texture of a renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // ShowOnSurface writes one 32-bit word per pixel, so only a 4-byte surface is taken.
    if (surface != nullptr && surface->format->BytesPerPixel == 4) return true;
    // Not 8 bits a channel: the renderer after all.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    return false;
}

std::string ScaledView::CreateTextures() {
    if (renderer_ == nullptr) return SDL_GetError();
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    if (picture_ == nullptr) return SDL_GetError();
    // Nearest filtering keeps the source pixels hard-edged; any softening comes only from the
    // intermediate pass.
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
    return {};
}

void ScaledView::Destroy() {
    // SDL frees a renderer's textures along with it.
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

Scaling ScaledView::CurrentScaling() const {
    int width = 0;
    int height = 0;
    if (renderer_ != nullptr) {
        // The renderer's output is in physical pixels, which can be more than the window's size on
        // a high-density screen.
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    } else {
        SDL_GetWindowSize(window_, &width, &height);
    }
    return ScalePicture(width, height, mode_);
}

PictureRect ScaledView::PictureInWindow() const {
    const PictureRect target = CurrentScaling().target;
    if (renderer_ == nullptr) return target;
    int outputWidth = 0;
    int outputHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (outputWidth == windowWidth && outputHeight == windowHeight) return target;
    // A high-density screen: the same rectangle in the window's units.
    const auto scaled = [](int value, int to, int from) {
        // The product is taken in 64 bits and the divisor is at least 1. For example, x = 160 with
        // a 2560-pixel output in a 1280-wide window gives 80.
        return static_cast<int>(static_cast<std::int64_t>(value) * to / std::max(from, 1));
    };
    return {scaled(target.x, windowWidth, outputWidth), scaled(target.y, windowHeight, outputHeight),
            std::max(1, scaled(target.w, windowWidth, outputWidth)),
            std::max(1, scaled(target.h, windowHeight, outputHeight))};
}

SDL_Texture* ScaledView::Intermediate(int width, int height) {
    // The same texture is reused until the window's size changes what the scaling asks for.
    if (intermediate_ != nullptr && width == intermediateWidth_ && height == intermediateHeight_) {
        return intermediate_;
    }
    if (intermediate_ != nullptr) SDL_DestroyTexture(intermediate_);
    intermediate_ = nullptr;
    // After one failed creation it is never tried again, so the message is printed only once.
    if (intermediateFailed_ || !SDL_RenderTargetSupported(renderer_)) return nullptr;
    intermediate_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (intermediate_ == nullptr) {
        // Said once; the picture stays sharp, only less even.
        std::fprintf(stderr, "newsmag: scaling in one step (no intermediate texture: %s)\n", SDL_GetError());
        intermediateFailed_ = true;
        return nullptr;
    }
    // Linear filtering here means the final stretch blends only along the seams between the
    // enlarged pixels.
    SDL_SetTextureScaleMode(intermediate_, SDL_ScaleModeLinear);
    intermediateWidth_ = width;
    intermediateHeight_ = height;
    return intermediate_;
}

void ScaledView::Show(const VgaAdapter& vga, std::span<const std::string> messages) {
    if (renderer_ != nullptr) {
        ShowRendered(vga, messages);
    } else {
        ShowOnSurface(vga, messages);
    }
}

void ScaledView::ShowRendered(const VgaAdapter& vga, std::span<const std::string> messages) {
    // While the display is black the texture is not refreshed; the clear below is all that shows.
    if (!vga.ShowsBlack()) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(picture_, nullptr, &pixels, &pitch) == 0) {
            // 4 is the bytes per pixel; the message band is drawn into the same locked pixels,
            // over the picture.
            vga.DisplayPixels(static_cast<std::uint8_t*>(pixels), 4, pitch);
            DrawMessageBand(static_cast<std::uint8_t*>(pixels), 4, pitch, messages);
            SDL_UnlockTexture(picture_);
        }
    }
    const Scaling scaling = CurrentScaling();
    SDL_Texture* source = picture_;
    if (!vga.ShowsBlack() && scaling.linear) {
        if (SDL_Texture* intermediate = Intermediate(scaling.intermediateWidth, scaling.intermediateHeight)) {
            SDL_SetRenderTarget(renderer_, intermediate);
            // With no rectangles the picture fills the whole intermediate texture, enlarged with
            // the picture texture's nearest filtering.
            SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
            // Drawing goes back to the window before the clear, or the clear and the present would
            // land in the texture.
            SDL_SetRenderTarget(renderer_, nullptr);
            source = intermediate;
        }
    }
    // Clearing to black leaves black bars wherever the scaled picture does not reach.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    if (!vga.ShowsBlack()) {
        const SDL_Rect target{scaling.target.x, scaling.target.y, scaling.target.w, scaling.target.h};
        SDL_RenderCopy(renderer_, source, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
}

void ScaledView::ShowOnSurface(const VgaAdapter& vga, std::span<const std::string> messages) {
    // A new surface after every change of the window's size.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    if (vga.ShowsBlack()) {
        SDL_FillRect(surface, nullptr, 0);
    } else {
        constexpr int kChannels = 4;
        // The buffers keep their size from frame to frame, so they are allocated only once.
        rgba_.resize(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * kChannels);
        surfacePicture_.resize(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
        vga.DisplayPixels(rgba_.data(), kChannels, kScreenWidth * kChannels);
        DrawMessageBand(rgba_.data(), kChannels, kScreenWidth * kChannels, messages);
        const SDL_PixelFormat& format = *surface->format;
        for (std::size_t i = 0; i < surfacePicture_.size(); ++i) {
            const std::uint8_t* rgb = &rgba_[i * kChannels];
            // The channels are placed by the surface's own shifts; alpha is left at zero and
            // rgb[3] is never read.
            surfacePicture_[i] = (std::uint32_t{rgb[0]} << format.Rshift) | (std::uint32_t{rgb[1]} << format.Gshift) |
                                 (std::uint32_t{rgb[2]} << format.Bshift);
        }
        // The layout is redone every frame because the surface can change size along with the
        // window.
        stretch_.Layout(surface->w, surface->h, mode_);
        stretch_.Draw(surfacePicture_.data(), static_cast<std::uint32_t*>(surface->pixels), surface->pitch);
    }
    // The surface only reaches the screen with this call, whether it was filled black or drawn.
    SDL_UpdateWindowSurface(window_);
}
