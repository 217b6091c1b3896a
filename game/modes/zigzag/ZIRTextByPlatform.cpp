/*
 * Chooses one of three prompts once, at start, by looking for known words in the operating
 * system's name, and writes it into the Text on the same object.
 */
#include "game/modes/zigzag/ZIRTextByPlatform.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
// Only the text is lower-cased, so the word must be passed in lower case.
bool Has(const std::string& text, const char* word) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find(word) != std::string::npos;
}
}  // namespace

void ZIRTextByPlatform::Start() {
    auto* label = GetComponent<engine::ui::Text>();
    if (!label) return;
    const std::string os = engine::Device::operatingSystem();
    // The first match wins: "Windows 10" gets computerText. A name with no match keeps the label's
    // own text.
    if (Has(os, "android") || Has(os, "iphone") || Has(os, "ios"))
        label->text = mobileText;
    else if (Has(os, "playstation") || Has(os, "xbox"))
        label->text = consoleText;
    else if (Has(os, "windows") || Has(os, "mac") || Has(os, "linux"))
        label->text = computerText;
}

ENGINE_REFLECT(ZIRTextByPlatform, engine::Behaviour) {
    r.field("computerText", &ZIRTextByPlatform::computerText)
        .field("mobileText", &ZIRTextByPlatform::mobileText)
        .field("consoleText", &ZIRTextByPlatform::consoleText);
}

}  // namespace game
