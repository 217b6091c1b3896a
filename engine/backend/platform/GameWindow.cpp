/*
 * Brings up the game's window and GL context along one of two paths. Create does everything in one
 * call. OpenPlain shows a coloured window first; Adopt then has SDL take it over, and TakeContext
 * makes the context current on the calling thread. Both paths end in the same two steps: Decorate,
 * which needs SDL's window, and ChooseVsync, which needs a current context. The options are kept
 * so that Reopen can start again from them.
 */
#include "engine/backend/platform/GameWindow.h"

#include <SDL2/SDL.h>

#include "engine/backend/gl/SoftwareRasteriser.h"
#include "engine/backend/platform/AppIcon.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<GameWindow> GameWindow::Create(const WindowOptions& o, std::string* error) {
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->options_ = o;
    // Before SDL loads the GL driver, which reads the rasteriser thread count only once.
    SoftwareRasteriser::ChooseThreads();
    w->context_ = SdlGlContext::Create(o.title, o.width, o.height, false, error, o.openingColor);
    if (!w->context_) return nullptr;
    w->Decorate();
    w->ChooseVsync();
    return w;
}

std::unique_ptr<GameWindow> GameWindow::OpenPlain(const WindowOptions& o) {
    if (!o.openingColor) return nullptr;
    SoftwareRasteriser::ChooseThreads();
    std::unique_ptr<SdlGlContext> context =
        SdlGlContext::OpenPlain(o.title, o.width, o.height, *o.openingColor);
    if (!context) return nullptr;
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->options_ = o;
    // Neither Decorate nor ChooseVsync runs here: Adopt and TakeContext do those steps once there
    // is something for them to act on.
    w->context_ = std::move(context);
    return w;
}

bool GameWindow::Adopt(std::string* error) {
    if (!context_->AdoptWindow(error)) return false;
    Decorate();
    return true;
}

bool GameWindow::TakeContext() {
    if (!context_->MakeCurrent()) return false;
    ChooseVsync();
    return true;
}

bool GameWindow::Reopen(std::string* error) {
    fullscreen_ = false;  // the new window starts as asked
    // Dropped before Create runs, since plain assignment would keep the old window alive until the
    // new one existed. If Create fails, context_ stays null: sdl() and windowSize() still answer,
    // but context() and drawableSize() must not be called.
    context_.reset();
    context_ = SdlGlContext::Create(options_.title, options_.width, options_.height, false, error);
    if (!context_) return false;
    Decorate();
    ChooseVsync();
    return true;
}

void GameWindow::PrepareIcon() { icon_ = AppIcon::Make(64); }

void GameWindow::Decorate() {
    SDL_Window* win = sdl();
    SDL_SetWindowMinimumSize(win, 320, 240);
    if (!icon_) PrepareIcon();
    const Image& icon = *icon_;
    // The surface borrows the icon's pixels, four bytes each, instead of owning them, so icon_ may
    // be reset only after the surface is freed.
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint8_t*>(icon.Data()), icon.Width(), icon.Height(), 32, icon.Width() * 4,
            SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(win, s);  // SDL copies the pixels
        SDL_FreeSurface(s);
    }
    icon_.reset();
    // The check on fullscreen_ matters because this is a toggle: called on a window already
    // fullscreen, it would switch back.
    if (options_.fullscreen && !fullscreen_) ToggleFullscreen();
}

void GameWindow::ChooseVsync() {
    // Adaptive sync first (no stutter when a frame is late), then plain vsync.
    if (options_.vsync)
        vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || context_->SetVsync(true);
    else
        context_->SetVsync(false);
    if (options_.vsync && !vsync_)
        Log::Info("window", "the driver refused vsync; the loop paces itself by sleeping");
}

void GameWindow::ToggleFullscreen() {
    const bool want = !fullscreen_;
    if (!sdl()) {  // not SDL's yet: it goes fullscreen when adopted
        options_.fullscreen = want;
        fullscreen_ = false;
        return;
    }
    // A refusal leaves fullscreen_ as it was, so the flag keeps to the last state SDL accepted.
    if (SDL_SetWindowFullscreen(sdl(), want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warn("window", std::string("fullscreen toggle failed: ") + SDL_GetError());
        return;
    }
    fullscreen_ = want;
}

glm::ivec2 GameWindow::windowSize() const {
    if (!sdl()) {
        const glm::ivec2 plain = context_ ? context_->PlainWindowSize() : glm::ivec2(0);
        return plain.x > 0 && plain.y > 0 ? plain : glm::ivec2(options_.width, options_.height);
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl(), &w, &h);
    return {w, h};
}

int GameWindow::refreshRate() const {
    // Before SDL has the window its video may still be starting on the loading thread.
    if (!sdl()) return 60;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(sdl());
    // SDL reports a rate of 0 when it is unspecified, which falls through to 60.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

}  // namespace engine
