/*
 * Describes a whole level as one nested Value tree computed from a lot, without creating engine
 * objects itself. Small helpers return single nodes, and Build gathers them into ground, walls,
 * cars, exits, barrier, traffic and markers under one root. Parts refer to one another by path
 * strings, so a name given in one place has to match the path written in another. Columns grow
 * with x, while row 0 lies at the high z end, which is why side walls count rows backwards.
 */
#include "game/modes/escape/EscapeLevelBuilder.h"

#include "engine/physics/RigidbodyConstraints.h"

namespace game {

using engine::Value;

namespace {

constexpr float kCarY = 0.6f;     // car centres; bodies 1.2 m tall
constexpr float kRoadGap = 9.0f;  // from the lot's right edge to the road's near side

Value V3(float x, float y, float z) { return Value::array({x, y, z}); }

// Position is the box's centre. The collider keeps a size of 1 because the node's scale stretches
// it together with the mesh; giving it the real size here would apply the size twice.
Value Box(const std::string& name, glm::vec3 pos, glm::vec3 size, const std::string& color,
          bool solid) {
    Value comps = Value::array({{{"type", "MeshRenderer"}, {"mesh", "box"}, {"color", color}}});
    if (solid) comps.push_back({{"type", "BoxCollider"}, {"size", V3(1, 1, 1)}});
    return {{"name", name},
            {"position", V3(pos.x, pos.y, pos.z)},
            {"scale", V3(size.x, size.y, size.z)},
            {"components", comps}};
}

Value Mottle(const std::string& name, glm::vec3 pos, float sx, float sz, const std::string& color) {
    return {{"name", name},
            {"position", V3(pos.x, pos.y, pos.z)},
            {"scale", V3(sx, 1, sz)},
            {"components", Value::array({{{"type", "MeshRenderer"},
                                          {"mesh", "ground_mottle"},
                                          {"color", color},
                                          {"castShadows", false}}})}};
}

// Grass tufts on the verge round the lot, kept off the lot and its margin (where cars drive
// out), the exit road and the road, so every bay and way out stays clear. One object: its
// MeshScatter bakes the tufts into one mesh when the level is built.
Value Tufts(float W, float H, float zp, float roadX) {
    // Bounds go x first, then z, each as low and high. The zones and the keep-out areas below both
    // use this order.
    auto rect = [](float x0, float x1, float z0, float z1) {
        return Value::array({x0, x1, z0, z1});
    };
    // The keep-out areas are the lot widened by 4 on each side and a strip 7 wide along the exit
    // road. The zone itself stops 1.5 short of the road. The seed comes from the lot's size alone,
    // so two lots of equal size get the same seed.
    Value scatter = {{"type", "MeshScatter"},
                     {"mesh", "grass_tuft"},
                     {"zones", Value::array({rect(-26.0f, roadX - 1.5f, -24.0f, H + 24.0f)})},
                     {"keepOut", Value::array({rect(-4.0f, W + 4.0f, -4.0f, H + 4.0f),
                                               rect(W, roadX, zp - 3.5f, zp + 3.5f)})},
                     {"perSquareMetre", 1.0f / 9.0f},
                     {"width", Value::array({0.45f, 0.9f})},
                     {"tints", Value::array({"#4C7A3CFF", "#567F3CFF", "#3F6E33FF"})},
                     {"seed", static_cast<int>(W * 7 + H * 131)}};
    // The grass box is centred at -0.06 and 0.1 thick, so its top is at -0.01, and the tufts are
    // placed at that height.
    return {{"name", "Tufts"},
            {"position", V3(0, -0.01f, 0)},
            {"components",
             Value::array({{{"type", "MeshRenderer"}, {"castShadows", false}}, scatter})}};
}

// Colours repeat after twelve letters: 'A' takes entry 0, 'L' entry 11, and 'M' is entry 0 again.
// The letter must not come before 'A', or the index would be negative.
const char* CarColour(char letter) {
    static const char* palette[] = {"#2E86DEFF", "#F6B93BFF", "#38ADA9FF", "#8E44ADFF",
                                    "#F8F9FAFF", "#78E08FFF", "#6A89CCFF", "#E58E26FF",
                                    "#8D6E63FF", "#2D6A4FFF", "#60A3BCFF", "#FAD390FF"};
    return palette[(letter - 'A') % 12];
}

// A low-poly car, its length along local z (its forward), sitting on the ground.
Value CarBody(float length, const std::string& colour, bool player) {
    // Heights here are relative to the car's centre, which sits kCarY (0.6) above the ground, so y
    // -0.6 is ground level. Both lot cars and passing cars are placed at that height.
    Value kids = Value::array();
    kids.push_back(
        {{"name", "Shell"},
         {"position", V3(0, -0.15f, 0)},
         {"scale", V3(2.0f, 0.8f, length)},
         {"components", {{{"type", "MeshRenderer"}, {"mesh", "bevel_box"}, {"color", colour}}}}});
    // Half the car's length and shifted a tenth of it towards the tail, which leaves a longer
    // bonnet than boot and shows which way the car faces.
    kids.push_back({{"name", "Cabin"},
                    {"position", V3(0, 0.45f, -0.1f * length)},
                    {"scale", V3(1.7f, 0.55f, length * 0.5f)},
                    {"components",
                     {{{"type", "MeshRenderer"}, {"mesh", "bevel_box"}, {"color", "#1E272EFF"}}}}});
    // Each axle sits 1.0 in from its end of the car: a length of 4.6 puts them at z -1.3 and 1.3.
    // The quarter turn about z lays the cylinder on its side, so its y scale of 0.3 becomes the
    // tyre's width. Names run from WheelLB to WheelRF.
    for (int side : {-1, 1})
        for (int end : {-1, 1})
            kids.push_back(
                {{"name", std::string("Wheel") + (side < 0 ? "L" : "R") + (end < 0 ? "B" : "F")},
                 {"position", V3(side * 1.0f, -0.3f, end * (length * 0.5f - 1.0f))},
                 {"rotation", V3(0, 0, 90)},
                 {"scale", V3(0.7f, 0.3f, 0.7f)},
                 {"components",
                  {{{"type", "MeshRenderer"}, {"mesh", "cylinder"}, {"color", "#111111FF"}}}}});
    if (player) {
        // The lamps start inactive and reach 0.02 beyond the nose so they are not buried in the
        // shell. Build lists them by these exact names in the player's headLights, so a rename has
        // to be made in both places.
        for (int side : {-1, 1})
            kids.push_back({{"name", side < 0 ? "Headlight L" : "Headlight R"},
                            {"active", false},
                            {"position", V3(side * 0.6f, 0.0f, length * 0.5f + 0.02f)},
                            {"scale", V3(0.5f, 0.25f, 0.1f)},
                            {"components",
                             {{{"type", "MeshRenderer"},
                               {"mesh", "box"},
                               {"color", "#FFF7C2FF"},
                               {"emission", "#FFF7C2FF"}}}}});
        // Placed at the cabin's own z offset so that it sits centred on the roof, where it sets
        // the player's car apart when seen from above.
        kids.push_back({{"name", "Roof Mark"},
                        {"position", V3(0, 0.75f, -0.1f * length)},
                        {"scale", V3(0.9f, 0.05f, 0.9f)},
                        {"components",
                         {{{"type", "MeshRenderer"}, {"mesh", "box"}, {"color", "#FFFFFFFF"}}}}});
    }
    // The name Body is relied on by each lot car's `target` and by the level animator's list of
    // props.
    return {{"name", "Body"}, {"children", kids}};
}

// A path as explicit cubic segments through straight runs and rounded corners.
Value PathNode(const std::vector<glm::vec3>& points) {
    // Points are in the lot's own coordinates, not relative to the exit node that the path hangs
    // under; `local` is false for that reason.
    Value pts = Value::array();
    for (const auto& p : points) pts.push_back(V3(p.x, p.y, p.z));
    return {{"name", "Path"},
            {"components",
             {{{"type", "BezierPath"},
               {"points", pts},
               {"controlMode", "Segments"},
               {"local", false}}}}};
}

// Straight segment a -> b as anchor, handle, handle (the next anchor follows).
void Straight(std::vector<glm::vec3>& out, glm::vec3 a, glm::vec3 b) {
    // Handles at one and two thirds keep the cubic straight and its speed even. From z 0 to z 9
    // this writes 0, 3 and 6, and leaves the 9 to the caller.
    out.push_back(a);
    out.push_back(a + (b - a) / 3.0f);
    out.push_back(a + (b - a) * (2.0f / 3.0f));
}

}  // namespace

// Paths are built from this name, so letters must differ between cars and only one car may be the
// player; otherwise two nodes would share a path.
std::string EscapeLevelBuilder::CarName(const EscapeCar& car) {
    return car.player ? "Player Car" : std::string("Car ") + car.letter;
}

// Mirrors the tree that Build returns: the root, then its Cars group, then the car. The barrier's
// references and the level manager's lookup both go through here, so moving the cars to another
// group means changing this too.
std::string EscapeLevelBuilder::CarPath(const EscapeCar& car) {
    return std::string(kRoot) + "/Cars/" + CarName(car);
}

// Needs a lot that has a player's car, because that car is indexed straight away and its row fixes
// the exit road, the barrier and the player's path. The lot's low corner is at x 0, z 0, and W and
// H are its size in world units.
Value EscapeLevelBuilder::Build(const EscapeLot& lot) {
    const float c = EscapeLot::kCell, in = EscapeLot::kInset;
    const float W = lot.width() * c, H = lot.height() * c;
    const EscapeCar& player = lot.cars()[lot.playerIndex()];
    const float zp = lot.CellCentre(player.row, 0).z;
    const float roadX = W + kRoadGap;  // near side of the road
    const std::string root = kRoot;
    // Gathers paths of pillars and car bodies while they are being made; the list goes to
    // CarEscapeLevelAnimator on the root at the end.
    Value props = Value::array();

    // Ground: grass, the lot's asphalt with bay lines, the exit road and the road outside.
    Value ground = Value::array();
    // The lot is the shared mottled ground mesh (shade in its vertex colours: no texture, no box
    // under it to shade twice); the verge is tufted. A mottle as wide as the verge would blow its
    // flecks up to metres.
    ground.push_back(Box("Grass", {W * 0.5f + 10, -0.06f, H * 0.5f}, {W + 120, 0.1f, H + 120},
                         "#6FA35AFF", false));
    // Reaches 1.5 past each edge of the lot, the same distance that the wall runs extend at the
    // corners.
    ground.push_back(Mottle("Asphalt", {W * 0.5f, 0.0f, H * 0.5f}, W + 3, H + 3, "#43464CFF"));
    ground.push_back(Tufts(W, H, zp, roadX));
    // Starts at 1 and stops before the last edge, so lines fall only between cells and not along
    // the lot's border. Each line is 0.01 thick and centred at 0.005, so it rests on the asphalt
    // at height 0.
    for (int i = 1; i < lot.width(); ++i)
        ground.push_back(Box("Line X" + std::to_string(i), {i * c, 0.005f, H * 0.5f},
                             {0.08f, 0.01f, H}, "#8A8F98FF", false));
    for (int j = 1; j < lot.height(); ++j)
        ground.push_back(Box("Line Z" + std::to_string(j), {W * 0.5f, 0.005f, j * c},
                             {W, 0.01f, 0.08f}, "#8A8F98FF", false));
    // Runs 0.5 under its neighbours at both ends so that no gap shows. Its top is at 0.005, above
    // the asphalt at 0 and just below the road's top at 0.006; equal heights would flicker where
    // the surfaces overlap.
    ground.push_back(Box("Exit Road", {(W + roadX) * 0.5f, -0.005f, zp},
                         {roadX - W + 1, 0.02f, c + 0.6f}, "#3A3D42FF", false));
    ground.push_back(
        Box("Road", {roadX + 4, -0.004f, H * 0.5f}, {8, 0.02f, H + 140}, "#2F3136FF", false));
    // The road is 8 wide from roadX, so this line at roadX + 4 splits it into a near lane centred
    // on roadX + 2 and a far lane centred on roadX + 6. The exit paths and the traffic use those
    // two centres.
    ground.push_back(Box("Road Line", {roadX + 4, 0.008f, H * 0.5f}, {0.15f, 0.01f, H + 140},
                         "#F5F5F5FF", false));

    // Walls 0.5 m outside the lot, with gaps at the exits; pillars stand inside their cell.
    Value walls = Value::array();
    // Joins neighbouring closed cells into one long wall and breaks it at each exit. With six
    // cells and an exit at cell 2, it makes one wall for cells 0 to 1 and another for 3 to 5.
    // `fixed` is the coordinate that stays constant along the run.
    auto wallRun = [&](const std::string& side, bool horizontal, float fixed, int count,
                       auto isExit) {
        int start = 0;
        // Goes one step past the last cell, and that extra step counts as a gap, so a run reaching
        // the end is still written out. isExit is not asked about it, because the count test comes
        // first.
        for (int i = 0; i <= count; ++i) {
            bool gap = i == count || isExit(i);
            if (!gap) continue;
            // Only the outer ends are lengthened, by 1.5, so that walls of adjoining sides meet at
            // the corners. An exit in cell 0 still leaves a 1.5 long piece there, from -1.5 to 0.
            float a = start * c - (start == 0 ? 1.5f : 0.0f);
            float b = i * c + (i == count ? 1.5f : 0.0f);
            // Two exits side by side give a run of zero length, for which no wall is made.
            if (b - a > 0.01f) {
                // The number is the count of walls so far, shared by all four sides, so names stay
                // unique.
                std::string name = "Wall " + side + " " + std::to_string(walls.size());
                if (horizontal)
                    walls.push_back(Box(name, {(a + b) * 0.5f, 0.5f, fixed}, {b - a, 1.0f, 1.0f},
                                        "#C8CDD3FF", true));
                else
                    walls.push_back(Box(name, {fixed, 0.5f, (a + b) * 0.5f}, {1.0f, 1.0f, b - a},
                                        "#C8CDD3FF", true));
            }
            start = i + 1;
        }
    };
    // The wall is 1 thick and centred `in` + 0.5 outside the lot, which puts its inner face `in`
    // away from the edge. Exits above the lot are asked for as row -1, those below as row
    // height().
    wallRun("Top", true, H + in + 0.5f, lot.width(), [&](int i) { return lot.exitAt(-1, i); });
    wallRun("Bottom", true, -in - 0.5f, lot.width(),
            [&](int i) { return lot.exitAt(lot.height(), i); });
    // Side walls run along z from the bottom: map index k (from the bottom) to its row.
    wallRun("Left", false, -in - 0.5f, lot.height(),
            [&](int k) { return lot.exitAt(lot.height() - 1 - k, -1); });
    // In a lot six rows high, k 0 stands for row 5 and k 5 for row 0.
    wallRun("Right", false, W + in + 0.5f, lot.height(),
            [&](int k) { return lot.exitAt(lot.height() - 1 - k, lot.width()); });
    for (int r = 0; r < lot.height(); ++r)
        for (int col = 0; col < lot.width(); ++col)
            if (lot.pillar(r, col)) {
                // The pillar is narrower than its cell by `in` on each side, leaving clearance to
                // cars in the next lanes. At 1.5 high and centred at 0.75, it stands on the
                // ground.
                glm::vec3 p = lot.CellCentre(r, col);
                std::string name = "Pillar " + std::to_string(r) + "-" + std::to_string(col);
                walls.push_back(Box(name, {p.x, 0.75f, p.z}, {c - 2 * in, 1.5f, c - 2 * in},
                                    "#9AA0A6FF", true));
                props.push_back(root + "/Walls/" + name);
            }

    // Cars.
    Value cars = Value::array();
    for (size_t i = 0; i < lot.cars().size(); ++i) {
        const EscapeCar& car = lot.cars()[i];
        // A car only moves along its lane, so its position is a single index: the column if it
        // lies along x, otherwise the row.
        const int pos = car.alongX ? car.col : car.row;
        glm::vec3 centre = lot.CarCentre(static_cast<int>(i), pos);
        const float length = lot.CarLength(static_cast<int>(i));
        const std::string path = CarPath(car);
        // References starting with a dot are relative to the car itself, while the spark's path
        // starts at the root because all cars share that one effect. dirVector is the lane's axis,
        // x or z, and has to agree with the node's rotation set below.
        Value carEscape = {{"type", "CarEscape"},
                           {"car", "."},
                           {"dirVector", car.alongX ? V3(1, 0, 0) : V3(0, 0, 1)},
                           {"mainCamera", "Camera"},
                           {"target", "./Body"},
                           {"collisionEffect", root + "/Effects/Hit Spark"}};
        // Only the player's body is built with headlights, so the other cars must not refer to
        // them.
        if (car.player)
            carEscape["headLights"] = Value::array({"./Body/Headlight L", "./Body/Headlight R"});
        // The body is modelled along local z, and a turn of 90 about y points that along x. The
        // collider, 1.2 high around a centre at 0.6, reaches exactly to the ground. PathFollower
        // starts disabled, since a parked car has no path to follow yet.
        Value node = {
            {"name", CarName(car)},
            {"position", V3(centre.x, kCarY, centre.z)},
            {"rotation", V3(0, car.alongX ? 90.0f : 0.0f, 0)},
            {"components",
             {{{"type", "Rigidbody"},
               {"useGravity", false},
               {"isKinematic", true},
               {"constraints", static_cast<int>(engine::RigidbodyConstraints::FreezePositionY |
                                                engine::RigidbodyConstraints::FreezeRotation)}},
              {{"type", "BoxCollider"}, {"size", V3(2.0f, 1.2f, length)}},
              {{"type", "AudioSource"}, {"playOnAwake", false}},
              {{"type", "PathFollower"},
               {"enabled", false},
               {"speed", 12.0f},
               {"endOfPathInstruction", "Stop"}},
              carEscape}},
            {"children",
             Value::array(
                 {CarBody(length, car.player ? "#E63946FF" : CarColour(car.letter), car.player)})}};
        if (car.player) node["tag"] = "Player";
        cars.push_back(node);
        // Lists the visible child rather than the car node, which carries the rigidbody and
        // collider.
        props.push_back(path + "/Body");
    }

    // Exits: a trigger just past each opening hands the car to a path away from the lot.
    Value exits = Value::array();
    // The zone becomes the node's position and size its trigger box. pathEnabler is true here and
    // false on the barrier; the level manager uses that flag to tell the two apart. Path and Smoke
    // are children found by name, and the smoke starts inactive.
    auto addExit = [&](const std::string& name, glm::vec3 zone, glm::vec3 size,
                       std::vector<glm::vec3> points) {
        exits.push_back(
            {{"name", name},
             {"position", V3(zone.x, kCarY, zone.z)},
             {"components",
              {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", V3(size.x, size.y, size.z)}},
               {{"type", "CarEscapeLevelComplete"},
                {"pathEnabler", true},
                {"pathCreator", "./Path"},
                {"smokeEffect", "./Smoke"}}}},
             {"children", Value::array({PathNode(points),
                                        {{"name", "Smoke"},
                                         {"active", false},
                                         {"components",
                                          {{{"type", "ParticleSystem"},
                                            {"loop", false},
                                            {"duration", 0.6f},
                                            {"rateOverTime", 40.0f},
                                            {"startLifetime", 0.8f},
                                            {"startSpeed", 1.5f},
                                            {"startSize", 0.6f},
                                            {"startColor", "#D0D0D0CC"},
                                            {"endColor", "#D0D0D000"}}}}}})}});
    };
    // All paths run at the height of the cars' centres, and `far` is how far beyond the lot they
    // end.
    const float y = kCarY, far = 70.0f;
    for (int col = 0; col < lot.width(); ++col) {
        float x = (col + 0.5f) * c;
        // The path starts at the opposite edge of the lot, so it already runs through the car's
        // lane when the car reaches the trigger. The trigger spans 1.8 to 2.6 past the edge, thin
        // along the direction of travel and 2.6 wide across it.
        if (lot.exitAt(-1, col)) {
            std::vector<glm::vec3> p;
            Straight(p, {x, y, 0}, {x, y, H + far});
            p.push_back({x, y, H + far});
            addExit("Exit Top " + std::to_string(col), {x, y, H + 2.2f}, {2.6f, 2.0f, 0.8f}, p);
        }
        // The same as the top exit with the direction reversed: the path starts at H and runs down
        // to -far.
        if (lot.exitAt(lot.height(), col)) {
            std::vector<glm::vec3> p;
            Straight(p, {x, y, H}, {x, y, -far});
            p.push_back({x, y, -far});
            addExit("Exit Bottom " + std::to_string(col), {x, y, -2.2f}, {2.6f, 2.0f, 0.8f}, p);
        }
    }
    for (int row = 0; row < lot.height(); ++row) {
        float z = lot.CellCentre(row, 0).z;
        // For exits in a row the trigger's thin side lies along x, so x and z sizes are swapped
        // compared with the column exits.
        if (lot.exitAt(row, -1)) {
            std::vector<glm::vec3> p;
            Straight(p, {W, y, z}, {-far, y, z});
            p.push_back({-far, y, z});
            addExit("Exit Left " + std::to_string(row), {-2.2f, y, z}, {0.8f, 2.0f, 2.6f}, p);
        }
        // The player's row is left out because its opening gets its own zone below, at the same
        // spot. With both, two triggers would overlap and offer two different paths.
        if (lot.exitAt(row, lot.width()) && row != player.row) {
            std::vector<glm::vec3> p;
            Straight(p, {0, y, z}, {W + 6, y, z});
            // Other cars leaving on the right turn up the road, away from the barrier lane.
            p.push_back({W + 6, y, z});
            p.push_back({W + 9, y, z});
            // roadX + 6 is the middle of the far lane, the one the passing traffic also uses.
            p.push_back({roadX + 6, y, z + 1});
            p.push_back({roadX + 6, y, z + 4});
            Straight(p, {roadX + 6, y, z + 4}, {roadX + 6, y, H + far});
            p.push_back({roadX + 6, y, H + far});
            addExit("Exit Right " + std::to_string(row), {W + 2.2f, y, z}, {0.8f, 2.0f, 2.6f}, p);
        }
    }
    // The player's road: out through the barrier, then down the near lane of the road.
    {
        std::vector<glm::vec3> p;
        Straight(p, {0, y, zp}, {W + 6, y, zp});
        p.push_back({W + 6, y, zp});
        p.push_back({W + 8.5f, y, zp});
        // roadX + 2 is the middle of the near lane, and z falls from here on, so the player drives
        // off the opposite way to the traffic.
        p.push_back({roadX + 2, y, zp - 1.5f});
        p.push_back({roadX + 2, y, zp - 4});
        Straight(p, {roadX + 2, y, zp - 4}, {roadX + 2, y, -far});
        p.push_back({roadX + 2, y, -far});
        addExit("Path Enabler", {W + 2.2f, y, zp}, {0.8f, 2.0f, 2.6f}, p);
    }

    // The barrier across the player's road; its zone holds the car while the boom goes up.
    const float bx = W + 4.5f;
    // The empty path makes the clip turn the Boom node itself. The turn is -80 degrees about x
    // over 1.2 seconds, which lifts the arm's free end, and ClampForever holds it there
    // afterwards.
    Value boomClip = {{"name", "Open"},
                      {"wrapMode", "ClampForever"},
                      {"tracks",
                       {{{"path", ""},
                         {"property", "rotation"},
                         {"keys", {{0.0f, 0, 0, 0}, {1.2f, -80.0f, 0, 0}}},
                         {"interpolation", "smooth"}}}}};
    Value barrierKids = Value::array();
    // Children are placed relative to the barrier, which sits at kCarY, so kCarY is taken off to
    // give heights above the ground. The post, 1.2 high, then stands on the road.
    barrierKids.push_back(
        Box("Post", {0, 0.6f - kCarY, -2.0f}, {0.4f, 1.2f, 0.4f}, "#F1C40FFF", false));
    // The Boom node is the hinge, 2 to one side of the lane. Its arm is 4 long and centred 2 away,
    // so it reaches from the hinge across the lane, and turning the node swings the arm about its
    // end instead of its middle. The animator starts disabled so that the boom stays down.
    barrierKids.push_back({{"name", "Boom"},
                           {"position", V3(0, 1.1f - kCarY, -2.0f)},
                           {"components",
                            {{{"type", "Animator"},
                              {"enabled", false},
                              {"clips", {boomClip}},
                              {"states", {{{"name", "Open"}}}}}}},
                           {"children", Value::array({Box("Arm", {0, 0, 2.0f}, {0.2f, 0.2f, 4.0f},
                                                          "#E74C3CFF", false)})}});
    Value confetti = Value::array();
    for (int k = 0; k < 2; ++k) {
        std::string name = k == 0 ? "Confetti L" : "Confetti R";
        // With playOnAwake off and a rate of 0, no confetti appears by itself; the barrier's
        // component receives both systems through winParticlesEffect. They stand 3 to either side
        // of the lane.
        barrierKids.push_back({{"name", name},
                               {"position", V3(2.0f, 1.0f, k == 0 ? -3.0f : 3.0f)},
                               {"components",
                                {{{"type", "ParticleSystem"},
                                  {"playOnAwake", false},
                                  {"loop", false},
                                  {"rateOverTime", 0.0f},
                                  {"maxParticles", 400},
                                  {"startLifetime", 1.4f},
                                  {"startSpeed", 7.0f},
                                  {"startSize", 0.35f},
                                  {"gravityModifier", 0.6f},
                                  {"startColor", "#FFD166FF"},
                                  {"endColor", "#EF476F00"}}}}});
        confetti.push_back("./" + name);
    }
    // Stands at W + 4.5, beyond the exit trigger that ends at W + 2.6, so the car is handed to its
    // path before it meets the barrier. That is also short of W + 6, where the path stops being
    // straight. playerCar and pathFollower name the same object.
    Value barrier = {
        {"name", "Barrier"},
        {"position", V3(bx, kCarY, zp)},
        {"components",
         {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", V3(1.0f, 2.0f, 2.6f)}},
          {{"type", "AudioSource"}, {"playOnAwake", false}},
          {{"type", "CarEscapeLevelComplete"},
           {"pathEnabler", false},
           {"playerCar", CarPath(player)},
           {"pathFollower", CarPath(player)},
           {"animator", "./Boom"},
           {"winParticlesEffect", confetti}}}},
        {"children", barrierKids}};

    // Traffic on the far lane: passing cars drive up the road and are recycled at its end.
    Value traffic = Value::array();
    Value passing = Value::array();
    // Relative to the Traffic group, which sits at roadX + 6 and car height, so x 0 is the middle
    // of the far lane.
    const glm::vec3 start{0, 0, -60};
    for (int k = 0; k < 3; ++k) {
        std::string name = "Passing Car " + std::to_string(k + 1);
        // The three cars share one starting point, and only the first begins active, so they do
        // not stand inside each other when the level loads. Their speeds are 8, 10 and 12.
        traffic.push_back({{"name", name},
                           {"tag", "passingcar"},
                           {"active", k == 0},
                           {"position", V3(start.x, start.y, start.z + k * 0.0f)},
                           {"components",
                            {{{"type", "Rigidbody"}, {"useGravity", false}, {"isKinematic", true}},
                             {{"type", "BoxCollider"}, {"size", V3(2.0f, 1.2f, 4.6f)}},
                             {{"type", "PassingCar"}, {"speed", 8.0f + 2.0f * k}}}},
                           {"children", Value::array({CarBody(4.6f,
                                                              k == 1   ? "#F39C12FF"
                                                              : k == 2 ? "#16A085FF"
                                                                       : "#5DADE2FF",
                                                              false)})}});
        passing.push_back(root + "/Traffic/" + name);
    }
    // The trigger lies 60 past the lot's top edge and is 6 wide, enough to cover the lane. It gets
    // the paths of all the passing cars, collected in the loop above, so a car added there is
    // included here.
    traffic.push_back({{"name", "Road End"},
                       {"position", V3(0, 0, H + 60)},
                       {"components",
                        {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", V3(6, 3, 2)}},
                         {{"type", "CarDisabler"},
                          {"cars", passing},
                          {"startingPos", V3(start.x, start.y, start.z)}}}}});

    // One spark for the whole level, named by every lot car's collisionEffect. It starts inactive
    // and does not loop.
    Value effects = Value::array({{{"name", "Hit Spark"},
                                   {"active", false},
                                   {"components",
                                    {{{"type", "ParticleSystem"},
                                      {"loop", false},
                                      {"duration", 0.3f},
                                      {"rateOverTime", 60.0f},
                                      {"startLifetime", 0.5f},
                                      {"startSpeed", 3.0f},
                                      {"startSize", 0.3f},
                                      {"startColor", "#FFE08AFF"},
                                      {"endColor", "#FF6B6B00"}}}}}});

    // The level manager finds this node by name and gives it to the move history. The half turn
    // sits on the child, so moving or turning the marker leaves the arrow's own tilt alone.
    Value hint = {{"name", "Hint Marker"},
                  {"active", false},
                  {"children", Value::array({{{"name", "Arrow"},
                                              {"rotation", V3(180, 0, 0)},
                                              {"scale", V3(2.0f, 2.6f, 2.0f)},
                                              {"components",
                                               {{{"type", "MeshRenderer"},
                                                 {"mesh", "cone"},
                                                 {"color", "#FFC300FF"},
                                                 {"emission", "#C08A00FF"}}}}}})}};
    // A disc over the roof, wide enough to read from the camera's height (its colour says
    // whether Enter has armed the car; EscapeKeyboardSelect sets it).
    Value select = {{"name", "Select Marker"},
                    {"active", false},
                    {"children", Value::array({{{"name", "Ring"},
                                                {"scale", V3(1.6f, 0.2f, 1.6f)},
                                                {"components",
                                                 {{{"type", "MeshRenderer"},
                                                   {"mesh", "sphere"},
                                                   {"color", "#4CC9F0FF"},
                                                   {"emission", "#1A6A80FF"}}}}}})}};

    // The group names are part of the paths used above, such as Walls for the pillars, Traffic for
    // the passing cars and Effects for the spark, so renaming a group breaks those references.
    // infoPointer lies on the canvas, outside this tree.
    return {
        {"name", root},
        {"active", false},
        {"components",
         {{{"type", "CarEscapeLevelAnimator"},
           {"props", props},
           {"infoPointer", "Canvas/TutorialPointer"}}}},
        {"children",
         Value::array(
             {{{"name", "Ground"}, {"children", ground}},
              {{"name", "Walls"}, {"children", walls}},
              {{"name", "Cars"}, {"children", cars}},
              {{"name", "Exits"}, {"children", exits}},
              barrier,
              {{"name", "Traffic"}, {"position", V3(roadX + 6, kCarY, 0)}, {"children", traffic}},
              {{"name", "Effects"}, {"children", effects}},
              hint,
              select})}};
}

}  // namespace game
