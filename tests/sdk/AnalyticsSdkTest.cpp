/*
 * Records analytics events and reads them back through console expressions, through Count and from
 * a log file of JSON lines. The SDK is used through static calls, so its events belong to the
 * process until a restart drops them. The file test sets a log path, records, and changes the path
 * again before reading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/console/ConsoleExpr.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "tests/support/EngineTest.h"

using sdk::AnalyticsSdk;

class AnalyticsSdkTest : public EngineTest {};

TEST_F(AnalyticsSdkTest, EventsAreRecordedWithTheirValueAndReadByTheConsole) {
    AnalyticsSdk::NewDesignEvent("Controls Tilt  ");
    AnalyticsSdk::NewDesignEvent("Controls Tilt  ");
    AnalyticsSdk::NewDesignEvent("Zig Zag Runner Distance Covered", 42.5f);
    engine::ConsoleExpr e;
    EXPECT_EQ(e.Evaluate(R"(events.count("Controls Tilt  "))"), 2);
    EXPECT_EQ(e.Evaluate(R"(events.count("Controls Tilt "))"), 0)
        << "trailing spaces belong to the identifier";
    EXPECT_EQ(e.Evaluate("events.last"), "Zig Zag Runner Distance Covered");
    EXPECT_FLOAT_EQ(e.Evaluate(R"(events.value("Zig Zag Runner Distance Covered"))").get<float>(),
                    42.5f);
    // An event recorded without a value reads as null, not as zero.
    EXPECT_TRUE(e.Evaluate(R"(events.value("Controls Tilt  "))").is_null());
}

TEST_F(AnalyticsSdkTest, RestartForgetsEveryEvent) {
    AnalyticsSdk::Initialize();
    AnalyticsSdk::NewDesignEvent("Game Launched");
    rt->Restart();
    EXPECT_EQ(AnalyticsSdk::Count("Game Launched"), 0);
    EXPECT_FALSE(AnalyticsSdk::initialized());
}

TEST_F(AnalyticsSdkTest, AppendsJsonLinesToTheLogFile) {
    auto path = std::filesystem::temp_directory_path() /
                ("curbside-analytics-" + std::to_string(::getpid()) + ".jsonl");
    // The log is appended to, so lines left in an old file would be read in place of the new ones.
    std::filesystem::remove(path);
    AnalyticsSdk::SetLogPath(path.string());
    AnalyticsSdk::NewDesignEvent("Game Launched");
    AnalyticsSdk::NewDesignEvent("Zig Zag Runner Distance Covered", 3.0f);
    AnalyticsSdk::SetLogPath("");
    std::ifstream in(path);
    std::string a, b;
    ASSERT_TRUE(std::getline(in, a) && std::getline(in, b));
    auto ja = nlohmann::json::parse(a), jb = nlohmann::json::parse(b);
    EXPECT_EQ(ja["event"], "Game Launched");
    // Without a value the key is left out altogether, not written as null.
    EXPECT_FALSE(ja.contains("value"));
    EXPECT_EQ(jb["value"], 3.0);
    std::filesystem::remove(path);
}
