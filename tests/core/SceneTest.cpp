/*
 * Tests loading scenes from JSON files: by index or name, at once, at the end of a frame or in the
 * background, with prefabs and with broken input. The fixture writes a small asset folder, points
 * the global asset root at it and restores the earlier root afterwards. Tests load the good scenes
 * and look up their objects, or write a bad scene and search the error text. LoadNow acts at once
 * and throws on failure, while LoadScene only takes effect once a frame has run.
 */
#include <filesystem>
#include <fstream>

#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

namespace engine {
// Offers scene data one whole number and one object reference, which is enough to provoke type,
// range, unknown-field and path errors.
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
        // The name joins the process id and the test's name, so tests running at the same time do
        // not write into each other's folders.
        root = fs::temp_directory_path() /
               ("curbside-scenes-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "prefabs");
        fs::create_directories(root / "buildlists");
        // Must be read before SetRoot replaces it, or the destructor would have nothing to
        // restore.
        previous = Assets::Root();
        Assets::SetRoot(root.string());
        // A scene's place in this list is its index: First is 0 and Second is 1.
        Write("buildlists/mode.json", R"({"scenes": ["First", "Second"]})");
        Write("scenes/First.json",
              R"({"objects": [{"name": "A", "components": [{"type": "Marker", "value": 1}]}]})");
        Write(
            "scenes/Second.json",
            R"({"objects": [{"name": "B"}, {"prefab": "Cone", "name": "Cone1", "position": [1, 0, 0]}]})");
        Write(
            "prefabs/Cone.json",
            R"({"name": "Cone", "components": [{"type": "Marker", "value": 5}], "children": [{"name": "Tip"}]})");
        // Comes after the root is set and the build list is written, so "mode" can be found in
        // this folder.
        SceneManager::SetFlow("mode");
    }
    ~SceneTest() override {
        // The root goes back first, so the flow is then set against the earlier folder and not the
        // one about to be deleted.
        Assets::SetRoot(previous);
        SceneManager::SetFlow("mode");
        fs::remove_all(root);
    }
    // Replaces a file that already exists. The subfolder must be there beforehand, because opening
    // an output stream creates no directories.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(root / rel) << text;
    }
    // Each call overwrites scenes/Bad.json and loads it at once. Returns the DataError's text, or
    // an empty one if the scene loaded; an exception of another type is not caught here and fails
    // the test.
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
    // The 5 comes from the prefab file, as the scene gives this object only a name and a position.
    EXPECT_EQ(cone->GetComponent<Marker>()->value, 5);
    EXPECT_NE(cone->transform()->Find("Tip"), nullptr);
    EXPECT_EQ(cone->transform()->position(), glm::vec3(1, 0, 0));
}

TEST_F(SceneTest, UnloadEmptiesRefsButSurvivorsStay) {
    SceneManager::Get()->LoadNow("First");
    Ref<GameObject> a = GameObject::Find("A");
    GameObject* keeper = Make("Keeper");
    // Marks this object to outlive the change of scene. "A" has no such mark, so its ref is empty
    // after the load.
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
    // One frame leaves the load under way: progress is above zero, but the old scene is still
    // active. The next frame completes it and switches scenes.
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
    // Each message must name the file as well as the place inside it, so an author can find the
    // mistake from the text alone.
    for (const auto& c : cases) {
        std::string err = LoadError(c.json);
        EXPECT_NE(err.find("Bad.json"), std::string::npos) << err;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << "got: " << err;
    }
    std::string missing;
    try {
        // LoadError cannot serve here, because it writes the file before loading and this case
        // needs one that does not exist.
        SceneManager::Get()->LoadNow("Absent");
    } catch (const DataError& e) {
        missing = e.what();
    }
    EXPECT_NE(missing.find("Absent.json: no such scene file"), std::string::npos) << missing;
}

// Deliberately odd values anywhere in a scene: each is the loader's usual error (file, JSON path,
// what was expected), never a crash, a wrapped number or a library's message.
TEST_F(SceneTest, MalformedValuesAreLoaderErrorsWithTheirPath) {
    // These two helpers wrap a fragment in a valid scene: this one takes a whole component object,
    // the next one extra members for the node itself. Anything wrong in the result therefore comes
    // from the fragment.
    auto one = [](const std::string& component) {
        return R"({"objects": [{"name": "A", "components": [)" + component + "]}]}";
    };
    auto node = [](const std::string& fields) {
        return R"({"objects": [{"name": "A", )" + fields + "}]}";
    };
    std::string bigList = R"({"type": "LineRenderer", "positions": [)";
    // The loop includes i = 100000 and so writes 100001 points, one more than the list may hold.
    for (int i = 0; i <= 100000; ++i) bigList += (i ? ",[0,0,0]" : "[0,0,0]");
    bigList += "]}";
    struct Case {
        // Owns its text, because many cases are joined at run time and a bare pointer into such a
        // temporary would dangle.
        std::string json;
        const char* mentions;
    };
    // The numbers probe different limits. 5000000000 does not fit 32 bits and would wrap to
    // 705032704. 1e39 fits a double but not a float, so the field reports it with its path. 1e400
    // does not even fit a double, so its error names the file but no field.
    const Case cases[] = {
        {one(R"({"type": "Marker", "value": 5000000000})"),
         "objects[0].components[0].value: expected a whole number from -2147483648 to 2147483647, "
         "got 5000000000"},
        {one(R"({"type": "Marker", "value": -1e300})"),
         "objects[0].components[0].value: expected a whole number from"},
        {one(R"({"type": "Marker", "value": 1.5})"),
         "objects[0].components[0].value: expected a whole number, got a number"},
        {one(R"({"type": "ParticleSystem", "startSpeed": 1e39})"),
         "objects[0].components[0].startSpeed: expected a number within the float range"},
        {one(R"({"type": "ParticleSystem", "startSpeed": 1e400})"),
         "Bad.json: a number too large for any field"},
        {one(R"({"type": "ParticleSystem", "startColor": [1, "x", 0]})"),
         "objects[0].components[0].startColor: expected a colour [r, g, b, a], got a text"},
        {one(R"({"type": "ParticleSystem", "maxParticles": 1000000000})"),
         "objects[0].components[0].maxParticles: expected a number from 0 to 20000, got "
         "1000000000"},
        {one(R"({"type": "ParticleSystem", "rateOverTime": -5})"),
         "objects[0].components[0].rateOverTime: expected a number from 0 to 10000"},
        {one(R"({"type": "Text", "alignment": 42})"),
         "objects[0].components[0].alignment: expected an enum name or value, got 42"},
        {one(R"({"type": "LineRenderer", "positions": [[0, 0, 0], [1, 0]]})"),
         "objects[0].components[0].positions: [1]: expected [x, y, z], got a list"},
        {one(bigList),
         "objects[0].components[0].positions: expected a list of at most 100000 entries"},
        {node(R"("position": {"x": "a"})"), "objects[0]: expected [x, y, z], got a text"},
        {node(R"("position": {"q": 1})"),
         "objects[0]: expected [x, y, z], got the unknown key \"q\""},
        {node(R"("position": [1, 2])"), "objects[0]: expected [x, y, z], got a list"},
        {node(R"("scale": true)"), "objects[0]: expected [x, y, z], got a bool"},
        {node(R"("name": 5)"), "objects[0]: expected a text, got a number"},
        {node(R"("active": "yes")"), "objects[0]: expected a bool, got a text"},
        {node(R"("components": {})"),
         "objects[0].components: expected a list of components, got an object"},
        {node(R"("components": [5])"),
         "objects[0].components[0]: expected {\"type\": \"ComponentName\""},
        {node(R"("children": "B")"), "objects[0].children: expected a list of nodes, got a text"},
        {R"({"objects": {}})", "(top): expected {\"objects\": [nodes...]}"},
        {R"([1, 2])", "(top): expected {\"objects\": [nodes...]}"},
        {R"({"objects": [{"name": "A",)", "JSON syntax error at line 1"},
    };
    for (const auto& c : cases) {
        const std::string err = LoadError(c.json);
        // Failure output is cut to 300 characters, since some inputs here are very long and a
        // message might quote them.
        EXPECT_NE(err.find("Bad.json: "), std::string::npos) << err.substr(0, 300);
        EXPECT_NE(err.find(c.mentions), std::string::npos) << "got: " << err.substr(0, 300);
        // This marker belongs to the JSON library's own exception texts, so finding it would mean
        // a raw library message had slipped through.
        EXPECT_EQ(err.find("json.exception"), std::string::npos) << err.substr(0, 300);
    }
}

// Nesting past the limits is an error, not a stack overflow.
TEST_F(SceneTest, NestingPastTheLimitIsAnError) {
    std::string deepObjects = R"({"objects": [)";
    // Each round opens an object and a list. 120 rounds pass the limit of 100 objects, yet the
    // JSON is only 2 + 240 + 1 = 243 levels deep, below the general limit of 256, so it is the
    // object limit that answers.
    for (int i = 0; i < 120; ++i) deepObjects += R"({"name": "N", "children": [)";
    deepObjects += R"({"name": "Leaf"})";
    for (int i = 0; i < 120; ++i) deepObjects += "]}";
    deepObjects += "]}";
    EXPECT_NE(LoadError(deepObjects).find("objects nested deeper than 100 levels"),
              std::string::npos);

    // The brackets sit inside a single node, so the object limit cannot catch them; only the
    // general depth limit can, and its message gives the file without a JSON path.
    const std::string deepJson = R"({"objects": [{"name": "A", "comment": )" +
                                 std::string(100000, '[') + std::string(100000, ']') + "}]}";
    EXPECT_NE(LoadError(deepJson).find("Bad.json: nested deeper than 256 levels"),
              std::string::npos);

    std::string fine = R"({"objects": [)";
    // Fifty rounds and a leaf make 51 nested objects and 103 levels of JSON, well within both
    // limits.
    for (int i = 0; i < 50; ++i) fine += R"({"name": "N", "children": [)";
    fine += R"({"name": "Leaf"})";
    for (int i = 0; i < 50; ++i) fine += "]}";
    fine += "]}";
    EXPECT_EQ(LoadError(fine), "") << "fifty levels are a deep but fair scene";
}

TEST_F(SceneTest, AFailedLoadLeavesTheCurrentSceneWhole) {
    SceneManager::Get()->LoadNow("First");
    // X is valid and comes before the faulty Y, so a loader that put objects into the live scene
    // as it read them would leave X behind.
    Write(
        "scenes/Bad.json",
        R"({"objects": [{"name": "X"}, {"name": "Y", "components": [{"type": "Marker", "value": true}]}]})");
    // Asked for through the deferred path, so the failure happens inside Frames; it must not throw
    // out of the frame, and the old scene stays active.
    SceneManager::LoadScene("Bad");
    Frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    EXPECT_NE(GameObject::Find("A"), nullptr);
    // Together with the check on "A" this shows a load is all or nothing: the old objects remain
    // and none of the new ones appear.
    EXPECT_EQ(GameObject::Find("X"), nullptr);
}
