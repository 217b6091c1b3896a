/*
 * Walks the scene and prefab folders on disk and loads what it finds, so a new file is covered
 * without a change here. The build lists are checked the other way round, from each name to its
 * file.
 */
#include <filesystem>

#include "engine/scene/Assets.h"
#include "engine/scene/PrefabLibrary.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

// The scene checker: every scene and template the game ships loads cleanly, and every name in
// both build lists has its file.
class AllScenesLoadTest : public EngineTest {};

TEST_F(AllScenesLoadTest, EverySceneFileLoadsAndEveryWakesWithoutError) {
    int scenes = 0;
    for (const auto& entry : fs::directory_iterator(Assets::Path("scenes"))) {
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(SceneManager::Get()->LoadNow(name));
        // Runs inside this scene's trace, so a failure reported during these frames names the
        // scene.
        Frames(2);
        ++scenes;
    }
    // An empty folder would otherwise pass without loading anything.
    EXPECT_GT(scenes, 0);
}

TEST_F(AllScenesLoadTest, EveryBuildListNameHasASceneFile) {
    for (const char* flow : {"mode", "chapter"}) {
        SceneManager::SetFlow(flow);
        EXPECT_FALSE(SceneManager::buildList().empty()) << flow;
        for (const auto& name : SceneManager::buildList())
            EXPECT_TRUE(fs::exists(SceneManager::PathOf(name))) << flow << ": " << name;
    }
    // The flow is static and the loop leaves it on "chapter", which later cases would inherit.
    SceneManager::SetFlow("mode");
}

TEST_F(AllScenesLoadTest, EveryTemplateBuilds) {
    for (const auto& entry : fs::recursive_directory_iterator(Assets::Path("prefabs"))) {
        if (entry.path().extension() != ".json") continue;
        // Templates are looked up by their path under the prefabs folder without the extension:
        // props/Post.json becomes "props/Post".
        std::string rel = fs::relative(entry.path(), Assets::Path("prefabs")).replace_extension("").string();
        std::string err;
        EXPECT_NE(PrefabLibrary::Get()->Find(rel, &err), nullptr) << rel << ": " << err;
    }
}
