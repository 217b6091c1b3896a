/*
 * Samples a chain of cubic Bezier segments into a world-space polyline with a running length per
 * vertex, and answers distance queries from that. Public queries call Build first, which does
 * nothing while the cache is current. Wrap then folds the distance into the path's length, Locate
 * finds the sample segment holding it, and the caller interpolates between that segment's two
 * vertices.
 */
#include "engine/anim/BezierPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Reflect.h"

namespace engine {
namespace {

glm::vec3 Cubic(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                float t) {
    float u = 1.0f - t;
    return u * u * u * a + 3.0f * u * u * t * b + 3.0f * u * t * t * c + t * t * t * d;
}

// Anchors to explicit segments: each handle sits a third of the way toward the neighbours'
// chord, so the curve passes every anchor smoothly.
std::vector<glm::vec3> AutoSegments(const std::vector<glm::vec3>& a, bool closed) {
    // The output is one starting anchor plus three points per segment, so four open anchors give
    // ten points.
    std::vector<glm::vec3> out;
    const size_t n = a.size();
    if (n < 2) return a;
    // Neighbours past the ends wrap round on a closed path, where index -1 of 4 is 3, and repeat
    // the end anchor on an open one.
    auto at = [&](long i) {
        if (closed) return a[(i % static_cast<long>(n) + n) % n];
        return a[std::clamp<long>(i, 0, static_cast<long>(n) - 1)];
    };
    const size_t segments = closed ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        long i = static_cast<long>(s);
        glm::vec3 p0 = at(i), p1 = at(i + 1);
        // Half the chord between the neighbours is the tangent, and a handle is a third of that,
        // hence the sixth.
        glm::vec3 t0 = (at(i + 1) - at(i - 1)) / 6.0f;
        glm::vec3 t1 = (at(i + 2) - at(i)) / 6.0f;
        // An open end has no outer neighbour, and the clamped chord would give a handle half as
        // long, so a third of the segment itself is used.
        if (!closed && s == 0) t0 = (p1 - p0) / 3.0f;
        if (!closed && s == segments - 1) t1 = (p1 - p0) / 3.0f;
        if (s == 0) out.push_back(p0);
        out.push_back(p0 + t0);
        out.push_back(p1 - t1);
        out.push_back(p1);
    }
    return out;
}

}  // namespace

void BezierPath::Build() {
    glm::mat4 m = local ? transform()->localToWorldMatrix() : glm::mat4(1.0f);
    // Only the matrix is compared, so edits to points, mode or resolution go unnoticed until
    // MarkDirty is called.
    if (!dirty_ && m == builtWith_) return;
    dirty_ = false;
    builtWith_ = m;
    vertices_.clear();
    cumulative_.clear();
    std::vector<glm::vec3> ctrl;
    if (controlMode == BezierControlMode::Automatic) {
        ctrl = AutoSegments(points, isClosed);
    } else {
        ctrl = points;
        // A closed list may leave out its last anchor: six points gain a copy of the first and
        // become two segments, while seven are already complete.
        if (isClosed && ctrl.size() >= 3 && (ctrl.size() - 1) % 3 != 0)
            ctrl.push_back(ctrl.front());
    }
    auto world = [&](const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); };
    if (ctrl.size() == 1) vertices_.push_back(world(ctrl[0]));
    const float step = std::max(0.001f, resolution);
    // Segments share an anchor, so the step is three; trailing points that don't complete a
    // segment are ignored.
    for (size_t s = 0; s + 3 < ctrl.size(); s += 3) {
        glm::vec3 a = world(ctrl[s]), b = world(ctrl[s + 1]), c = world(ctrl[s + 2]),
                  d = world(ctrl[s + 3]);
        float rough = glm::length(b - a) + glm::length(c - b) + glm::length(d - c);
        // The control polygon is never shorter than the curve, so it bounds the sample count: 1
        // metre at a step of 0.25 gives 8 samples. Short segments still get 4.
        int n = std::max(4, static_cast<int>(std::ceil(rough / step)) * 2);
        if (vertices_.empty()) vertices_.push_back(a);
        for (int k = 1; k <= n; ++k)
            vertices_.push_back(Cubic(a, b, c, d, static_cast<float>(k) / n));
    }
    // Stays parallel to vertices_, starts at 0 and never decreases, as the binary search in Locate
    // requires.
    float total = 0.0f;
    for (size_t i = 0; i < vertices_.size(); ++i) {
        if (i > 0) total += glm::length(vertices_[i] - vertices_[i - 1]);
        cumulative_.push_back(total);
    }
}

float BezierPath::length() {
    Build();
    return cumulative_.empty() ? 0.0f : cumulative_.back();
}

const std::vector<glm::vec3>& BezierPath::vertices() {
    Build();
    return vertices_;
}

// Reads the cached length, so Build must have run. On a path of 10, a distance of 13 becomes 3 for
// Loop, 7 for Reverse and 10 for Stop; -3 becomes 7, 3 and 0.
float BezierPath::Wrap(float d, EndOfPathInstruction end) const {
    float len = cumulative_.empty() ? 0.0f : cumulative_.back();
    if (len <= 0.0f) return 0.0f;
    switch (end) {
        case EndOfPathInstruction::Loop: {
            float r = std::fmod(d, len);
            return r < 0.0f ? r + len : r;
        }
        case EndOfPathInstruction::Reverse: {
            // There and back: a period of twice the length.
            float r = std::fmod(d, 2.0f * len);
            if (r < 0.0f) r += 2.0f * len;
            return r <= len ? r : 2.0f * len - r;
        }
        case EndOfPathInstruction::Stop:
            return std::clamp(d, 0.0f, len);
    }
    return d;
}

// Needs at least two vertices, which callers check. A distance equal to the full length finds no
// greater entry, so the clamp picks the last segment with a fraction of 1.
void BezierPath::Locate(float d, size_t& i, float& f) {
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    size_t hi = static_cast<size_t>(it - cumulative_.begin());
    hi = std::clamp<size_t>(hi, 1, cumulative_.size() - 1);
    i = hi - 1;
    float span = cumulative_[hi] - cumulative_[i];
    f = span > 0.0f ? std::clamp((d - cumulative_[i]) / span, 0.0f, 1.0f) : 0.0f;
}

glm::vec3 BezierPath::GetPointAtDistance(float distance, EndOfPathInstruction end) {
    Build();
    if (vertices_.empty()) return transform()->position();
    if (vertices_.size() == 1) return vertices_[0];
    size_t i;
    float f;
    Locate(Wrap(distance, end), i, f);
    return glm::mix(vertices_[i], vertices_[i + 1], f);
}

glm::vec3 BezierPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) {
    Build();
    if (vertices_.size() < 2) return transform()->forward();
    float len = cumulative_.back();
    float d = Wrap(distance, end);
    size_t i;
    float f;
    Locate(d, i, f);
    glm::vec3 dir = vertices_[i + 1] - vertices_[i];
    // On the way back of a reversing path the object faces where it goes.
    if (end == EndOfPathInstruction::Reverse && len > 0.0f) {
        // Repeats the folding in Wrap, whose result no longer tells which way the path is being
        // travelled.
        float r = std::fmod(distance, 2.0f * len);
        if (r < 0.0f) r += 2.0f * len;
        if (r > len) dir = -dir;
    }
    // Coincident samples have no direction to normalise, so the object's own forward stands in.
    float l = glm::length(dir);
    return l > 0.0f ? dir / l : transform()->forward();
}

glm::quat BezierPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) {
    return math::LookRotation(GetDirectionAtDistance(distance, end), {0.0f, 1.0f, 0.0f});
}

// With Loop, t = 1 wraps round to the start; Stop gives the end point.
glm::vec3 BezierPath::GetPointAtTime(float t, EndOfPathInstruction end) {
    return GetPointAtDistance(t * length(), end);
}

glm::vec3 BezierPath::GetClosestPointOnPath(const glm::vec3& p) {
    Build();
    if (vertices_.empty()) return transform()->position();
    glm::vec3 best = vertices_[0];
    float bestD = glm::length(p - best);
    for (size_t i = 0; i + 1 < vertices_.size(); ++i) {
        glm::vec3 a = vertices_[i], ab = vertices_[i + 1] - a;
        float den = glm::dot(ab, ab);
        // Projects p onto the segment and clamps to its ends; a zero-length segment uses its
        // start.
        float t = den > 0.0f ? std::clamp(glm::dot(p - a, ab) / den, 0.0f, 1.0f) : 0.0f;
        glm::vec3 q = a + ab * t;
        if (float d = glm::length(p - q); d < bestD) bestD = d, best = q;
    }
    return best;
}

ENGINE_REFLECT(BezierPath, Behaviour) {
    r.field("points", &BezierPath::points)
        .field("controlMode", &BezierPath::controlMode)
        .field("isClosed", &BezierPath::isClosed)
        .field("local", &BezierPath::local)
        .field("resolution", &BezierPath::resolution);
}

}  // namespace engine
