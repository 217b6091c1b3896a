#pragma once
#include <functional>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Visits what the canvases show, in the order they are drawn: canvases by sorting order
// (ties keep scene order), then each tree depth first, parents before children.
class CanvasWalker {
public:
    struct Visit {
        GameObject* object;
        const RectTransform::Space& space;
        bool clipped;
        Rect clip;  // canvas units; scroll views hide content outside their viewport
    };
    // Active and enabled root canvases, back to front.
    static std::vector<Canvas*> Canvases();
    static void Walk(Canvas* canvas, const std::function<void(const Visit&)>& visit);
};

}  // namespace engine::ui
