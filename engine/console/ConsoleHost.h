#pragma once
#include <string>

namespace engine {

// What the console needs from the program that runs it.
class ConsoleHost {
public:
    virtual ~ConsoleHost() = default;
    virtual void StepFrame() = 0;
    // Loads a scene of the current flow (a name, or an index written in decimal) and lets it
    // set up; throws DataError when the scene is missing or broken.
    virtual void LoadScene(const std::string& nameOrIndex) = 0;
    // A fresh process, then scene 0.
    virtual void Restart() = 0;
    // False when there is no renderer or the picture could not be written or was blank.
    virtual bool Screenshot(const std::string& file) = 0;
    // Why the last Screenshot failed, in words for the script's error line ("" when unknown).
    virtual std::string screenshotError() const { return ""; }
};

}  // namespace engine
