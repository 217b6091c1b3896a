#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "tests/support/EngineTest.h"

namespace engine {

// Each overrides a different set of the per-frame callbacks and counts its calls.
class Ticker : public Behaviour {
public:
    void Update() override { ++updates; }
    int updates = 0;
};
ENGINE_REFLECT(Ticker, Behaviour) {}

class LateTicker : public Ticker {
public:
    void LateUpdate() override { ++lates; }
    int lates = 0;
};
ENGINE_REFLECT(LateTicker, Ticker) {}

class FixedTicker : public Behaviour {
public:
    void FixedUpdate() override { ++fixed; }
    int fixed = 0;
};
ENGINE_REFLECT(FixedTicker, Behaviour) {}

class Still : public Behaviour {
public:
    void OnEnable() override { ++enables; }
    int enables = 0;
};
ENGINE_REFLECT(Still, Behaviour) {}

// Not registered: the runtime cannot tell what it overrides, so it must walk it every time.
class UnlistedTicker : public Still {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

}  // namespace engine

using namespace engine;

class FrameListsTest : public EngineTest {};

TEST_F(FrameListsTest, BehavioursJoinOnlyTheListsOfTheCallbacksTheyOverride) {
    std::vector<Still*> still;
    for (int i = 0; i < 50; ++i) still.push_back(Make("W")->AddComponent<Still>());
    auto* t = Make("T")->AddComponent<Ticker>();
    auto* lt = Make("L")->AddComponent<LateTicker>();
    auto* ft = Make("F")->AddComponent<FixedTicker>();
    auto* u = Make("U")->AddComponent<UnlistedTicker>();
    Frames(6);  // 0.1 s: five fixed steps

    EXPECT_EQ(t->updates, 6);
    EXPECT_EQ(lt->updates, 6) << "an override inherited from a registered base counts";
    EXPECT_EQ(lt->lates, 6);
    EXPECT_EQ(ft->fixed, 5);
    EXPECT_EQ(u->updates, 6);
    EXPECT_EQ(still[0]->enables, 1);

    struct Row {
        unsigned call;
        size_t walked;  // Ticker, LateTicker, FixedTicker, UnlistedTicker as they apply
    };
    for (Row r : {Row{kUpdateCall, 3}, Row{kLateUpdateCall, 2}, Row{kFixedUpdateCall, 2}})
        EXPECT_EQ(rt->frameListSize(r.call), r.walked) << "list " << r.call;
    EXPECT_EQ(rt->liveBehaviourCount(), 54u);

    // Off and on again: out of the lists and back, the still ones never in them.
    lt->SetEnabled(false);
    for (Still* s : still) s->gameObject()->SetActive(false);
    EXPECT_EQ(rt->frameListSize(kUpdateCall), 2u);
    EXPECT_EQ(rt->frameListSize(kLateUpdateCall), 1u);
    Frames(1);
    EXPECT_EQ(lt->lates, 6);
    lt->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(lt->lates, 7);
    EXPECT_EQ(rt->liveBehaviourCount(), 4u);
}

// Finding components of a type reads the runtime's per-type set; it must find what a walk of
// the loaded scenes finds through every change an object can go through (in the order they
// were added rather than in object order).
namespace {
std::vector<Component*> ById(std::vector<Component*> v) {
    std::sort(v.begin(), v.end(),
              [](Component* a, Component* b) { return a->instanceId() < b->instanceId(); });
    return v;
}
std::vector<Component*> Walk(const TypeInfo* type, bool includeInactive) {
    std::vector<Component*> out;
    for (Component* c : GameObject::AllComponents(includeInactive))
        if (c->type() && c->type()->IsA(type)) out.push_back(c);
    return ById(out);
}
}  // namespace

TEST_F(FrameListsTest, TypeLookupsAgreeWithAWalkOfTheScenes) {
    const TypeInfo* tickers = TypeOf<Ticker>();
    const TypeInfo* late = TypeOf<LateTicker>();
    auto check = [&](const char* step) {
        for (bool inactive : {false, true})
            for (const TypeInfo* type : {tickers, late})
                EXPECT_EQ(ById(GameObject::FindObjectsOfType(type, inactive)), Walk(type, inactive))
                    << step << ", " << type->name << (inactive ? " with inactive" : "");
    };
    GameObject* keep = Make("Keep");
    keep->AddComponent<LateTicker>();
    rt->MoveToPersistent(keep);
    std::vector<GameObject*> gos;
    for (int i = 0; i < 8; ++i) {
        gos.push_back(Make("G" + std::to_string(i)));
        if (i % 2)
            gos.back()->AddComponent<LateTicker>();
        else
            gos.back()->AddComponent<Ticker>();
    }
    check("built");
    EXPECT_EQ(GameObject::FindObjectsOfType(tickers, false).size(), 9u);
    EXPECT_EQ(GameObject::FindObjectsOfType(tickers, false).back()->gameObject(), keep)
        << "the surviving scene after the active one";

    gos[1]->SetActive(false);
    gos[2]->transform()->SetParent(gos[1]->transform(), false);
    check("one off, with a child moved under it");
    Destroy(gos[3]);
    Destroy(gos[4]->GetComponent<Ticker>());
    check("two destroyed, not yet flushed");
    Frames(1);
    check("flushed");
    gos[0]->AddComponent<LateTicker>();
    Instantiate(gos[5]);
    check("added and copied");
    for (int i = 0; i < 40; ++i) Destroy(Make("Short")->AddComponent<Ticker>()->gameObject());
    Frames(1);
    check("many made and gone");
    Load(Value{{"objects", Value::array()}});
    check("a new scene");
    EXPECT_EQ(GameObject::FindObjectsOfType(tickers, true).size(), 1u) << "only the survivor";
}
