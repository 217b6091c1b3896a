/*
 * Turns the measurements and colours of a VehicleDef into meshes and registers them under names
 * built from the vehicle's name. The body grows in steps on one MeshBuilder: lower body, cabin
 * with glass, roof panel, then the parts of its style. The cabin's corners are settled before the
 * last three steps, because all of them place geometry by it. Lamps are separate meshes in the
 * same car coordinates (ground at y 0, nose at +z, left at -x), so they fit the body without an
 * offset. The helpers share the builder's current colour and transform, so each sets its own
 * colour and restores any transform it changes.
 */
#include "vehicle/VehicleModel.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshLibrary.h"

namespace vehicle {

using engine::MeshBuilder;
using glm::vec3;
using glm::vec4;

namespace {

// Alpha stays at 1 because a pane lies over a painted cabin wall, with no interior behind it to
// show.
const vec4 kGlass{0.16f, 0.22f, 0.3f, 1.0f};
const vec4 kDark{0.1f, 0.1f, 0.11f, 1.0f};
const vec4 kChrome{0.75f, 0.76f, 0.78f, 1.0f};

void Box(MeshBuilder& b, const vec4& color, vec3 min, vec3 max) {
    b.SetColor(color);
    b.AddBox(min, max);
}

// BevelBox takes only a size, so the builder's transform moves the result to the middle of min and
// max. Multiplying onto the kept transform preserves a placement set by the caller, and putting it
// back stops later parts from shifting too.
void Bevel(MeshBuilder& b, const vec4& color, vec3 min, vec3 max, float bevel) {
    b.SetColor(color);
    glm::mat4 keep = b.Transform();
    b.SetTransform(keep * glm::translate(glm::mat4(1.0f), (min + max) * 0.5f));
    b.Append(engine::MeshFactory::BevelBox(max - min, bevel));
    b.SetTransform(keep);
}

// A quad a hair outside face a-b-c-d, shrunk toward its middle: a window in its frame.
void Pane(MeshBuilder& b, vec3 a, vec3 bb, vec3 c, vec3 d, vec3 inside, float shrink) {
    vec3 mid = (a + bb + c + d) * 0.25f;
    // Two edges from corner a give the plane's normal, so a, bb and d must not lie on one line;
    // normalising a zero vector would give no usable direction.
    vec3 n = glm::normalize(glm::cross(bb - a, d - a));
    // The cross product's sign depends on the corner order. Comparing it with the direction from
    // the inside point makes n face outward for either winding.
    if (glm::dot(n, mid - inside) < 0.0f) n = -n;
    // Scales each corner about the middle, then lifts it 12 mm off the wall so the two surfaces do
    // not coincide and flicker. With shrink 0.1 a corner 1 m from the middle ends up 0.9 m from
    // it, leaving a painted frame.
    auto in = [&](vec3 p) { return mid + (p - mid) * (1.0f - shrink) + n * 0.012f; };
    b.SetColor(kGlass);
    b.AddQuadOutward(in(a), in(bb), in(c), in(d), inside);
}

// The cabin: a solid between a lower and an upper rectangle (z from rear to front, half widths),
// painted, with glass set into its four sides and a roof panel on top.
struct Cabin {
    // Suffix 0 is the lower rectangle and 1 the upper; zr is the rear edge, zf the front edge and
    // hw the half width.
    float y0, zr0, zf0, hw0;
    float y1, zr1, zf1, hw1;
};

void AddCabin(MeshBuilder& b, const Cabin& c, const vec4& paint, bool sideGlass = true,
              bool rearGlass = true) {
    // Corners 0 to 3 run round the lower rectangle from rear left through rear right and front
    // right to front left; 4 to 7 repeat that order above them. The index lists below depend on
    // it.
    std::array<vec3, 8> p = {vec3{-c.hw0, c.y0, c.zr0}, vec3{c.hw0, c.y0, c.zr0},
                             vec3{c.hw0, c.y0, c.zf0},  vec3{-c.hw0, c.y0, c.zf0},
                             vec3{-c.hw1, c.y1, c.zr1}, vec3{c.hw1, c.y1, c.zr1},
                             vec3{c.hw1, c.y1, c.zf1},  vec3{-c.hw1, c.y1, c.zf1}};
    vec3 inside{0.0f, (c.y0 + c.y1) * 0.5f, (c.zr0 + c.zf0 + c.zr1 + c.zf1) * 0.25f};
    b.SetColor(paint);
    b.AddQuadOutward(p[0], p[1], p[2], p[3], inside);  // floor
    b.AddQuadOutward(p[4], p[5], p[6], p[7], inside);  // roof
    b.AddQuadOutward(p[3], p[2], p[6], p[7], inside);  // windscreen
    b.AddQuadOutward(p[1], p[0], p[4], p[5], inside);  // rear
    b.AddQuadOutward(p[0], p[3], p[7], p[4], inside);  // left
    b.AddQuadOutward(p[2], p[1], p[5], p[6], inside);  // right
    Pane(b, p[3], p[2], p[6], p[7], inside, 0.1f);
    if (rearGlass) Pane(b, p[1], p[0], p[4], p[5], inside, 0.14f);
    if (sideGlass) {
        Pane(b, p[0], p[3], p[7], p[4], inside, 0.12f);
        Pane(b, p[2], p[1], p[5], p[6], inside, 0.12f);
    }
}

// Shared parts: the lower body, bumpers, sills and wheel arches.
void LowerBody(MeshBuilder& b, const VehicleDef& s) {
    float hl = s.length * 0.5f, hw = s.width * 0.5f;
    // The body stops 6 cm short of each end, so the bumpers form the outermost 6 cm and overlap it
    // for the remaining 12 cm of their depth.
    Bevel(b, s.paint, {-hw, s.clearance + 0.08f, -hl + 0.06f}, {hw, s.beltline, hl - 0.06f}, 0.08f);
    // Bumpers and sills.
    float bumperTop = s.clearance + 0.3f;
    Bevel(b, s.trim, {-hw + 0.02f, s.clearance, hl - 0.18f}, {hw - 0.02f, bumperTop, hl}, 0.05f);
    Bevel(b, s.trim, {-hw + 0.02f, s.clearance, -hl}, {hw - 0.02f, bumperTop, -hl + 0.18f}, 0.05f);
    // The sill fills the gap between the wheels: with a wheelbase of 2.6 and a radius of 0.32 it
    // runs from z -0.98 to 0.98. The wheelbase must exceed two radii or its ends would cross.
    Box(b, s.trim, {-hw - 0.01f, s.clearance + 0.06f, -s.wheelbase * 0.5f + s.wheelRadius},
        {hw + 0.01f, s.clearance + 0.16f, s.wheelbase * 0.5f - s.wheelRadius});
    // Dark arches over each wheel, so the tyres sit in the body.
    for (float z : {s.wheelbase * 0.5f, -s.wheelbase * 0.5f})
        for (float side : {-1.0f, 1.0f}) {
            // x0 is the outer face and x1 the inner one. On the right, with hw 0.9, they are 0.912
            // and 0.6, on the left -0.912 and -0.6, so min and max below put them in ascending
            // order for both sides.
            float x0 = side * (hw + 0.012f), x1 = side * (hw - 0.3f);
            Box(b, kDark, {std::min(x0, x1), s.clearance + 0.05f, z - s.wheelRadius * 1.15f},
                {std::max(x0, x1), s.wheelRadius * 2.0f + 0.06f, z + s.wheelRadius * 1.15f});
        }
    // Grille.
    Box(b, kDark, {-hw * 0.55f, bumperTop, hl - 0.05f},
        {hw * 0.55f, s.beltline - 0.08f, hl + 0.005f});
}

// The glass feet come from the boot and bonnet lengths, and the roof edges lean in from there by
// the rakes. The default measurements give a foot from z -1.25 to 1.05 and a roof from -0.8 to
// 0.5. Boot, bonnet and rakes together must stay below the length, or the roof's rear edge would
// pass its front edge.
Cabin StandardCabin(const VehicleDef& s) {
    float hl = s.length * 0.5f, hw = s.width * 0.5f;
    float zr0 = -hl + s.trunk, zf0 = hl - s.hood;
    return Cabin{s.beltline,        zr0,       zf0, hw - 0.04f, s.roof, zr0 + s.rearRake,
                 zf0 - s.frontRake, hw - 0.16f};
}

// Takes the cabin as finally shaped, not the standard one, so roof parts and the pickup's bed
// follow any change made in Body().
void Extras(MeshBuilder& b, const VehicleDef& s, const Cabin& c) {
    float hl = s.length * 0.5f, hw = s.width * 0.5f;
    switch (s.style) {
        case BodyStyle::Taxi: {
            // Roof sign and a chequered band.
            float zm = (c.zr1 + c.zf1) * 0.5f;
            Bevel(b, s.accent, {-0.3f, s.roof, zm - 0.14f}, {0.3f, s.roof + 0.2f, zm + 0.14f},
                  0.03f);
            // Ten boxes of 0.14 hl each cover -0.7 hl to 0.7 hl without gaps. Each spans the full
            // width and stands 15 mm out, so one box shows on both flanks.
            for (int i = 0; i < 10; ++i) {
                float z0 = -hl * 0.7f + i * (hl * 1.4f / 10.0f);
                vec4 col = (i % 2) ? s.trim : vec4(0.95f, 0.95f, 0.95f, 1.0f);
                Box(b, col, {-hw - 0.015f, s.beltline - 0.16f, z0},
                    {hw + 0.015f, s.beltline - 0.08f, z0 + hl * 0.14f});
            }
            break;
        }
        case BodyStyle::Police: {
            float zm = (c.zr1 + c.zf1) * 0.5f;
            Box(b, s.trim, {-0.55f, s.roof, zm - 0.12f}, {0.55f, s.roof + 0.05f, zm + 0.12f});
            // Blue sits on the left and red on the right, with 8 cm between them, both resting on
            // the 5 cm base.
            Bevel(b, {0.1f, 0.25f, 1.0f, 1.0f}, {-0.52f, s.roof + 0.05f, zm - 0.1f},
                  {-0.04f, s.roof + 0.16f, zm + 0.1f}, 0.03f);
            Bevel(b, {1.0f, 0.1f, 0.1f, 1.0f}, {0.04f, s.roof + 0.05f, zm - 0.1f},
                  {0.52f, s.roof + 0.16f, zm + 0.1f}, 0.03f);
            // Door band in the second colour.
            Box(b, s.accent, {-hw - 0.015f, s.clearance + 0.3f, -hl * 0.55f},
                {hw + 0.015f, s.beltline - 0.1f, hl * 0.45f});
            break;
        }
        case BodyStyle::Sports: {
            // Rear wing on two posts.
            float z = -hl + 0.2f;
            Box(b, s.trim, {-0.45f, s.beltline, z - 0.04f},
                {-0.38f, s.beltline + 0.18f, z + 0.04f});
            Box(b, s.trim, {0.38f, s.beltline, z - 0.04f}, {0.45f, s.beltline + 0.18f, z + 0.04f});
            // The wing's underside is at the height of the post tops, so both offsets of 0.18 must
            // change together.
            Bevel(b, s.trim, {-hw + 0.05f, s.beltline + 0.18f, z - 0.16f},
                  {hw - 0.05f, s.beltline + 0.24f, z + 0.12f}, 0.02f);
            break;
        }
        case BodyStyle::Muscle: {
            // Twin stripes nose to tail and a bonnet scoop.
            for (float x : {-0.22f, 0.1f})
                Box(b, s.accent, {x, s.beltline, -hl + 0.06f},
                    {x + 0.12f, s.beltline + 0.008f, hl - 0.06f});
            for (float x : {-0.22f, 0.1f})
                Box(b, s.accent, {x, s.roof, c.zr1}, {x + 0.12f, s.roof + 0.008f, c.zf1});
            // The scoop is placed from the windscreen foot, starting 0.2 m ahead of it, so it
            // moves with the bonnet length.
            Bevel(b, s.trim, {-0.3f, s.beltline, hl - s.hood + 0.2f},
                  {0.3f, s.beltline + 0.12f, hl - s.hood + 0.75f}, 0.04f);
            break;
        }
        case BodyStyle::Suv: {
            for (float x : {-hw + 0.2f, hw - 0.26f})
                Box(b, kChrome, {x, s.roof, c.zr1 + 0.1f},
                    {x + 0.06f, s.roof + 0.07f, c.zf1 - 0.1f});
            break;
        }
        case BodyStyle::Jeep: {
            // Spare wheel on the tailgate and a bull bar.
            glm::mat4 keep = b.Transform();
            // The rightmost matrix acts first: the wheel turns about its own centre, bringing its
            // x axis along z, and is then moved behind the tail. Swapping the two would swing it
            // round the car's origin.
            b.SetTransform(
                keep * glm::translate(glm::mat4(1.0f), {0.0f, s.beltline * 0.75f, -hl - 0.12f}) *
                glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0.0f, 1.0f, 0.0f}));
            b.SetColor(vec4(1.0f));
            b.Append(engine::MeshFactory::Wheel(s.wheelRadius * 0.9f, 0.2f, 12));
            b.SetTransform(keep);
            Box(b, kDark, {-hw * 0.7f, s.clearance + 0.2f, hl},
                {hw * 0.7f, s.clearance + 0.28f, hl + 0.12f});
            Box(b, kDark, {-hw * 0.5f, s.clearance + 0.2f, hl + 0.06f},
                {-hw * 0.42f, s.beltline, hl + 0.12f});
            Box(b, kDark, {hw * 0.42f, s.clearance + 0.2f, hl + 0.06f},
                {hw * 0.5f, s.beltline, hl + 0.12f});
            break;
        }
        case BodyStyle::Pickup: {
            // The open bed behind the cab: floor and three walls.
            float z0 = -hl + 0.05f, z1 = c.zr0 - 0.05f;
            // The floor ends 1 cm above the beltline so that it covers the painted top of the
            // lower body.
            Box(b, kDark, {-hw + 0.08f, s.beltline - 0.02f, z0},
                {hw - 0.08f, s.beltline + 0.01f, z1});
            Box(b, s.paint, {-hw, s.beltline, z0}, {-hw + 0.08f, s.beltline + 0.32f, z1});
            Box(b, s.paint, {hw - 0.08f, s.beltline, z0}, {hw, s.beltline + 0.32f, z1});
            Box(b, s.paint, {-hw, s.beltline, z0 - 0.05f}, {hw, s.beltline + 0.32f, z0 + 0.05f});
            break;
        }
        case BodyStyle::Minibus: {
            // A light roof and a stripe under the windows.
            Box(b, s.accent, {-hw - 0.015f, s.beltline - 0.12f, -hl + 0.2f},
                {hw + 0.015f, s.beltline - 0.04f, hl - 0.2f});
            break;
        }
        default:
            break;
    }
}

}  // namespace

engine::Mesh VehicleModel::Body(const VehicleDef& s) {
    MeshBuilder b;
    LowerBody(b, s);
    Cabin c = StandardCabin(s);
    // Must happen before AddCabin and Extras, which both read these edges. At a length of 5 m the
    // cab's rear foot moves to z -0.25, and a lean of 8 cm makes its back nearly upright.
    if (s.style == BodyStyle::Pickup) {
        // A short cab over the front half leaves room for the bed.
        float hl = s.length * 0.5f;
        c.zr0 = -hl + s.length * 0.45f;
        c.zr1 = c.zr0 + 0.08f;
    }
    bool sideGlass = true;
    AddCabin(b, c, s.style == BodyStyle::Jeep ? s.trim : s.paint, sideGlass, true);
    if (s.style != BodyStyle::Jeep && s.style != BodyStyle::Pickup && s.style != BodyStyle::Van) {
        // Roof panel slightly proud of the cabin top, in the trim colour on two-tone cars.
        vec4 roof =
            (s.style == BodyStyle::Minibus || s.style == BodyStyle::Police) ? s.accent : s.paint;
        Box(b, roof, {-c.hw1 + 0.04f, s.roof, c.zr1 + 0.05f},
            {c.hw1 - 0.04f, s.roof + 0.03f, c.zf1 - 0.05f});
    }
    Extras(b, s, c);
    return b.Build();
}

engine::Mesh VehicleModel::Lamps(const VehicleDef& s, Lamp which) {
    MeshBuilder b;
    b.SetColor(vec4(1.0f));  // the material gives the colour
    float hl = s.length * 0.5f, hw = s.width * 0.5f;
    // The second term wins on ordinary bodies: 0.75 against 0.56 with the defaults. The first
    // keeps lamps on a low beltline from sinking behind the bumper, whose top is at clearance +
    // 0.3.
    float y = std::max(s.clearance + 0.36f, s.beltline - 0.2f);
    switch (which) {
        case Lamp::Head:
            for (float side : {-1.0f, 1.0f}) {
                float x = side * (hw - 0.3f);
                b.AddBox({x - 0.17f, y - 0.06f, hl - 0.04f}, {x + 0.17f, y + 0.08f, hl + 0.02f});
            }
            break;
        case Lamp::Brake:
            for (float side : {-1.0f, 1.0f}) {
                float x = side * (hw - 0.22f);
                b.AddBox({x - 0.16f, y - 0.05f, -hl - 0.02f}, {x + 0.16f, y + 0.09f, -hl + 0.04f});
            }
            // A high-level lamp under the rear window.
            b.AddBox({-0.25f, s.roof - 0.06f, -hl + s.trunk + s.rearRake * 0.9f - 0.02f},
                     {0.25f, s.roof - 0.02f, -hl + s.trunk + s.rearRake * 0.9f + 0.02f});
            break;
        case Lamp::Reverse:
            for (float side : {-1.0f, 1.0f}) {
                // Sits just inboard of the brake lamp: with hw 0.9 this one spans 0.34 to 0.50 and
                // the brake lamp 0.52 to 0.84.
                float x = side * (hw - 0.48f);
                b.AddBox({x - 0.08f, y - 0.05f, -hl - 0.02f}, {x + 0.08f, y + 0.05f, -hl + 0.04f});
            }
            break;
        case Lamp::IndicatorLeft:
        case Lamp::IndicatorRight: {
            // Both indicators share this code, and front, rear and wing lamps form one mesh, so a
            // side lights as a whole.
            float side = which == Lamp::IndicatorLeft ? -1.0f : 1.0f;
            float x = side * (hw - 0.06f);
            b.AddBox({x - 0.07f, y - 0.04f, hl - 0.04f}, {x + 0.07f, y + 0.04f, hl + 0.025f});
            // Starts 1 cm above the top of the brake lamp, which it would otherwise overlap.
            b.AddBox({x - 0.07f, y + 0.1f, -hl - 0.025f}, {x + 0.07f, y + 0.16f, -hl + 0.04f});
            // Repeater on the wing.
            b.AddBox(
                {side * (hw + 0.005f) - 0.015f, s.beltline - 0.12f, hl - s.hood * 0.6f},
                {side * (hw + 0.005f) + 0.015f, s.beltline - 0.08f, hl - s.hood * 0.6f + 0.1f});
            break;
        }
    }
    return b.Build();
}

std::string VehicleModel::LampMesh(const VehicleDef& s, Lamp which) {
    static const char* names[] = {"head", "brake", "reverse", "indicator_left", "indicator_right"};
    // The enum value is the index, so names must keep the order of Lamp: IndicatorLeft is 3 and
    // gives "vehicles/Taxi/indicator_left" for a Taxi. A new lamp needs an entry there and in the
    // list in Register().
    return "vehicles/" + s.name + "/" + names[static_cast<int>(which)];
}

// Keys come from the same functions that callers use to look meshes up, so both sides agree. They
// contain only the vehicle's name, so two vehicles of one name would claim the same keys.
void VehicleModel::Register(const VehicleDef& s) {
    engine::MeshLibrary::Register(BodyMesh(s), Body(s));
    for (Lamp l :
         {Lamp::Head, Lamp::Brake, Lamp::Reverse, Lamp::IndicatorLeft, Lamp::IndicatorRight})
        engine::MeshLibrary::Register(LampMesh(s, l), Lamps(s, l));
    // One wheel mesh serves the whole vehicle; it is not part of the body mesh, so wheels can move
    // on their own.
    engine::MeshLibrary::Register(WheelMesh(s),
                                  engine::MeshFactory::Wheel(s.wheelRadius, s.wheelWidth, 16));
}

}  // namespace vehicle
