#pragma once
#include "engine/render/Mesh.h"

namespace engine {

// Plate shapes of a road sign.
enum class SignShape { Round, Triangle, Octagon, Square };

// Road tiles, markings and street furniture. A road tile is kRoadTileSize square, centred on the
// origin, driving surface at y = 0 and pavements raised by kKerbHeight. Straight pieces run along
// Z; colours are baked in (asphalt, white and yellow paint, paving) so a white material suffices.
// Top-surface uvs are world XZ / tile size + 0.5, for a detail texture over the whole tile.
class RoadMeshFactory {
public:
    static constexpr float kRoadTileSize = 10.0f;  // metres
    static constexpr float kCarriageway = 7.0f;    // metres between the kerbs
    static constexpr float kKerbHeight = 0.15f;    // metres

    // Two lanes along Z, dashed centre line, solid edge lines.
    static Mesh Straight();
    // Arms to +Z and +X, solid centre line around the bend.
    static Mesh Corner();
    // Arms to +Z, +X and -X, stop lines at the mouths.
    static Mesh TJunction();
    // Four arms, stop lines at the mouths.
    static Mesh Crossing();
    // Straight piece with a zebra crossing across the middle.
    static Mesh Zebra();
    // Flat painted arrow on the ground pointing +Z, 1 m long, slightly raised.
    static Mesh Arrow();
    // Post standing on y = 0 with a plate at the top; the plate's face looks toward -Z.
    static Mesh Sign(SignShape shape);
};

}  // namespace engine
