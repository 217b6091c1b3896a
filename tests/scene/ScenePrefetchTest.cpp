#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Value.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {

class ScenePrefetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("curbside-prefetch-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path dir;
};

// The loading thread's document is the one a direct read gives, and it is taken once: a
// scene loaded again later (the menu after a level) reads the file as it is by then.
TEST_F(ScenePrefetchTest, GivesTheFilesDataOnceThenReadsTheFileAgain) {
    const std::string path = Write("scene.json", R"({"objects": [{"name": "A"}]})");
    SceneLoader::Prefetch(path);
    SceneLoader::Prefetch(path);  // asked twice: still one read ahead
    const Value direct = SceneLoader::ParseJson(R"({"objects": [{"name": "A"}]})", path);
    EXPECT_EQ(SceneLoader::ReadJsonFile(path), direct);
    Write("scene.json", R"({"objects": [{"name": "B"}]})");
    EXPECT_EQ(SceneLoader::ReadJsonFile(path)["objects"][0]["name"], "B");
}

// A file that cannot be used fails where it is read, with the message a direct read gives.
TEST_F(ScenePrefetchTest, AFailureReachesTheReaderAsADirectReadWouldSayIt) {
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"bad syntax", Write("broken.json", R"({"objects": [)")},
        {"missing", (dir / "missing.json").string()},
        {"folder", dir.string()},
    };
    for (const Case& c : cases) {
        std::string direct;
        try {
            SceneLoader::ReadJsonFile(c.path);
        } catch (const DataError& e) {
            direct = e.what();
        }
        ASSERT_FALSE(direct.empty()) << c.what;
        SceneLoader::Prefetch(c.path);
        try {
            SceneLoader::ReadJsonFile(c.path);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()), direct) << c.what;
        }
    }
}

}  // namespace
}  // namespace engine
