#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class GameObject;

// Finds what a screen point is over. Lower `order` asks first: widgets before colliders.
class PointerRaycaster {
public:
    virtual ~PointerRaycaster() = default;
    virtual int order() const = 0;
    // The object that should receive a press at `screen`, or nullptr.
    virtual GameObject* Raycast(glm::vec2 screen) = 0;
};

// Delivers presses, releases, clicks and drags to the objects under the pointer, before any
// update of the frame: the press goes to what it hit, the release and the drags to the same
// object wherever the pointer is then; a click when the release lands on the pressed object.
class PointerRouter : public EngineSystem {
public:
    static PointerRouter* Get();
    void AddRaycaster(PointerRaycaster* r);
    void RemoveRaycaster(PointerRaycaster* r);
    GameObject* RaycastAll(glm::vec2 screen) const;

    // Where an object appears on screen, for the console's `tap "PATH"`.
    using Locator = std::function<std::optional<glm::vec2>(GameObject*)>;
    void AddLocator(Locator l) { locators_.push_back(std::move(l)); }
    std::optional<glm::vec2> Locate(GameObject* go) const;

    // Pixels a pointer must travel before a press becomes a drag.
    float dragThreshold = 10.0f;

    void BeginFrame() override;
    void OnRestart() override {
        pressed_.clear();
        hovered_ = nullptr;
    }
    // What the mouse is over (nullptr with a touch screen in use, or before the mouse moved).
    GameObject* hovered() const;

private:
    struct Press {
        PointerEventData data;
    };
    std::vector<PointerRaycaster*> raycasters_;
    std::vector<Locator> locators_;
    std::map<int, Press> pressed_;
    Ref<GameObject> hovered_;
    void UpdateHover();
};

}  // namespace engine
