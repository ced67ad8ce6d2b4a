#pragma once
#include <string>

#include "core/IComponentSetup.h"
#include "engine/core/Delegate.h"

namespace core {

// Loads and unloads one content scene at a time and reports start, progress and end through its
// callback members.
class ISceneLoader : public virtual IComponentSetup {
public:
    // A build-scene load started.
    engine::Delegate<void()> OnLoadScene;
    // A scene load ended successfully.
    engine::Delegate<void()> OnLoadSceneDone;
    // Load progress, 0 to 1.
    engine::Delegate<void(float)> OnLoadProgress;
    // A build-scene unload started.
    engine::Delegate<void()> OnUnloadScene;
    // An unload ended.
    engine::Delegate<void()> OnUnloadSceneDone;

    virtual void LoadScene(const std::string& sceneName) = 0;
    virtual void UnloadScene(const std::string& sceneName) = 0;
    // Makes the loaded scene of that name the one that receives new objects.
    virtual void SetActiveScene(const std::string& sceneName) = 0;
};

}  // namespace core
