#include "game/modes/zigzag/ZIRRandomizeTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/graphics/MeshRenderer.h"

namespace game {

namespace {
float Draw(const glm::vec2& range) { return engine::Random::Range(range.x, range.y); }
}  // namespace

void ZIRRandomizeTransform::Start() {
    transform()->SetLocalEulerAngles(
        {Draw(rotationRangeX), Draw(rotationRangeY), Draw(rotationRangeZ)});
    glm::vec2 sy = uniformScale ? scaleRangeX : scaleRangeY;
    glm::vec2 sz = uniformScale ? scaleRangeX : scaleRangeZ;
    // Each axis draws its own value even when the ranges are shared.
    transform()->SetLocalScale({Draw(scaleRangeX), Draw(sy), Draw(sz)});
    if (colorList.empty()) return;
    const engine::Color& c =
        colorList[engine::Random::Range(0, static_cast<int>(colorList.size()))];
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
