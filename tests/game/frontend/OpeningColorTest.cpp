#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Codec.h"
#include "engine/scene/Assets.h"
#include "game/frontend/OpeningColor.h"

namespace {
// The colour of the first Image on the named object, searched depth first.
std::string ImageColor(const nlohmann::json& objects, const std::string& name) {
    for (const auto& o : objects) {
        if (o.value("name", "") == name)
            for (const auto& c : o.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "Image") return c.value("color", "");
        if (o.contains("children")) {
            std::string found = ImageColor(o["children"], name);
            if (!found.empty()) return found;
        }
    }
    return "";
}
}  // namespace

// The window's opening frame stands in for the launching screen until the first real frame:
// a different colour would flash once the scene is drawn.
TEST(OpeningColor, IsTheLaunchingScreensBackground) {
    std::ifstream in(engine::Assets::Root() + "/scenes/Menu.json");
    ASSERT_TRUE(in) << engine::Assets::Root();
    const nlohmann::json scene = nlohmann::json::parse(in);
    const std::string color = ImageColor(scene["objects"], "LaunchingLoading");
    ASSERT_FALSE(color.empty()) << "no Image on LaunchingLoading in Menu.json";
    EXPECT_EQ(engine::ColorHex(game::kOpeningColor), color);
}
