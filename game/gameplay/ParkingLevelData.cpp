/*
 * Reads a parking level's JSON into typed fields and describes its props as a scene node tree.
 * Load and the two-argument Parse both end in the Parse that takes LevelData, which checks values,
 * expands cone lines and works out the intro flight. It also keeps the raw document, because
 * ToNode takes the bay and cones from the fields but cars, kerbs, barriers and ramps from that
 * document. The helpers at the top each return one node, and ToNode gathers them under a single
 * root.
 */
#include "game/gameplay/ParkingLevelData.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/LevelData.h"
#include "engine/scene/SceneLoader.h"

namespace game {

using engine::Value;

namespace {

// Multiply by it to turn radians into degrees, divide to go back. Node rotations are written in
// degrees, while the trigonometry works in radians.
constexpr float kDeg = 180.0f / 3.14159265f;

Value Pos(float x, float y, float z) { return Value::array({x, y, z}); }

// `at` is the centre of the box, not its foot. The size goes into the node's scale, so the
// collider stays a unit cube; giving it the real size as well would apply the size twice.
Value Box(const std::string& name, glm::vec3 at, glm::vec3 size, float yaw, const char* color,
          bool solid, float pitch = 0.0f) {
    Value n = {{"name", name},
               {"position", Pos(at.x, at.y, at.z)},
               {"rotation", Pos(pitch, yaw, 0)},
               {"scale", Pos(size.x, size.y, size.z)}};
    n["components"] = Value::array({{{"type", "MeshRenderer"}, {"mesh", "box"}, {"color", color}}});
    if (solid) n["components"].push_back({{"type", "BoxCollider"}, {"size", Pos(1, 1, 1)}});
    return n;
}

// A straight run from `a` to `b` (level-local x, z) as one box of the given cross-section.
Value Run(const std::string& name, glm::vec2 a, glm::vec2 b, float width, float height,
          const char* color, bool solid) {
    // The box's length runs along its z axis, so the yaw is atan2(x, z), with z held in the vec2's
    // y. From (0, 0) to (3, 4) the box is 5 long, centred on (1.5, 2) and turned about 36.9
    // degrees. Half the height as the centre's y rests it on the ground.
    glm::vec2 d = b - a;
    glm::vec2 mid = (a + b) * 0.5f;
    float yaw = std::atan2(d.x, d.y) * kDeg;
    return Box(name, {mid.x, height * 0.5f, mid.y}, {width, height, glm::length(d)}, yaw, color,
               solid);
}

// `effects` sets only isScaleUp: cones pass true, parked cars and barriers pass false.
Value Obstacle(bool effects) {
    return {{"type", "CollisionDetectionUpdate"},
            {"scaleUpTime", 0.25},
            {"shakeTime", 0.4},
            {"isScaleUp", effects},
            {"sizeIncrement", 0.35}};
}

// The shared cone template with the hit counter the parking levels add to it.
Value Cone(const std::string& name, glm::vec2 at) {
    return {{"name", name},
            {"prefab", "props/Cone"},
            {"position", Pos(at.x, 0, at.y)},
            {"components", Value::array({Obstacle(true)})}};
}

// The painted bay: a tinted floor, the two side lines and the end line, and the trigger that
// completes the level. The trigger is the middle of the bay, so the car has to be well in.
Value Bay(const ParkingLevelData& l, bool basic, bool guideLine) {
    // The bay's own frame has its width along x and its length along z, with the mouth at -z and
    // the end line at +z.
    float w = l.baySize.x, len = l.baySize.y;
    Value bay = {
        {"name", "Bay"}, {"position", Pos(l.bay.x, 0, l.bay.y)}, {"rotation", Pos(0, l.bayYaw, 0)}};
    Value trigger = {{"type", "DestinationTrigger"},
                     {"isBasicParking", basic},
                     {"winSfx", "success"},
                     {"winParticlesEffect", Value::array({"./Confetti"})},
                     {"sizeIncrement", 0.06},
                     {"scaleUpTime", 0.6},
                     {"delay", 0.3}};
    if (guideLine) {
        // These paths, like "./Confetti" above, name children added further down, so a child and
        // its path must be renamed together.
        trigger["points"] = Value::array({"./Guide0", "./Guide1", "./Guide2"});
        trigger["Line"] = "./Guide0/Line";
    }
    // The trigger is 1.6 m narrower and 2.6 m shorter than the bay, but at least 0.6 m each way.
    // The default 3.0 by 5.6 bay gets 1.4 by 3.0; the smallest allowed, 2 by 4, gets 0.6 by 1.4. A
    // centre at 0.6 with height 1.2 puts its underside on the ground.
    bay["components"] =
        Value::array({{{"type", "BoxCollider"},
                       {"isTrigger", true},
                       {"center", Pos(0, 0.6f, 0)},
                       {"size", Pos(std::max(0.6f, w - 1.6f), 1.2f, std::max(0.6f, len - 2.6f))}},
                      trigger,
                      {{"type", "AudioSource"}, {"playOnAwake", false}}});
    Value kids = Value::array();
    kids.push_back(Box("Floor", {0, 0.008f, 0}, {w, 0.01f, len}, 0, "#2E8B57FF", false));
    kids.push_back(
        Box("LineLeft", {-w * 0.5f, 0.014f, 0}, {0.14f, 0.01f, len}, 0, "#FFFFFFFF", false));
    kids.push_back(
        Box("LineRight", {w * 0.5f, 0.014f, 0}, {0.14f, 0.01f, len}, 0, "#FFFFFFFF", false));
    // The extra 0.14 closes the corners: the side lines are centred on the bay's edges, so their
    // outer sides are w + 0.14 apart.
    kids.push_back(
        Box("LineEnd", {0, 0.014f, len * 0.5f}, {w + 0.14f, 0.01f, 0.14f}, 0, "#FFFFFFFF", false));
    kids.push_back(
        Box("Mark", {0, 0.016f, 0}, {w * 0.35f, 0.01f, w * 0.35f}, 45, "#FCA311FF", false));
    kids.push_back({{"name", "Confetti"},
                    {"position", Pos(0, 0.5f, 0)},
                    {"components", Value::array({{{"type", "ParticleSystem"},
                                                  {"playOnAwake", false},
                                                  {"loop", false},
                                                  {"rateOverTime", 0},
                                                  {"startLifetime", 1.2},
                                                  {"startSpeed", 6},
                                                  {"startSize", 0.15},
                                                  {"startColor", "#FCA311FF"},
                                                  {"endColor", "#2EC4B600"},
                                                  {"gravityModifier", 0.6},
                                                  {"coneAngle", 35}}})}});
    if (guideLine) {
        // Guide0 stands in for the car (the bay puts the car there); Guide1 is the bay mouth,
        // Guide2 its middle, both just above the paint.
        kids.push_back(
            {{"name", "Guide0"},
             {"children",
              Value::array({{{"name", "Line"},
                             {"active", false},
                             {"components", Value::array({{{"type", "lr_LineController"}},
                                                          {{"type", "LineRenderer"},
                                                           {"startWidth", 0.25},
                                                           {"endWidth", 0.25},
                                                           {"startColor", "#FCA311C0"},
                                                           {"endColor", "#FCA311C0"}}})}}})}});
        // Two metres outside the open end: a 5.6 m bay puts it at z = -4.8.
        kids.push_back({{"name", "Guide1"}, {"position", Pos(0, 0.08f, -len * 0.5f - 2.0f)}});
        kids.push_back({{"name", "Guide2"}, {"position", Pos(0, 0.08f, 0)}});
    }
    bay["children"] = kids;
    return bay;
}

}  // namespace

// The keys start, bay and route are read unconditionally; the others have a default or are skipped
// when absent. Angles stay in degrees, as in the file.
ParkingLevelData ParkingLevelData::Parse(const engine::LevelData& d) {
    if (!d.raw().is_object()) d.Fail("a level object");
    ParkingLevelData l;
    // ToNode reads the cars, kerbs, barriers and ramps from this copy.
    l.doc = d.raw();
    l.title = d.Text("title", "");
    engine::LevelData start = d["start"];
    l.start = start["at"].Vec2();
    l.startYaw = start.Float("yaw", 0.0f);
    engine::LevelData bay = d["bay"];
    l.bay = bay["at"].Vec2();
    l.bayYaw = bay.Float("yaw", 0.0f);
    // Without a size the bay keeps the member default of 3.0 by 5.6.
    if (bay.has("size")) {
        l.baySize = bay["size"].Vec2();
        if (l.baySize.x < 2.0f || l.baySize.y < 4.0f)
            bay["size"].Fail("a bay of at least [2, 4] metres");
    }

    if (d.has("cones"))
        for (const engine::LevelData& c : d["cones"].items()) l.cones.push_back(c.Vec2());
    if (d.has("coneLines"))
        for (const engine::LevelData& line : d["coneLines"].items()) {
            glm::vec2 a = line["from"].Vec2(), b = line["to"].Vec2();
            float step = line.Float("step", 1.5f);
            if (step < 0.4f)
                line["step"].Fail("at least 0.4 m (closer cones would stand inside each other)");
            // The step is a wish, not the exact spacing: the line is cut into the nearest whole
            // number of equal gaps so that both ends get a cone. Ten metres at 1.5 gives 6.67,
            // rounded to 7 gaps, so 8 cones about 1.43 m apart. The minimum of one gap keeps the
            // division below from dividing by zero on short lines.
            int n = std::max(1, static_cast<int>(std::round(glm::length(b - a) / step)));
            for (int i = 0; i <= n; ++i)
                l.cones.push_back(a + (b - a) * (static_cast<float>(i) / n));
        }
    for (const char* key : {"cars", "kerbs", "barriers", "ramps"}) {
        if (!d.has(key)) continue;
        for (const engine::LevelData& v : d[key].items()) {
            if (!v.raw().is_object()) v.Fail("an object");
            bool at = v.has("at"), run = v.has("from") && v.has("to");
            if (!at && !run) v.Fail("\"at\", or \"from\" and \"to\"");
            // The values read from here to the end of the loop are dropped. The reads are there to
            // report a badly typed value with its place in the file; ToNode fetches the raw
            // numbers again later.
            if (at) v["at"].Vec2();
            if (run) v["from"].Vec2(), v["to"].Vec2();
            v.Float("yaw", 0.0f);
            v.Float("height", 0.5f);
            if (v.has("size")) v["size"].Vec2();
            v.Text("model", "Sedan");
        }
    }

    // A string is a gear change and anything else must be a point, which keeps the default kind
    // Drive. So [0, 5], "R", [0, 12] becomes Drive, Reverse, Drive.
    for (const engine::LevelData& v : d["route"].items()) {
        RouteStep s;
        if (v.raw().is_string()) {
            std::string g = v.Text();
            if (g == "R")
                s.kind = RouteStep::Kind::Reverse;
            else if (g == "D")
                s.kind = RouteStep::Kind::Forward;
            else
                v.Fail("a gear change, \"R\" (reverse) or \"D\" (forward)");
        } else {
            s.to = v.Vec2();
        }
        l.route.push_back(s);
    }
    if (l.route.empty()) d["route"].Fail("the route a bot drives, at least one waypoint");

    // The intro flies from high over the bay down to the chase view behind the car.
    glm::vec2 fwd{std::sin(l.startYaw / kDeg), std::cos(l.startYaw / kDeg)};
    // Six metres back along the start heading. A start at (0, -14) with yaw 0 gives (0, -20), so
    // the flight ends at (0, 2.6, -20).
    glm::vec2 behind = l.start - fwd * 6.0f;
    // The 8 m offset is along the level's z axis whatever the bay's yaw: a bay at (0, 12) gives
    // (0, 16, 4).
    l.introFrom = {l.bay.x, 16.0f, l.bay.y - 8.0f};
    l.introTo = {behind.x, 2.6f, behind.y};
    // Each end can be overridden alone; the other keeps its computed value.
    if (d.has("intro")) {
        engine::LevelData intro = d["intro"];
        if (intro.has("from")) l.introFrom = intro["from"].Vec3();
        if (intro.has("to")) l.introTo = intro["to"].Vec3();
    }
    return l;
}

// The file name travels with the document so that errors can name their source.
ParkingLevelData ParkingLevelData::Parse(const Value& doc, const std::string& file) {
    return Parse(engine::LevelData(doc, file));
}

ParkingLevelData ParkingLevelData::Load(const std::string& path) {
    return Parse(engine::SceneLoader::ReadJsonFile(path), path);
}

// Only describes the props: no scene object is made here, and the level itself is left unchanged.
// Positions are level-local, since the root has no offset of its own.
Value ParkingLevelData::ToNode(bool basic, bool guideLine) const {
    Value root = {{"name", "Props"}};
    Value kids = Value::array();
    kids.push_back(Bay(*this, basic, guideLine));
    for (size_t i = 0; i < cones.size(); ++i)
        kids.push_back(Cone("Cone" + std::to_string(i), cones[i]));
    // A missing list reads as an empty array, so its loop below simply does not run.
    auto list = [&](const char* key) { return doc.contains(key) ? doc[key] : Value::array(); };
    // The counter restarts for each list, so names are numbered per kind: Parked0, Kerb0,
    // Barrier0.
    int i = 0;
    for (const Value& c : list("cars")) {
        glm::vec2 at{c["at"][0].get<float>(), c["at"][1].get<float>()};
        Value car = {{"name", "Parked" + std::to_string(i++)},
                     {"prefab", "vehicles/" + c.value("model", std::string("Sedan"))},
                     {"tag", "Obstacle"},
                     {"position", Pos(at.x, 0, at.y)},
                     {"rotation", Pos(0, c.value("yaw", 0.0f), 0)}};
        // Control and engine are both switched off, so the car only stands there as an obstacle.
        car["components"] = Value::array({{{"type", "CarController"},
                                           {"canControl", false},
                                           {"runEngineAtAwake", false},
                                           {"engineRunning", false}},
                                          Obstacle(false)});
        kids.push_back(car);
    }
    i = 0;
    // Kerbs are solid but, unlike the barriers below, carry no Obstacle component.
    for (const Value& k : list("kerbs")) {
        glm::vec2 a{k["from"][0].get<float>(), k["from"][1].get<float>()};
        glm::vec2 b{k["to"][0].get<float>(), k["to"][1].get<float>()};
        kids.push_back(Run("Kerb" + std::to_string(i++), a, b, 0.35f, 0.18f, "#D9D9D9FF", true));
    }
    i = 0;
    for (const Value& k : list("barriers")) {
        glm::vec2 a{k["from"][0].get<float>(), k["from"][1].get<float>()};
        glm::vec2 b{k["to"][0].get<float>(), k["to"][1].get<float>()};
        Value bar = Run("Barrier" + std::to_string(i++), a, b, 0.3f, 0.9f, "#E63946FF", true);
        // Appended to the array Box has already filled with the mesh and the collider, so those
        // two stay.
        bar["components"].push_back(Obstacle(false));
        kids.push_back(bar);
    }
    i = 0;
    for (const Value& r : list("ramps")) {
        glm::vec2 at{r["at"][0].get<float>(), r["at"][1].get<float>()};
        float yaw = r.value("yaw", 0.0f), h = r.value("height", 0.5f);
        glm::vec2 size{4.0f, 9.0f};
        if (r.contains("size")) size = {r["size"][0].get<float>(), r["size"][1].get<float>()};
        // Up, flat top, down: each a third of the length.
        float third = size.y / 3.0f, pitch = std::atan2(h, third) * kDeg;
        // The slab must be as long as the sloping surface, not its ground length. With the default
        // 9 m length and 0.5 m height, a third is 3 m, the pitch about 9.5 degrees and the slab
        // about 3.04 m.
        float slope = std::sqrt(third * third + h * h);
        Value ramp = {{"name", "Ramp" + std::to_string(i++)},
                      {"position", Pos(at.x, 0, at.y)},
                      {"rotation", Pos(0, yaw, 0)}};
        // A negative pitch lifts the +z end, so "Up" climbs toward the top and "Down" mirrors it.
        // Centres are lowered by 0.1, half the slab thickness, so that the driving surface, not
        // the slab's middle, reaches height h. The top's extra 0.05 m overlaps the seams.
        ramp["children"] = Value::array(
            {Box("Up", {0, h * 0.5f - 0.1f, -third}, {size.x, 0.2f, slope}, 0, "#C9A66BFF", true,
                 -pitch),
             Box("Top", {0, h - 0.1f, 0}, {size.x, 0.2f, third + 0.05f}, 0, "#B8945AFF", true),
             Box("Down", {0, h * 0.5f - 0.1f, third}, {size.x, 0.2f, slope}, 0, "#C9A66BFF", true,
                 pitch)});
        kids.push_back(ramp);
    }
    root["children"] = kids;
    return root;
}

}  // namespace game
