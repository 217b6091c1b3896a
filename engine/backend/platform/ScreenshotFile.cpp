/*
 * Saves an image as a PNG named by local time, numbering the name when it is already taken.
 */
#include "engine/backend/platform/ScreenshotFile.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Png.h"

namespace engine {

std::string ScreenshotFile::NameFor(std::time_t when, int sequence) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = std::string("curbside-") + stamp;
    if (sequence > 1) name += "-" + std::to_string(sequence);
    return name + ".png";
}

std::string ScreenshotFile::Save(const Image& image, const std::string& folder, std::time_t when) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A folder that already exists is no error, and with ec a failure is reported here instead of
    // thrown.
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Warn("screenshot", "cannot make " + folder + ": " + ec.message());
        return "";
    }
    // Existing files are skipped, not overwritten: the second try ends in "-2", the last in
    // "-999", and after that the result is empty.
    for (int seq = 1; seq < 1000; ++seq) {
        const std::string path = (fs::path(folder) / NameFor(when, seq)).string();
        if (fs::exists(path)) continue;
        if (!WritePng(path, image)) return "";
        Log::Info("screenshot", "saved " + path);
        return path;
    }
    return "";
}

}  // namespace engine
