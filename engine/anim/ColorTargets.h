#pragma once
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;

// The components whose colour a colour or fade tween may drive. Each module registers its own
// coloured types once (renderers their material colour, the UI its images and texts):
//   static const bool reg = ColorTargets::Register<Image>(
//       [](Image* i) { return i->color; }, [](Image* i, const Color& c) { i->color = c; });
class ColorTargets {
public:
    struct Slot {
        Ref<Component> component;
        int entry = -1;
    };

    template <class T>
    static bool Register(std::function<Color(T*)> get, std::function<void(T*, const Color&)> set) {
        Entries().push_back(
            Entry{[](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
                  [get](Component* c) { return get(dynamic_cast<T*>(c)); },
                  [set](Component* c, const Color& v) { set(dynamic_cast<T*>(c), v); }});
        return true;
    }

    // Every coloured component on the object (and below it when asked), in tree order.
    static std::vector<Slot> Collect(GameObject* go, bool includeChildren);
    static Color Get(const Slot& slot);
    static void Set(const Slot& slot, const Color& color);

private:
    struct Entry {
        std::function<bool(Component*)> accepts;
        std::function<Color(Component*)> get;
        std::function<void(Component*, const Color&)> set;
    };
    static std::vector<Entry>& Entries();
    static void CollectInto(GameObject* go, bool includeChildren, std::vector<Slot>& out);
};

}  // namespace engine
