#include "engine/backend/platform/GameWindow.h"

#include <SDL2/SDL.h>

#include "engine/backend/gl/SoftwareRasteriser.h"
#include "engine/backend/platform/AppIcon.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<GameWindow> GameWindow::Create(const WindowOptions& o, std::string* error) {
    std::unique_ptr<GameWindow> w(new GameWindow());
    // Before SDL loads the GL driver, which reads the rasteriser thread count only once.
    SoftwareRasteriser::ChooseThreads();
    w->context_ = SdlGlContext::Create(o.title, o.width, o.height, false, error, o.openingColor);
    if (!w->context_) return nullptr;
    SDL_Window* win = w->sdl();
    SDL_SetWindowMinimumSize(win, 320, 240);

    const Image icon = AppIcon::Make(64);
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint8_t*>(icon.Data()), icon.Width(), icon.Height(), 32, icon.Width() * 4,
            SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(win, s);  // SDL copies the pixels
        SDL_FreeSurface(s);
    }
    // Adaptive sync first (no stutter when a frame is late), then plain vsync.
    if (o.vsync)
        w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || w->context_->SetVsync(true);
    else
        w->context_->SetVsync(false);
    if (o.vsync && !w->vsync_)
        Log::Info("window", "the driver refused vsync; the loop paces itself by sleeping");
    if (o.fullscreen) w->ToggleFullscreen();
    return w;
}

void GameWindow::ToggleFullscreen() {
    const bool want = !fullscreen_;
    if (SDL_SetWindowFullscreen(sdl(), want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warn("window", std::string("fullscreen toggle failed: ") + SDL_GetError());
        return;
    }
    fullscreen_ = want;
}

glm::ivec2 GameWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl(), &w, &h);
    return {w, h};
}

int GameWindow::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(sdl());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

}  // namespace engine
