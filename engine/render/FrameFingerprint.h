#pragma once
#include <cstdint>

#include "engine/render/RenderList.h"

namespace engine {

// The UI layers in the order they are drawn (by sortOrder, stable), and the last element in that
// order that covers its canvas (CoversCanvas): nothing drawn before it shows.
struct UiDrawOrder {
    std::vector<const UiLayer*> layers;
    bool covered = false;
    size_t coverLayer = 0, coverElement = 0;  // into `layers` and its elements
};
UiDrawOrder OrderUi(const RenderList& list);

// A 64-bit digest of everything a render list would put on screen: cameras, items (mesh and
// image contents by their revision), lights, sky, shadows, lines, particles and every UI
// element. Two lists with the same fingerprint draw the same picture, so a window can skip
// drawing a still menu frame; any visible change (a moved camera, a recoloured button, a new
// digit of text) changes it. What a covering panel hides is left out.
uint64_t FrameFingerprint(const RenderList& list);
// The same digest of the UI alone, as much of it as shows (`ui` from OrderUi).
uint64_t UiFingerprint(const UiDrawOrder& ui);
// The same digest of one UI element: equal for two elements that paint the same pixels.
uint64_t UiElementFingerprint(const UiElement& element);

// True when `quad` paints every pixel of a canvas of `canvasSize` with an opaque colour, hiding
// all the 3D under it: square, unrotated, unclipped, fully opaque, untextured.
bool CoversCanvas(const UiQuad& quad, glm::vec2 canvasSize);

}  // namespace engine
