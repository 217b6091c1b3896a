#pragma once
#include <string>

namespace engine {

// Replaces `path` with `text` so that a crash at any moment leaves either the old file or the
// new one, never a mix: the text goes to a temporary file beside it, is synced to disk, and is
// renamed over the old one. False with `error` set when any step fails (the old file is kept).
bool WriteFileAtomically(const std::string& path, const std::string& text,
                         std::string* error = nullptr);

// What only the desktop game keeps, apart from the player's progress: how the window was left.
// A small JSON file, settings.json in $XDG_CONFIG_HOME/curbside/, written atomically.
struct DesktopSettings {
    bool fullscreen = false;
    int width = 1280, height = 720;  // the window's size when it is not fullscreen

    static std::string DefaultPath();
    // A missing file gives the defaults quietly; a damaged one gives them with `error` set, and
    // stays as it is until the next save.
    static DesktopSettings Load(const std::string& path, std::string* error = nullptr);
    bool Save(const std::string& path, std::string* error = nullptr) const;
};

}  // namespace engine
