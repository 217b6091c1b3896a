// Level files: a designer's mistake names the file and the JSON path; a level that cannot be
// read leaves an empty lot rather than taking the scene down; the committed scene matches its
// generator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "game/gameplay/ParkingLevel.h"
#include "game/gameplay/ParkingLevelData.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Value;
using game::ParkingLevelData;

// Every row is well-formed JSON with one mistake in it, so the error has to come from
// ParkingLevelData::Parse and not from reading the text. An exception of another type is not
// caught here and fails the test.
TEST(ParkingLevelData, MistakesNameTheirPlace) {
    struct Row {
        const char* json;
        // A piece of the expected message, not the whole. The first two rows also pin the file
        // name in front of the path; the rest start at the path. Array positions count from zero,
        // so /cones/1/1 is the second number of the second cone.
        const char* where;
    } rows[] = {
        {R"({"bay": {"at": [0, 1]}, "route": [[0, 1]]})", "lv.json: at /: missing \"start\""},
        {R"({"start": {"at": [0]}, "bay": {"at": [0, 1]}, "route": [[0, 1]]})",
         "lv.json: at /start/at: expected [x, y]"},
        {R"({"start": {"at": [0, 0]}, "bay": {"at": [0, 1], "yaw": "left"}, "route": [[0, 1]]})",
         "at /bay/yaw: expected a number"},
        {R"({"start": {"at": [0, 0]}, "bay": {"at": [0, 1], "size": [1, 3]}, "route": [[0, 1]]})",
         "at /bay/size: expected a bay of at least"},
        {R"({"start": {"at": [0, 0]}, "bay": {"at": [0, 1]}, "cones": [[1, 2], [3, "x"]], "route": [[0, 1]]})",
         "at /cones/1/1: expected a number"},
        {R"({"start": {"at": [0, 0]}, "bay": {"at": [0, 1]}, "coneLines": [{"from": [0, 0], "to": [0, 9], "step": 0.1}], "route": [[0, 1]]})",
         "at /coneLines/0/step: expected at least 0.4 m"},
        {R"({"start": {"at": [0, 0]}, "bay": {"at": [0, 1]}, "cars": [{"model": "Van"}], "route": [[0, 1]]})",
         "at /cars/0: expected \"at\""},
        {R"({"start": {"at": [0, 0]}, "bay": {"at": [0, 1]}, "route": [[0, 1], "N"]})",
         "at /route/1: expected a gear change"},
        {R"({"start": {"at": [0, 0]}, "bay": {"at": [0, 1]}})", "at /: missing \"route\""},
    };
    for (const Row& r : rows) {
        // Prints the row's JSON with a failure, since all rows share the same checks.
        SCOPED_TRACE(r.json);
        try {
            ParkingLevelData::Parse(Value::parse(r.json), "lv.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(r.where), std::string::npos) << e.what();
        }
    }
}

TEST(ParkingLevelData, ConeLinesAndRoutesExpand) {
    // The name is only used for messages here; nothing is read from disk.
    auto l = ParkingLevelData::Parse(
        Value::parse(R"({"start": {"at": [1, 2], "yaw": 90}, "bay": {"at": [0, 10]},
                         "cones": [[5, 5]], "coneLines": [{"from": [0, 0], "to": [0, 6], "step": 2}],
                         "route": [[0, 4], "R", [0, 1], "D", [2, 2]]})"),
        "lv.json");
    // An assert rather than an expect, because the next line indexes the fifth cone.
    ASSERT_EQ(l.cones.size(), 5u);  // the single cone and 0, 2, 4, 6 along the line
    // Single cones come before those of the lines, and a line includes its far end: index 0 is (5,
    // 5), then 1 to 4 are y = 0, 2, 4, 6.
    EXPECT_EQ(l.cones[4], glm::vec2(0, 6));
    // Gear letters are steps of their own, so three points and two letters make five steps, with
    // the letters at 1 and 3.
    ASSERT_EQ(l.route.size(), 5u);
    EXPECT_EQ(l.route[1].kind, game::RouteStep::Kind::Reverse);
    EXPECT_EQ(l.route[3].kind, game::RouteStep::Kind::Forward);
    EXPECT_EQ(l.route[4].to, glm::vec2(2, 2));
    EXPECT_FLOAT_EQ(l.startYaw, 90.0f);
}

class ParkingLevelLoad : public EngineTest {};

TEST_F(ParkingLevelLoad, AMissingFileLeavesAnEmptyLotAndSaysWhich) {
    // The object loads inactive and is switched on by the test, so the level starts up at a known
    // moment.
    Load({{"objects", Value::array({{{"name", "L"},
                                     {"active", false},
                                     {"components", Value::array({{{"type", "ParkingLevel"},
                                                                   {"file", "basic/99"}}})}}})}});
    engine::GameObject* l = rt->activeScene()->Find("L");
    l->SetActive(true);
    Frames(2);
    EXPECT_FALSE(l->GetComponent<game::ParkingLevel>()->data());
    // The file is given as basic/99, and the message must show the full relative path with folder
    // and extension. Only the latest log entry is looked at.
    EXPECT_NE(engine::Log::Last().find("levels/basic/99.json"), std::string::npos)
        << engine::Log::Last();
}

TEST_F(ParkingLevelLoad, ALevelBuildsItsPropsAndPlacesItsStart) {
    // The holder stands at x = 400 so that a start placed without the holder's offset would be
    // noticed. It has a Start child but no Props, so whatever is found under Props was made by the
    // level.
    Load({{"objects", Value::array({{{"name", "L"},
                                     {"active", false},
                                     {"position", Value::array({400, 0, 0})},
                                     {"components", Value::array({{{"type", "ParkingLevel"},
                                                                   {"file", "advanced/02"}}})},
                                     {"children", Value::array({{{"name", "Start"}}})}}})}});
    engine::GameObject* l = rt->activeScene()->Find("L");
    l->SetActive(true);
    Frames(2);
    const auto& d = l->GetComponent<game::ParkingLevel>()->data();
    // Stops here when the level failed to load, as the lines below read through d.
    ASSERT_TRUE(d);
    engine::Transform* start = l->transform()->Find("Start");
    EXPECT_NEAR(start->position().x, 400 + d->start.x, 1e-4);
    // The level's 2D y is the world's z; the holder's own z is 0, so nothing is added.
    EXPECT_NEAR(start->position().z, d->start.y, 1e-4);
    EXPECT_TRUE(l->transform()->Find("Props/Bay"));
    EXPECT_TRUE(l->transform()->Find("Props/Parked1"));
    // An Advanced bay draws its guide line.
    EXPECT_TRUE(l->transform()->Find("Props/Bay/Guide0/Line"));
}

TEST(ParkingScene, TheCommittedSceneIsWhatItsGeneratorWrites) {
    // Going up two folders from the test data gives the project root, where the generator's path
    // begins.
    std::filesystem::path root =
        std::filesystem::path(CURBSIDE_TEST_DATA).parent_path().parent_path();
    std::string cmd =
        "python3 " + (root / "tools/parking/build_parking_scene.py").string() + " --check";
    // Any non-zero status fails, including the one the shell gives when python3 cannot be found.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace
