#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/scene/AsyncOperation.h"

namespace engine {

// Loads scenes by name or by build index of the current front end's build list. Loads asked
// for during a frame happen at its end; background loads finish on a later frame.
class SceneManager : public EngineSystem {
public:
    static SceneManager* Get();

    // The front end: its build list is assets/buildlists/FLOW.json ({"scenes": [names]}).
    static void SetFlow(const std::string& flow);
    static const std::string& flow();
    static const std::vector<std::string>& buildList();
    static int IndexOf(const std::string& name);  // -1 when not in the list
    static std::string NameAt(int index);         // "" when out of range
    static std::string PathOf(const std::string& name);

    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static void ReloadActiveScene();
    static std::string activeSceneName();
    static int activeSceneIndex();

    // Loads at once; throws DataError with the file and JSON path when the scene is broken.
    void LoadNow(const std::string& name);
    // Runs after every successful load, once the new scene is awake.
    void AddLoadedListener(std::function<void(const std::string&)> f) { listeners_.push_back(std::move(f)); }

    void EndFrame() override;
    void OnRestart() override;

private:
    struct Request {
        std::string name;
        std::shared_ptr<AsyncOperation> op;  // null for a plain load
        int framesLeft = 0;
    };
    static void Queue(const std::string& name, bool async, std::shared_ptr<AsyncOperation> op);
    std::vector<Request> requests_;
    std::vector<std::function<void(const std::string&)>> listeners_;
};

}  // namespace engine
