#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class Image;
struct UiPixelRect;

// A plain X window opened before SDL and the GL driver: the X server paints its background
// the moment it is mapped, so the player sees the game start while libGL, the DRI driver and
// LLVM are still loading (on software GL that is 40-60 ms). SDL then adopts the window and GL
// draws into it, so there is one window from the first picture to the last.
//
// The window belongs to this connection, so it lives as long as this object; the window
// manager's messages (close, ping, focus) come here too and are passed on to SDL.
class X11OpeningWindow {
public:
    // Null when there is no X display to open. Centred on the screen, mapped and flushed.
    static std::unique_ptr<X11OpeningWindow> Open(const std::string& title, int width, int height,
                                                  glm::vec3 color);
    ~X11OpeningWindow();
    X11OpeningWindow(const X11OpeningWindow&) = delete;
    X11OpeningWindow& operator=(const X11OpeningWindow&) = delete;

    // The X window id, for SDL_CreateWindowFrom.
    unsigned long id() const { return window_; }
    // After SDL adopted the window: the events SDL selects on the windows it makes itself,
    // selected on SDL's connection (selections are per client), and the window resizable.
    bool HandOver(SDL_Window* adopted, std::string* error);
    // Whether a GL frame buffer of this colour depth can be shown in the window.
    bool FitsDepth(int depth) const { return depth == depth_; }
    // The window manager's messages to the window (close, ping, take focus) are sent to the
    // client that made it: pass them on to SDL, which answers them. Call once a frame.
    void ForwardMessages();
    // Shows an RGBA picture with its top left at (x, y) of the window: frames painted on the
    // CPU before GL draws. Only what differs from the last picture is sent, unless `whole`
    // (the window lost what it showed); `only`, when given, says where the picture can differ
    // from the last (nothing outside it is compared). False where the visual is not 24 bits in
    // 32 (nothing is shown).
    bool Show(const Image& picture, int x, int y, bool whole = false,
              const std::vector<UiPixelRect>* only = nullptr);
    // Whether the server repainted part of the window with its background since the last
    // call (mapped late by a window manager, uncovered): a shown picture must go again whole.
    bool TakeExposed();
    // The window's size as the server last said.
    glm::ivec2 Size();
    // Still as large as it opened and where it was put: nobody (the player, a window manager)
    // has moved or resized it since.
    bool Untouched();
    // Frees the copy of the last picture (the next Show sends it whole).
    void DropPicture() { std::vector<uint32_t>().swap(pixels_); }

private:
    X11OpeningWindow() = default;
    // Where the window stands on the screen, as a window manager places it: its frame's top
    // left (the window's own where there is no window manager).
    glm::ivec2 FramePlace() const;

    void* display_ = nullptr;  // Display*, kept opaque so the header needs no Xlib
    void* visual_ = nullptr;   // Visual*
    void* gc_ = nullptr;       // GC, made with the first picture
    unsigned long window_ = 0;
    int depth_ = 0;
    bool exposed_ = false;          // an Expose read while passing messages on
    unsigned long background_ = 0;  // the background pixel
    std::vector<uint32_t> pixels_;  // what the window shows, in the visual's format
    glm::ivec2 shownAt_{0};
    glm::ivec2 placedAt_{0};  // where the window was put on the X screen
    glm::ivec2 size_{0};
    glm::ivec2 openedSize_{0};
    bool shownOnce_ = false;  // a picture went out: the background is no guide any more
};

}  // namespace engine
