#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/backend/scene/FrameCheck.h"
#include "engine/render/Png.h"
#include "engine/scene/SceneManager.h"
#include "tests/backend/BackendFixture.h"
#include "tests/support/ScriptRun.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Pictures land in the build folder (beside the game binary), where CI keeps them.
fs::path ShotDir() {
    fs::path dir = fs::path(CURBSIDE_BINARY).parent_path() / "scene-shots";
    fs::create_directories(dir);
    return dir;
}

std::string ShotName(const std::string& flow, int index, const std::string& scene) {
    std::string safe = scene;
    for (char& c : safe)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return flow + "-" + std::to_string(index) + "-" + safe + ".png";
}

// Half a second of play lets the first fades and intro moves settle.
constexpr int kSettleFrames = 30;

class BuildListRenderTest : public OffscreenTest<1280, 720>,
                            public ::testing::WithParamInterface<const char*> {};

// Every scene of the build list, rendered as the player's first look at it: a picture, not
// a blank or single-colour frame, and no GL error on the way.
TEST_P(BuildListRenderTest, EverySceneRendersAPicture) {
    const std::string flow = GetParam();
    SceneManager::SetFlow(flow);
    ASSERT_FALSE(SceneManager::buildList().empty());
    int index = 0;
    for (const std::string& name : SceneManager::buildList()) {
        SCOPED_TRACE(flow + " " + std::to_string(index) + ": " + name);
        ASSERT_NO_THROW(SceneManager::Get()->LoadNow(name));
        Frames(kSettleFrames);
        const Image img = Capture();
        ASSERT_EQ(img.Width(), 1280);
        ASSERT_EQ(img.Height(), 720);
        const fs::path file = ShotDir() / ShotName(flow, index, name);
        EXPECT_TRUE(WritePng(file.string(), img));
        const FrameCheck check = FrameCheck::Of(img);
        EXPECT_FALSE(check.looksBlank()) << file << ": " << check.Describe();
        ++index;
    }
    SceneManager::SetFlow("mode");
}

// The same through the game's console: `--render` with a script that visits each scene and
// takes a screenshot; a bad frame fails the script.
TEST_P(BuildListRenderTest, ConsoleScreenshotsOfEveryScene) {
    const std::string flow = GetParam();
    SceneManager::SetFlow(flow);
    std::ostringstream script;
    for (size_t i = 0; i < SceneManager::buildList().size(); ++i) {
        const fs::path file = ShotDir() / ("console-" + ShotName(flow, static_cast<int>(i),
                                                                 SceneManager::buildList()[i]));
        script << "scene " << i << "\nframes " << kSettleFrames << "\nscreenshot \""
               << file.string() << "\"\n";
    }
    SceneManager::SetFlow("mode");
    const ScriptRun r = RunConsoleScript(script.str(), "--render --flow " + flow, true);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("0 failed"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(BothFrontEnds, BuildListRenderTest, ::testing::Values("mode", "chapter"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
