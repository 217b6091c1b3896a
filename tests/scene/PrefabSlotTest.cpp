/*
 * Checks a component that builds a named prefab under its own object, when the scene loads and
 * again when told to place another. The fixture writes one template and two levels that use it,
 * points the global assets root at them, and each case then loads a one-object scene from text.
 * The root must be switched before that load, because the slot's level name is looked up under it.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/Assets.h"
#include "engine/scene/PrefabSlot.h"
#include "tests/support/EngineTest.h"

using namespace engine;

// A mode scene with one slot; the level files live in a folder of their own.
class PrefabSlotTest : public EngineTest {
protected:
    void SetUp() override {
        // Per process: ctest runs the cases of this suite side by side.
        root_ = std::filesystem::temp_directory_path() /
                ("curbside-slot-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "levels" / "demo");
        std::filesystem::create_directories(root_ / "prefabs" / "props");
        // The template's own tag is "Post"; in level 00 only B overrides it, so A and B show both
        // outcomes.
        Write("prefabs/props/Post.json", R"({"name": "Post", "tag": "Post"})");
        Write("levels/demo/00.json", R"({"name": "Level", "children": [
            {"prefab": "props/Post", "name": "A", "position": [1, 0, 0]},
            {"prefab": "props/Post", "name": "B", "position": [2, 0, 0], "tag": "Goal"}]})");
        Write("levels/demo/01.json", R"({"name": "Level", "children": [
            {"prefab": "props/Post", "name": "C", "position": [5, 0, 0]}]})");
        saved_ = Assets::Root();
        Assets::SetRoot(root_.string());
    }
    void TearDown() override {
        Assets::SetRoot(saved_);
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(root_ / rel) << text;
    }
    // The name is pasted into the JSON as it is, so it must not hold quotes or backslashes. The
    // holder stands at z = 10 so that a child's position shows whether it was placed under it.
    PrefabSlot* Slot(const char* prefab) {
        Load(Value::parse(std::string(R"({"objects": [{"name": "Holder", "position": [0, 0, 10],
            "components": [{"type": "PrefabSlot", "prefab": ")") +
                          prefab + R"("}]}]})"));
        return GameObject::Find("Holder")->GetComponent<PrefabSlot>();
    }
    std::filesystem::path root_;
    std::string saved_;
};

TEST_F(PrefabSlotTest, TheSceneNamesItsLevelAndTheSlotPlacesItWithItsOverrides) {
    PrefabSlot* slot = Slot("levels/demo/00");
    ASSERT_NE(slot->placed(), nullptr);
    EXPECT_EQ(slot->placed()->transform()->parent(), slot->transform());
    GameObject* b = GameObject::Find("Holder/Level/B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->tag, "Goal") << "the level's override wins over the template";
    EXPECT_EQ(GameObject::Find("Holder/Level/A")->tag, "Post");
    // B's own z is 0, so a world z of 10 can only come from the holder.
    EXPECT_FLOAT_EQ(b->transform()->position().z, 10.0f) << "placed under the slot";
}

TEST_F(PrefabSlotTest, PlacingAnotherLevelReplacesTheFirst) {
    PrefabSlot* slot = Slot("levels/demo/00");
    EXPECT_TRUE(slot->Place("levels/demo/01"));
    // Looked up before a frame has run: the old level must be out of reach as soon as Place
    // returns. The child count is read only after a frame.
    EXPECT_EQ(GameObject::Find("Holder/Level/A"), nullptr) << "gone at once";
    Frames(1);
    EXPECT_EQ(slot->transform()->childCount(), 1);
    EXPECT_NE(GameObject::Find("Holder/Level/C"), nullptr);
    // The field follows the call, so it names the level now placed and not the one from the scene.
    EXPECT_EQ(slot->prefab, "levels/demo/01");
    // A level that does not exist leaves the slot empty, not holding a stale level.
    EXPECT_FALSE(slot->Place("levels/demo/07"));
    // A failed Place still removes level 01, so the slot holds null rather than the last good
    // level.
    EXPECT_EQ(slot->placed(), nullptr);
    Frames(1);
    EXPECT_EQ(slot->transform()->childCount(), 0);
}
