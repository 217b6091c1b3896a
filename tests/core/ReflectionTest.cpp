/*
 * Exercises reflection by name: calling operations with converted arguments, resetting static
 * fields, and filling members from scene data. One behaviour is registered with an enum, a list of
 * records, an object reference, a few operations and some statics. The tests reach it through
 * those names and then check the C++ members directly.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "tests/support/EngineTest.h"

namespace engine {

enum class Gear { Drive, Reverse };

// A plain record rather than a behaviour, so it describes its members through its own Reflect
// function; the tyres list is read from data element by element with it.
struct Tyre {
    float grip = 1.0f;
    std::string brand;
    static void Reflect(RecordReflect<Tyre>& r) { r.field("grip", &Tyre::grip).field("brand", &Tyre::brand); }
};

class Receiver : public Behaviour {
public:
    // Starts at a value other than zero, so a reset to the starting value can be told from mere
    // zeroing.
    static inline int total = 7;
    static inline std::string mode = "";
    static inline Ref<Receiver> instance;
    int gotInt = 0;
    float gotFloat = 0;
    std::string gotText;
    Gear gear = Gear::Drive;
    std::vector<Tyre> tyres;
    Ref<GameObject> target;
    void TakeInt(int v) { gotInt = v; }
    void TakeFloat(float v) { gotFloat = v; }
    void TakeText(const std::string& s) { gotText = s; }
};

}  // namespace engine

// Stands at global scope, hence the qualified names and the namespace reopened below.
ENGINE_ENUM(engine::Gear, {"Drive", engine::Gear::Drive}, {"Reverse", engine::Gear::Reverse})

namespace engine {
ENGINE_REFLECT(Receiver, Behaviour) {
    r.field("gear", &Receiver::gear).field("tyres", &Receiver::tyres).field("target", &Receiver::target);
    r.op("TakeInt", &Receiver::TakeInt).op("TakeFloat", &Receiver::TakeFloat).op("TakeText", &Receiver::TakeText);
    r.staticField("total", &Receiver::total).staticField("mode", &Receiver::mode).staticField("instance", &Receiver::instance);
}
}  // namespace engine

using namespace engine;

class ReflectionTest : public EngineTest {};

TEST_F(ReflectionTest, SendMessageConvertsBetweenWholeAndFloatingNumbers) {
    GameObject* go = Make("R");
    auto* r = go->AddComponent<Receiver>();
    EXPECT_TRUE(rt->SendMessage(go, "TakeInt", 2.6));
    // 2.6 is rounded to the nearest whole number; cutting off the fraction would give 2.
    EXPECT_EQ(r->gotInt, 3);
    EXPECT_TRUE(rt->SendMessage(go, "TakeFloat", 4.0));
    EXPECT_FLOAT_EQ(r->gotFloat, 4.0f);
    EXPECT_TRUE(rt->SendMessage(go, "TakeText", 25.0));
    // A whole value becomes text without decimals: 25.0 reads "25", not "25.000000".
    EXPECT_EQ(r->gotText, "25");
    std::string err;
    EXPECT_FALSE(rt->CallOp(r, "TakeInt", std::string("x"), &err));
    EXPECT_NE(err.find("does not fit"), std::string::npos);
    EXPECT_FALSE(rt->SendMessage(go, "NoSuchOperation")) << "unknown names are a logged no-op at run time";
}

TEST_F(ReflectionTest, ClassWideFieldsResetToTheirStartingValues) {
    GameObject* go = Make("R");
    Receiver::total = 99;
    Receiver::mode = "DS";
    Receiver::instance = go->AddComponent<Receiver>();
    TypeRegistry::Get().ResetStatics();
    EXPECT_EQ(Receiver::total, 7);
    EXPECT_EQ(Receiver::mode, "");
    // The component is still alive here, so the ref is empty because of the reset and not because
    // its object went away.
    EXPECT_FALSE(Receiver::instance);
}

TEST_F(ReflectionTest, FieldsReadFromDataByNameEnumsRecordsAndReferences) {
    // The second tyre leaves out its brand, so a record with missing members must still load. The
    // target is given as an object's name and resolved to the object itself.
    Scene* s = Load({{"objects",
                      {{{"name", "Other"}},
                       {{"name", "R"},
                        {"components",
                         {{{"type", "Receiver"},
                           {"gear", "Reverse"},
                           {"tyres", {{{"grip", 0.5}, {"brand", "X"}}, {{"grip", 2}}}},
                           {"target", "Other"}}}}}}}});
    auto* r = s->Find("R")->GetComponent<Receiver>();
    EXPECT_EQ(r->gear, Gear::Reverse);
    ASSERT_EQ(r->tyres.size(), 2u);
    EXPECT_FLOAT_EQ(r->tyres[0].grip, 0.5f);
    EXPECT_EQ(r->tyres[0].brand, "X");
    EXPECT_EQ(r->target.get(), s->Find("Other"));
    EXPECT_EQ(r->type()->GetField(r, "gear"), "Reverse");
}
