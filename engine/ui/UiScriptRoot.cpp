// `ui.rect("PATH")` in the automation console: where a widget is drawn, in screen pixels with
// the origin at the top left, as a screenshot shows it. Layout checks compare these.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/ScriptRoots.h"
#include "engine/device/Device.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

const bool kRoot = [] {
    ScriptRoots::Register("ui", [](const std::string& member, const std::string& path) -> Value {
        if (member != "rect") throw ScriptError("unknown ui." + member + " (rect)");
        GameObject* go = nullptr;
        if (auto* rt = Runtime::Current())
            for (Scene* s : {rt->activeScene(), rt->persistentScene()})
                if (GameObject* found = s ? s->Find(path) : nullptr; found && found->alive()) {
                    go = found;
                    break;
                }
        auto* r = go ? go->GetComponent<RectTransform>() : nullptr;
        if (!r) throw ScriptError("ui.rect needs a widget, and \"" + path + "\" is none");
        const Rect w = r->GetWorldRect();
        const float top = static_cast<float>(Device::screenHeight()) - (w.y + w.height);
        return Value::array({w.x, top, w.width, w.height});
    });
    return true;
}();

}  // namespace
}  // namespace engine::ui
