/*
 * Queues scene loads during a frame and carries them out when the frame ends, so a request does
 * not replace the scene in the middle of the code that made it. The static functions put requests
 * on the current runtime's manager; EndFrame sorts them into due and waiting and passes the last
 * due one to LoadNow, which builds the scene, activates it and tells the listeners. The build list
 * lives outside the class and is read on first use; SetFlow makes the next use read it again.
 */
#include "engine/scene/SceneManager.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

static SystemRegistration g_sceneManager("SceneManager",
                                         [] { return std::make_unique<SceneManager>(); });

namespace {
std::string g_flow = "mode";
std::vector<std::string> g_buildList;
bool g_listLoaded = false;

// The flag is set before the read, so a broken list is logged once and not read again until
// SetFlow. Names added before a bad entry stay.
void EnsureList() {
    if (g_listLoaded) return;
    g_listLoaded = true;
    g_buildList.clear();
    std::string path = Assets::Path("buildlists/" + g_flow + ".json");
    try {
        Value v = SceneLoader::ReadJsonFile(path);
        if (!v.contains("scenes") || !v["scenes"].is_array())
            throw DataError(path + ": expected {\"scenes\": [names]}");
        for (const auto& s : v["scenes"]) g_buildList.push_back(s.get<std::string>());
    } catch (const std::exception& e) {
        Log::Error("SCENE", e.what());
    }
}
}  // namespace

SceneManager* SceneManager::Get() {
    auto* rt = Runtime::Current();
    return rt ? rt->system<SceneManager>() : nullptr;
}

void SceneManager::SetFlow(const std::string& flow) {
    g_flow = flow;
    g_listLoaded = false;
}
const std::string& SceneManager::flow() { return g_flow; }

const std::vector<std::string>& SceneManager::buildList() {
    EnsureList();
    return g_buildList;
}

int SceneManager::IndexOf(const std::string& name) {
    const auto& list = buildList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::NameAt(int index) {
    const auto& list = buildList();
    return (index >= 0 && index < static_cast<int>(list.size())) ? list[index] : std::string();
}

std::string SceneManager::PathOf(const std::string& name) {
    return Assets::Path("scenes/" + name + ".json");
}

// A background request gets framesLeft 1: the first EndFrame counts it down to 0 and the next one
// may load it. A plain request has 0 and is due at the first.
void SceneManager::Queue(const std::string& name, bool async, std::shared_ptr<AsyncOperation> op) {
    SceneManager* sm = Get();
    if (!sm) return;
    sm->requests_.push_back({name, std::move(op), async ? 1 : 0});
}

void SceneManager::LoadScene(const std::string& name) { Queue(name, false, nullptr); }

void SceneManager::LoadScene(int buildIndex) {
    std::string name = NameAt(buildIndex);
    if (name.empty()) {
        Log::Error("SCENE", "no scene at build index " + std::to_string(buildIndex) + " of the " +
                                g_flow + " list");
        return;
    }
    LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    Queue(name, true, op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    std::string name = NameAt(buildIndex);
    if (name.empty()) {
        // The operation comes back already done and with its error, so code that waits on it does
        // not wait forever.
        auto op = std::make_shared<AsyncOperation>();
        op->isDone = true;
        op->error = "no scene at build index " + std::to_string(buildIndex);
        Log::Error("SCENE", op->error);
        return op;
    }
    return LoadSceneAsync(name);
}

void SceneManager::ReloadActiveScene() { LoadScene(activeSceneName()); }

std::string SceneManager::activeSceneName() {
    auto* rt = Runtime::Current();
    return rt && rt->activeScene() ? rt->activeScene()->name() : std::string();
}

int SceneManager::activeSceneIndex() {
    auto* rt = Runtime::Current();
    return rt && rt->activeScene() ? rt->activeScene()->buildIndex() : -1;
}

void SceneManager::LoadNow(const std::string& name) {
    if (name.find("..") != std::string::npos || name.find('/') != std::string::npos)
        throw DataError("scene names cannot hold a path: \"" + name + "\"");
    std::string path = PathOf(name);
    if (!std::filesystem::exists(path))
        throw DataError(path + ": no such scene file (scene \"" + name + "\")");
    Runtime& rt = *Runtime::Current();
    SceneLoader loader(rt);
    // A broken file throws here, before ActivateScene, so the current scene stays active. A scene
    // outside the build list loads too, with index -1.
    auto scene = loader.LoadFile(path, name, IndexOf(name));
    rt.ActivateScene(std::move(scene));
    Log::Info("SCENE", "loaded \"" + name + "\"");
    // Iterates over a copy, since a listener may add another while it runs.
    auto listeners = listeners_;
    for (auto& f : listeners) f(name);
}

void SceneManager::EndFrame() {
    if (requests_.empty()) return;
    // The latest request wins, as a player tapping twice expects one load.
    std::vector<Request> due, waiting;
    for (auto& r : requests_) {
        if (r.framesLeft > 0) {
            r.framesLeft--;
            if (r.op) r.op->progress = 0.9f;
            waiting.push_back(r);
        } else if (r.op && !r.op->allowSceneActivation) {
            waiting.push_back(r);
        } else {
            due.push_back(r);
        }
    }
    // Set before loading, because code run by LoadNow can queue new requests; they join this list
    // and wait for the next EndFrame.
    requests_ = std::move(waiting);
    for (size_t i = 0; i < due.size(); ++i) {
        // Of three due requests the first two are marked done without loading and without an
        // error, and only the third loads. Requests still waiting are not dropped by this.
        if (i + 1 < due.size()) {
            if (due[i].op) due[i].op->isDone = true;
            continue;
        }
        try {
            LoadNow(due[i].name);
            if (due[i].op) {
                due[i].op->progress = 1.0f;
                due[i].op->isDone = true;
            }
        } catch (const std::exception& e) {
            Log::Error("SCENE", e.what());
            if (due[i].op) {
                due[i].op->error = e.what();
                due[i].op->isDone = true;
            }
        }
    }
}

// Empties the queue, so a load asked for before the restart, held ones included, does not reach a
// later EndFrame.
void SceneManager::OnRestart() { requests_.clear(); }

}  // namespace engine
