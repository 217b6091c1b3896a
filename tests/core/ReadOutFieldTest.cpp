/*
 * Checks that fields marked read-only in reflection can be read, yet are refused when scene data
 * or the console tries to write them. A behaviour with one writable field and two computed ones is
 * loaded from JSON put together by the fixture, then driven by frames and console lines. Load
 * errors and console replies come back as text, which the tests search for the expected wording.
 */
#include <sstream>

#include "engine/console/Console.h"
#include "engine/console/ConsoleHost.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "tests/support/ConsoleLine.h"
#include "tests/support/EngineTest.h"

namespace engine {

// A designer sets the limit; the gauge computes its reading every frame.
class Gauge : public Behaviour {
public:
    float limit = 1.0f;
    float reading = 0.0f;
    int ticks = 0;
    void Update() override {
        reading = limit * 2.0f;
        ++ticks;
    }
};
ENGINE_REFLECT(Gauge, Behaviour) {
    // Each readOnly() applies to the field registered just before it, so limit stays writable. The
    // order of registration is also the order in the type's field list, which the first test
    // indexes.
    r.ENGINE_FIELD(limit).ENGINE_FIELD(reading).readOnly().ENGINE_FIELD(ticks).readOnly();
}

namespace {

class NoHost : public ConsoleHost {
public:
    void StepFrame() override {}
    void LoadScene(const std::string&) override {}
    void Restart() override {}
    bool Screenshot(const std::string&) override { return false; }
};

class ReadOutFieldTest : public EngineTest {
protected:
    // Takes a bare run of JSON members, without braces, and places it in a scene with one object
    // "G" holding one Gauge. Returns the DataError's message, or an empty text if the load
    // succeeds.
    std::string LoadError(const char* fields) {
        try {
            Load(Value::parse(std::string(R"({"objects": [{"name": "G", "components": [)") +
                              R"({"type": "Gauge", )" + fields + "}]}]}"));
            return "";
        } catch (const DataError& e) {
            return e.what();
        }
    }
    std::string Run(const std::string& line) { return RunConsoleLine(console, line); }
    // host and out must stay declared before console: members are built in this order, and
    // console's initialiser uses both.
    NoHost host;
    std::ostringstream out;
    Console console{host, out};
};

TEST_F(ReadOutFieldTest, TheHelperRegistersTheMemberUnderItsOwnName) {
    const TypeInfo* t = TypeOf<Gauge>();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->fields.size(), 3u);
    struct Row {
        const char* name;
        const char* type;
        bool readOnly;
    } rows[] = {{"limit", "float", false}, {"reading", "float", true}, {"ticks", "int", true}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t->fields[i].name, rows[i].name);
        EXPECT_EQ(t->fields[i].typeName, rows[i].type) << rows[i].name;
        EXPECT_EQ(t->fields[i].readOnly, rows[i].readOnly) << rows[i].name;
    }
}

TEST_F(ReadOutFieldTest, SceneDataMayNotWriteAReadOut) {
    EXPECT_EQ(LoadError(R"("limit": 4)"), "");
    struct Row {
        const char* fields;
        const char* says;
    } rows[] = {
        {R"("limit": 4, "reading": 3)", "objects[0].components[0].reading: \"reading\" of Gauge"},
        {R"("ticks": 1)", "read-out"},
    };
    for (const Row& r : rows) {
        std::string err = LoadError(r.fields);
        EXPECT_NE(err.find(r.says), std::string::npos) << r.fields << " said: " << err;
    }
}

TEST_F(ReadOutFieldTest, TheConsoleReadsAReadOutButDoesNotSetIt) {
    ASSERT_EQ(LoadError(R"("limit": 4)"), "");
    Frames(1);
    // One frame with limit 4 gives a reading of 4 * 2 = 8.
    EXPECT_EQ(ConsoleExpr().Evaluate("Gauge.reading"), 8.0);
    EXPECT_EQ(Run("set Gauge.limit 5"), "");
    EXPECT_NE(Run("set Gauge.reading 1").find("read-out"), std::string::npos);
    EXPECT_NE(Run("set \"G\".ticks 0").find("read-out"), std::string::npos);
    Frames(1);
    auto* g = GameObject::FindObjectOfType<Gauge>();
    EXPECT_FLOAT_EQ(g->reading, 10.0f);
    // Two frames give two ticks. Had the refused "ticks 0" gone through, the second frame would
    // have left 1 here.
    EXPECT_EQ(g->ticks, 2);
    // A copy carries the state of its original, read-outs included.
    auto* copy = Instantiate(g->gameObject())->GetComponent<Gauge>();
    // No frame runs between the copy and this check, so the 10 can only have been copied, not
    // computed by Update.
    EXPECT_FLOAT_EQ(copy->reading, 10.0f);
    EXPECT_EQ(copy->ticks, 2);
}

}  // namespace
}  // namespace engine
