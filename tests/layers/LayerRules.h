#pragma once
#include <string>
#include <vector>

// The include rules of the tree as data: which folder may include which, and which outside
// libraries each folder may reach (directly or through one of our headers).
namespace layers {

struct SourceFile {
    std::string path;                   // from the repository root: "engine/audio/AudioSystem.cpp"
    std::vector<std::string> includes;  // quoted includes: "engine/core/Time.h"
    std::vector<std::string> system;    // angle includes: "SDL.h", "btBulletDynamicsCommon.h"
};

// Every .h/.cpp below app/, engine/, game/, sdk/ and vehicle/ of `root`.
std::vector<SourceFile> ReadTree(const std::string& root);

// One line per forbidden include: "engine/audio/AudioSystem.cpp includes engine/console/...".
std::vector<std::string> Violations(const std::vector<SourceFile>& files);

}  // namespace layers
