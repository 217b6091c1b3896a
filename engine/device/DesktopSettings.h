#pragma once
#include <string>

#include "engine/core/Value.h"

namespace engine {

// Replaces `path` with `text` so that a crash at any moment leaves either the old file or the
// new one, never a mix: the text goes to a temporary file beside it, is synced to disk, and is
// renamed over the old one. False with `error` set when any step fails (the old file is kept).
bool WriteFileAtomically(const std::string& path, const std::string& text,
                         std::string* error = nullptr);

// What only the desktop game keeps, apart from the player's progress: how the window was left,
// the two volume levels and the key bindings. A small JSON file, settings.json in
// $XDG_CONFIG_HOME/curbside/, written atomically.
struct DesktopSettings {
    bool fullscreen = false;
    int width = 1280, height = 720;              // the window's size when it is not fullscreen
    int musicVolume = 100, effectsVolume = 100;  // percent
    Value bindings;                              // KeyBindings::ToJson(); null: the defaults
    // A menu left alone draws fewer frames, and an unfocused window a frame or two a second.
    bool powerSaving = true;
    // Whatever else the file held (a newer version's keys), written back as it was found.
    Value other = Value::object();

    static std::string DefaultPath();
    // A missing file gives the defaults quietly. A file that is not a settings file (damaged,
    // or JSON of another kind) is moved aside to settings.json.damaged-STAMP and the defaults
    // are used; `error` says so in one line (or why it could not be moved, leaving it where it
    // is). Values of the wrong kind fall back one by one to their defaults.
    static DesktopSettings Load(const std::string& path, std::string* error = nullptr);
    bool Save(const std::string& path, std::string* error = nullptr) const;
    // A key this version reads and writes itself.
    static bool Ours(const std::string& key);
};

}  // namespace engine
