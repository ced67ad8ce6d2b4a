#include "core/UpdateManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace core {

namespace {

// Runs one entry; false when it threw (logged), which ends that list's walk for the frame.
bool RunGuarded(const engine::Handler<void()>& callback) {
    if (!callback) return true;
    try {
        callback();
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::string("UpdateManager: ") + e.what());
    } catch (...) {
        engine::Debug::LogException("UpdateManager: unknown exception");
    }
    return false;
}

}  // namespace

void UpdateManager::WhenCreated() {
    ComponentSingleton::WhenCreated();
    Setup();
}

void UpdateManager::Setup() {
    ComponentSingleton::Setup();
    // A duplicate has just removed itself; its object is not the dispatcher's to keep.
    if (!IsAlive()) return;
    _listUpdate.clear();
    _listFixedStep.clear();
    _listLateFrame.clear();
    _timedUpdate.clear();
    _timedFixedStep.clear();
    _timedLateFrame.clear();
    if (engine::SceneObject* o = GetSceneObject()) engine::DontDestroyOnLoad(o);
}

void UpdateManager::Cleanup() {
    ComponentSingleton::Cleanup();
    _listUpdate.clear();
    _listFixedStep.clear();
    _listLateFrame.clear();
    _timedUpdate.clear();
    _timedFixedStep.clear();
    _timedLateFrame.clear();
}

void UpdateManager::EachFixedStep() {
    ProcessFixedStep();
    ProcessFixedStepTimedAction();
}

void UpdateManager::EachFrame() {
    ProcessUpdate();
    ProcessUpdateTimedAction();
}

void UpdateManager::EachLateFrame() {
    ProcessLateFrame();
    ProcessLateFrameTimedAction();
}

float UpdateManager::Now() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? static_cast<float>(e->GameTime()) : 0.0f;
}

void UpdateManager::Register(std::vector<Callback>& list, Callback callback) {
    if (!callback) return;
    if (std::find(list.begin(), list.end(), callback) != list.end()) return;
    list.push_back(std::move(callback));
}

void UpdateManager::Unregister(std::vector<Callback>& list, const Callback& callback) {
    auto it = std::find(list.begin(), list.end(), callback);
    if (it != list.end()) list.erase(it);
}

UpdateManager::TimedActionHandle UpdateManager::Schedule(std::vector<TimedActionHandle>& list, float time,
                                                         Callback action) {
    auto handle = std::make_shared<TimedAction>();
    handle->time = time;
    handle->action = std::move(action);
    list.push_back(handle);
    return handle;
}

void UpdateManager::Cancel(std::vector<TimedActionHandle>& list, const TimedActionHandle& handle) {
    if (!handle) return;
    auto it = std::find(list.begin(), list.end(), handle);
    if (it != list.end()) list.erase(it);
}

void UpdateManager::Walk(std::vector<Callback>& list) {
    // The list may be the member of a dispatcher that a callback destroys: the engine frees it
    // only at the end of the frame, so the list stays valid for the rest of this walk.
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        Callback callback = list[i];  // kept alive while it runs, even if it unregisters itself
        if (!RunGuarded(callback)) return;
    }
}

void UpdateManager::WalkTimed(std::vector<TimedActionHandle>& list) {
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        TimedActionHandle entry = list[i];
        if (!entry || entry->time > Now()) continue;
        bool ok = RunGuarded(entry->action);
        // The entry that ran is the one removed, wherever the action moved it.
        Cancel(list, entry);
        if (!ok) return;
    }
}

}  // namespace core
