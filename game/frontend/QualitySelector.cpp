/*
 * Passes the chosen level to GraphicsQuality, then recolours the option buttons from the level it
 * reports as saved.
 */
#include "game/frontend/QualitySelector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "game/core/GraphicsQuality.h"

namespace game {

ENGINE_REFLECT(QualitySelector, engine::Behaviour) {
    r.field("options", &QualitySelector::options)
        .field("chosenColor", &QualitySelector::chosenColor)
        .field("otherColor", &QualitySelector::otherColor);
    r.op("Choose", &QualitySelector::Choose).op("Refresh", &QualitySelector::Refresh);
}

void QualitySelector::Choose(const std::string& level) {
    GraphicsQuality::Set(level);
    Refresh();
}

void QualitySelector::Refresh() {
    // Read back rather than taken from the press, and matched by object name: renaming an option
    // object loses its highlight.
    const std::string saved = GraphicsQuality::Saved();
    for (auto& o : options)
        if (auto* go = o.get())
            if (auto* img = go->GetComponent<engine::ui::Image>())
                img->color = go->name == saved ? chosenColor : otherColor;
}

}  // namespace game
