/*
 * Builds every level up front and leaves choosing one to DrawlineParking. Awake loads each file,
 * has Build assemble an inactive root from the templates, and appends the root and its marker to
 * the controller's two lists. data_, levels and levelRestarterObj therefore share one index per
 * level, which is what lets LevelNum address all three. Start then shows the title, which needs
 * LevelNum to have been set already.
 */
#include "game/modes/drawline/DrawlineLevels.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/modes/drawline/DrawlineHurdleMover.h"
#include "game/modes/drawline/DrawlineLevelRestart.h"
#include "game/modes/drawline/DrawlineParking.h"

namespace game {

using engine::GameObject;

namespace {

// Copies a template under the parent and turns it about the vertical. The ground point's y becomes
// local z, and a missing template yields nullptr, which callers must allow for.
GameObject* Place(GameObject* templ, engine::Transform* parent, glm::vec2 at, float y,
                  float heading, const char* name) {
    if (!templ) return nullptr;
    GameObject* go = engine::Instantiate(templ, parent);
    go->name = name;
    go->transform()->SetLocalPosition({at.x, y, at.y});
    go->transform()->SetLocalEulerAngles({0.0f, heading, 0.0f});
    // Switches on the copy itself; it still stays hidden while the level root above it is
    // inactive.
    go->SetActive(true);
    return go;
}

// Sizes a hurdle's block and collider to w x d and paints bands across its long side, each
// its own size so nothing stretches.
void Shape(GameObject* hurdle, glm::vec2 size) {
    if (auto* box = hurdle->GetComponent<engine::BoxCollider>())
        box->size = {size.x, box->size.y, size.y};
    engine::Transform* t = hurdle->transform();
    if (engine::Transform* block = t->Find("Block")) {
        // Only width and depth come from the level; the height stays the template's.
        glm::vec3 s = block->localScale();
        block->SetLocalScale({size.x, s.y, size.y});
    }
    engine::Transform* band = t->Find("Band");
    if (!band) return;
    bool wide = size.x >= size.y;
    float length = wide ? size.x : size.y, across = wide ? size.y : size.x;
    // One band per whole metre of the long side and at least one: 3.6 m gives 3, 0.5 m gives 1.
    int count = std::max(1, static_cast<int>(length / 1.0f));
    glm::vec3 bs = band->localScale();
    for (int i = 0; i < count; ++i) {
        GameObject* b = engine::Instantiate(band->gameObject(), t);
        // Centres each band in an equal share of the length. For 3 m and 3 bands the offsets are
        // -1, 0 and 1.
        float at = (static_cast<float>(i) + 0.5f) / count * length - length * 0.5f;
        glm::vec3 p = band->localPosition();
        b->transform()->SetLocalPosition(wide ? glm::vec3(at, p.y, 0.0f)
                                              : glm::vec3(0.0f, p.y, at));
        // The band keeps its own thickness along the long side and covers 98% of the short one.
        // When the long side is z, the x and z scales trade places.
        b->transform()->SetLocalScale(wide ? glm::vec3(bs.x, bs.y, across * 0.98f)
                                           : glm::vec3(across * 0.98f, bs.y, bs.x));
        b->SetActive(true);
    }
}

}  // namespace

void DrawlineLevels::Awake() {
    data_.clear();
    auto* level = drawlineParking.get();
    if (level) {
        // Starts from empty lists, so entries already in them cannot shift the indices.
        level->levels.clear();
        level->levelRestarterObj.clear();
    }
    for (size_t i = 0; i < levelFiles.size(); ++i) {
        DrawlineLevelData d;
        try {
            d = DrawlineLevelData::Load(levelFiles[i]);
        } catch (const engine::DataError& e) {
            // The scene still loads; this level is an empty lot the player can park in.
            engine::Log::Error("DRAWLINE", e.what());
        }
        // Added even after a failed load, with d still at its defaults, so later levels keep their
        // index.
        data_.push_back(d);
        GameObject* root = Build(d, static_cast<int>(i));
        if (level) {
            level->levels.push_back(root);
            engine::Transform* marker = root->transform()->Find("Restart");
            level->levelRestarterObj.push_back(marker);
        }
    }
}

GameObject* DrawlineLevels::Build(const DrawlineLevelData& d, int index) {
    char name[24];
    // Names count from 1, so index 0 becomes "Level01".
    std::snprintf(name, sizeof name, "Level%02d", index + 1);
    GameObject* root = engine::CreateGameObject(name, transform());
    // DrawlineParking::Start activates the one level that is played.
    root->SetActive(false);
    engine::Transform* t = root->transform();
    Place(bayTemplate.get(), t, d.bay, 0.0f, d.bayHeading, "Bay");
    for (size_t i = 0; i < d.hurdles.size(); ++i) {
        const DrawlineHurdle& h = d.hurdles[i];
        GameObject* tmpl =
            h.moves() && movingHurdleTemplate ? movingHurdleTemplate.get() : hurdleTemplate.get();
        GameObject* go = Place(tmpl, t, h.center, 0.0f, h.heading, "Hurdle");
        if (!go) continue;
        go->name = "Hurdle" + std::to_string(i);
        Shape(go, h.size);
        if (auto* mover = go->GetComponent<DrawlineHurdleMover>()) {
            mover->travel = {h.travel.x, 0.0f, h.travel.y};
            // Period 0 makes PositionAt return the start position, so a mover on a still hurdle
            // does nothing.
            mover->period = h.moves() ? h.period : 0.0f;
        }
    }
    for (size_t i = 0; i < d.coins.size(); ++i)
        if (GameObject* c = Place(coinTemplate.get(), t, d.coins[i], 0.6f, 0.0f, "Coin"))
            c->name = "Coin" + std::to_string(i);
    if (GameObject* m = Place(markerTemplate.get(), t, d.car, 0.0f, d.carHeading, "Restart")) {
        // A restart effect already set on the marker template takes precedence over the shared
        // one.
        if (auto* marker = m->GetComponent<DrawlineLevelRestart>();
            marker && !marker->restartEffect)
            marker->restartEffect = restartEffect;
        // Place switched it on; it has to stay hidden until the car sets off or is hit.
        m->SetActive(false);
    }
    return root;
}

void DrawlineLevels::Start() {
    // The level controller has picked the level by now.
    auto* level = drawlineParking.get();
    if (auto* t = titleText.get(); t && level && level->LevelNum < static_cast<int>(data_.size()))
        t->text = data_[static_cast<size_t>(level->LevelNum)].title;
}

// The pointer refers into the instance's own vector, so use it only while that instance lives and
// do not keep it across another Awake.
const DrawlineLevelData* DrawlineLevels::Live(int index) {
    auto* self = GameObject::FindObjectOfType<DrawlineLevels>();
    if (!self || index < 0 || index >= static_cast<int>(self->data_.size())) return nullptr;
    return &self->data_[static_cast<size_t>(index)];
}

ENGINE_REFLECT(DrawlineLevels, engine::Behaviour) {
    r.field("levelFiles", &DrawlineLevels::levelFiles)
        .field("bayTemplate", &DrawlineLevels::bayTemplate)
        .field("hurdleTemplate", &DrawlineLevels::hurdleTemplate)
        .field("movingHurdleTemplate", &DrawlineLevels::movingHurdleTemplate)
        .field("coinTemplate", &DrawlineLevels::coinTemplate)
        .field("markerTemplate", &DrawlineLevels::markerTemplate)
        .field("drawlineParking", &DrawlineLevels::drawlineParking)
        .field("titleText", &DrawlineLevels::titleText)
        .field("restartEffect", &DrawlineLevels::restartEffect);
}

}  // namespace game
