#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"

namespace engine {

// What a distance beyond the end of a path means.
enum class EndOfPathInstruction { Loop, Reverse, Stop };

// How `points` are read: anchors only, with smooth handles made up between them, or explicit
// cubic segments (anchor, handle, handle, anchor, handle, handle, anchor ...).
enum class BezierControlMode { Automatic, Segments };

}  // namespace engine

ENGINE_ENUM(engine::EndOfPathInstruction, {"Loop", engine::EndOfPathInstruction::Loop},
            {"Reverse", engine::EndOfPathInstruction::Reverse},
            {"Stop", engine::EndOfPathInstruction::Stop})
ENGINE_ENUM(engine::BezierControlMode, {"Automatic", engine::BezierControlMode::Automatic},
            {"Segments", engine::BezierControlMode::Segments})

namespace engine {

// A Bezier curve through control points given in scene data, sampled into an evenly walked
// polyline so points at a distance are cheap. Distances are metres along the curve.
class BezierPath : public Behaviour {
public:
    std::vector<glm::vec3> points;
    BezierControlMode controlMode = BezierControlMode::Automatic;
    bool isClosed = false;
    // Points relative to this object (moving the object moves the path) or in world space.
    bool local = true;
    float resolution = 0.1f;  // metres between samples

    float length();
    glm::vec3 GetPointAtDistance(float distance,
                                 EndOfPathInstruction end = EndOfPathInstruction::Loop);
    glm::vec3 GetDirectionAtDistance(float distance,
                                     EndOfPathInstruction end = EndOfPathInstruction::Loop);
    // Faces along the path, up as close to world up as the path allows.
    glm::quat GetRotationAtDistance(float distance,
                                    EndOfPathInstruction end = EndOfPathInstruction::Loop);
    glm::vec3 GetClosestPointOnPath(const glm::vec3& world);
    // Point on the curve at a fraction 0..1 of its length.
    glm::vec3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop);

    // The sampled polyline in world space (for drawing and tests).
    const std::vector<glm::vec3>& vertices();
    // Re-sample after changing points by hand.
    void MarkDirty() { dirty_ = true; }

private:
    void Build();
    float Wrap(float distance, EndOfPathInstruction end) const;
    // Index of the sample segment holding `d` (already wrapped) and the fraction along it.
    void Locate(float d, size_t& i, float& f);

    // ---- runtime only
    bool dirty_ = true;
    glm::mat4 builtWith_{0.0f};
    std::vector<glm::vec3> vertices_;
    std::vector<float> cumulative_;
};

}  // namespace engine
