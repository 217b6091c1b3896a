#pragma once
#include "engine/render/Image.h"

namespace engine {

// The window icon, drawn by code like the rest of the art: a little red car on a road sign.
class AppIcon {
public:
    static Image Make(int size = 64);
};

}  // namespace engine
