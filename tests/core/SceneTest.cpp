#include <filesystem>
#include <fstream>

#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

namespace engine {
class Marker : public Behaviour {
public:
    int value = 0;
    Ref<GameObject> other;
};
ENGINE_REFLECT(Marker, Behaviour) {
    r.field("value", &Marker::value).field("other", &Marker::other);
}
}  // namespace engine

using namespace engine;
namespace fs = std::filesystem;

// A throwaway asset folder with its own scenes, prefabs and build list.
class SceneTest : public EngineTest {
protected:
    SceneTest() {
        root = fs::temp_directory_path() /
               ("curbside-scenes-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "prefabs");
        fs::create_directories(root / "buildlists");
        previous = Assets::Root();
        Assets::SetRoot(root.string());
        Write("buildlists/mode.json", R"({"scenes": ["First", "Second"]})");
        Write("scenes/First.json",
              R"({"objects": [{"name": "A", "components": [{"type": "Marker", "value": 1}]}]})");
        Write(
            "scenes/Second.json",
            R"({"objects": [{"name": "B"}, {"prefab": "Cone", "name": "Cone1", "position": [1, 0, 0]}]})");
        Write(
            "prefabs/Cone.json",
            R"({"name": "Cone", "components": [{"type": "Marker", "value": 5}], "children": [{"name": "Tip"}]})");
        SceneManager::SetFlow("mode");
    }
    ~SceneTest() override {
        Assets::SetRoot(previous);
        SceneManager::SetFlow("mode");
        fs::remove_all(root);
    }
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(root / rel) << text;
    }
    std::string LoadError(const std::string& json) {
        Write("scenes/Bad.json", json);
        try {
            SceneManager::Get()->LoadNow("Bad");
        } catch (const DataError& e) {
            return e.what();
        }
        return "";
    }
    fs::path root;
    std::string previous;
};

TEST_F(SceneTest, LoadsByIndexAndNameWithPrefabsAndReportsTheActiveScene) {
    SceneManager::Get()->LoadNow("First");
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0);
    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "First")
        << "a load asked for mid-frame happens at its end";
    Frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
    GameObject* cone = GameObject::Find("Cone1");
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(cone->GetComponent<Marker>()->value, 5);
    EXPECT_NE(cone->transform()->Find("Tip"), nullptr);
    EXPECT_EQ(cone->transform()->position(), glm::vec3(1, 0, 0));
}

TEST_F(SceneTest, UnloadEmptiesRefsButSurvivorsStay) {
    SceneManager::Get()->LoadNow("First");
    Ref<GameObject> a = GameObject::Find("A");
    GameObject* keeper = Make("Keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> kept = keeper;
    SceneManager::LoadScene("Second");
    Frames(1);
    EXPECT_FALSE(a);
    EXPECT_TRUE(kept);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
}

TEST_F(SceneTest, BackgroundLoadFinishesOnALaterFrame) {
    SceneManager::Get()->LoadNow("First");
    auto op = SceneManager::LoadSceneAsync("Second");
    Frames(1);
    EXPECT_FALSE(op->isDone);
    EXPECT_GT(op->progress, 0.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
}

TEST_F(SceneTest, BrokenScenesAreRejectedWithFileJsonPathAndWhatWasExpected) {
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"({"objects": [{"name": "A",}]})", "JSON syntax error"},
        {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})",
         "objects[0].components[0].type: unknown component type \"NoSuchThing\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Marker", "valu": 1}]}]})",
         "objects[0].components[0].valu: type Marker has no field \"valu\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Marker", "value": "one"}]}]})",
         "objects[0].components[0].value: expected a whole number, got a text"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Marker", "other": "A/Missing"}]}]})",
         "objects[1].components[0].other: no object at path \"A/Missing\""},
        {R"({"objects": [{"name": "A", "children": [{"prefab": "Nope"}]}]})",
         "objects[0].children[0].prefab: no template \"Nope\""},
        {R"({"objects": [{"nmae": "A"}]})", "objects[0]: unknown key \"nmae\""},
        {R"({"objects": [{"name": "A", "layer": "Cars"}]})", "objects[0]: unknown layer \"Cars\""},
        {R"({"objects": [{"prefab": "Cone", "overrides": {"Tip": {"children": [{"name": "X"}]}}}]})",
         "objects[0].overrides[\"Tip\"]: overrides cannot add children"},
        {R"({"objects": [{"prefab": "Cone", "overrides": {"Top": {"active": false}}}]})",
         "objects[0].overrides[\"Top\"]: no child \"Top\" in \"Cone\""},
    };
    for (const auto& c : cases) {
        std::string err = LoadError(c.json);
        EXPECT_NE(err.find("Bad.json"), std::string::npos) << err;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << "got: " << err;
    }
    std::string missing;
    try {
        SceneManager::Get()->LoadNow("Absent");
    } catch (const DataError& e) {
        missing = e.what();
    }
    EXPECT_NE(missing.find("Absent.json: no such scene file"), std::string::npos) << missing;
}

TEST_F(SceneTest, AFailedLoadLeavesTheCurrentSceneWhole) {
    SceneManager::Get()->LoadNow("First");
    Write(
        "scenes/Bad.json",
        R"({"objects": [{"name": "X"}, {"name": "Y", "components": [{"type": "Marker", "value": true}]}]})");
    SceneManager::LoadScene("Bad");
    Frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    EXPECT_NE(GameObject::Find("A"), nullptr);
    EXPECT_EQ(GameObject::Find("X"), nullptr);
}
