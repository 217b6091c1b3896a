#pragma once
#include <string>

#include "engine/render/Image.h"

namespace engine {

// Writes an RGBA PNG (screenshots, test output). Returns false and logs on failure.
bool WritePng(const std::string& path, const Image& image);
// Reads a PNG as RGBA8; an empty image (and a log line) on failure.
Image ReadPng(const std::string& path);

}  // namespace engine
