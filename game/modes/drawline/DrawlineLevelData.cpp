/*
 * Turns a level's JSON into plain structs. Load reads the file and passes it to From, which checks
 * hurdle sizes and periods while copying, so later code can rely on them being above 0.
 */
#include "game/modes/drawline/DrawlineLevelData.h"

#include <cstdio>

#include "engine/scene/Assets.h"
#include "engine/scene/LevelData.h"
#include "engine/scene/SceneLoader.h"

namespace game {

using engine::LevelData;

namespace {

// The file's z lands in the vector's y, so users of these points must map y back to world z.
glm::vec2 Point(const LevelData& d) { return {d["x"].Float(), d["z"].Float()}; }

}  // namespace

DrawlineLevelData DrawlineLevelData::From(const LevelData& doc) {
    DrawlineLevelData d;
    d.title = doc.Text("title", "");
    d.car = Point(doc["car"]);
    d.carHeading = doc["car"].Float("heading", 0.0f);
    d.bay = Point(doc["bay"]);
    d.bayHeading = doc["bay"].Float("heading", 0.0f);
    if (doc.has("hurdles"))
        for (const LevelData& hd : doc["hurdles"].items()) {
            DrawlineHurdle h;
            h.center = Point(hd);
            h.size = {hd.Float("w", 1.0f), hd.Float("d", 1.0f)};
            if (h.size.x <= 0.0f || h.size.y <= 0.0f) hd.Fail("w and d above 0");
            h.heading = hd.Float("heading", 0.0f);
            if (hd.has("move")) {
                LevelData m = hd["move"];
                // An offset from the centre, not a second position.
                h.travel = Point(m);
                h.period = m["period"].Float();
                // Checked only inside "move"; a hurdle without that entry keeps period 0, which
                // means still.
                if (h.period <= 0.0f) m["period"].Fail("a period above 0 seconds");
            }
            d.hurdles.push_back(h);
        }
    if (doc.has("coins"))
        for (const LevelData& c : doc["coins"].items()) d.coins.push_back(Point(c));
    return d;
}

DrawlineLevelData DrawlineLevelData::Load(const std::string& assetPath) {
    return From(
        LevelData(engine::SceneLoader::ReadJsonFile(engine::Assets::Path(assetPath)), assetPath));
}

std::string DrawlineLevelData::FileFor(int index) {
    char name[48];
    // Pads to two digits: 7 gives "levels/drawline/07.json".
    std::snprintf(name, sizeof name, "levels/drawline/%02d.json", index);
    return name;
}

}  // namespace game
