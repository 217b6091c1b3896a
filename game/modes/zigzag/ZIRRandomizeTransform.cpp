#include "game/modes/zigzag/ZIRRandomizeTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/modes/zigzag/ZIRGameController.h"

namespace game {

namespace {
// Scenery on a runner's road looks as the road's seed and its place say, whenever it is built;
// elsewhere it draws from the game's shared source.
engine::RandomStream LookStream(const glm::vec3& at) {
    auto* gc = ZIRGameController::Live();
    if (!gc) return engine::RandomStream(engine::Random::NextSeed());
    uint64_t h = gc->roadSeed();
    for (float v : {at.x, at.y, at.z})
        h = (h ^ static_cast<uint64_t>(std::llround(v * 100.0f))) * 0x100000001B3ull;
    return engine::RandomStream(h);
}
}  // namespace

void ZIRRandomizeTransform::Start() {
    engine::RandomStream random = LookStream(transform()->position());
    auto Draw = [&](const glm::vec2& range) { return random.Range(range.x, range.y); };
    transform()->SetLocalEulerAngles(
        {Draw(rotationRangeX), Draw(rotationRangeY), Draw(rotationRangeZ)});
    glm::vec2 sy = uniformScale ? scaleRangeX : scaleRangeY;
    glm::vec2 sz = uniformScale ? scaleRangeX : scaleRangeZ;
    // Each axis draws its own value even when the ranges are shared.
    transform()->SetLocalScale({Draw(scaleRangeX), Draw(sy), Draw(sz)});
    if (colorList.empty()) return;
    const engine::Color& c = colorList[random.Range(0, static_cast<int>(colorList.size()))];
    for (auto* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
        r->SetColor(c);
}

ENGINE_REFLECT(ZIRRandomizeTransform, engine::Behaviour) {
    r.field("rotationRangeX", &ZIRRandomizeTransform::rotationRangeX)
        .field("rotationRangeY", &ZIRRandomizeTransform::rotationRangeY)
        .field("rotationRangeZ", &ZIRRandomizeTransform::rotationRangeZ)
        .field("scaleRangeX", &ZIRRandomizeTransform::scaleRangeX)
        .field("scaleRangeY", &ZIRRandomizeTransform::scaleRangeY)
        .field("scaleRangeZ", &ZIRRandomizeTransform::scaleRangeZ)
        .field("uniformScale", &ZIRRandomizeTransform::uniformScale)
        .field("colorList", &ZIRRandomizeTransform::colorList);
}

}  // namespace game
