#pragma once
#include <string>
#include <vector>

#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/testing/FakeUserGameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/RectTransform.h"
#include "host/testing/RecordingPlatform.h"

namespace metatest {

// The app's services as the panels reach them: an app controller with a recording platform
// service and an app data manager holding a player-data manager of type `User`. Declare it after
// the engine.
template <class User = core::FakeUserGameDataManager>
struct App {
    core::FakeAppController controller;
    host::RecordingPlatform* platform = nullptr;
    core::FakeAppDataManager* data = nullptr;
    User* user = nullptr;

    App() {
        platform = engine::SceneObject::Create("Platform")->AddComponent<host::RecordingPlatform>();
        controller.platformService = platform;
        data = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        controller.appDataManager = data;
        user = data->template SetupUserGameDataManager<User>();
        backend::BackendServices::SetAppController(&controller);
    }
    ~App() { backend::BackendServices::SetAppController(nullptr); }
};

inline engine::EngineOptions Options() {
    engine::EngineOptions o = engine::test::QuietOptions();
    o.frameSeconds = 0.05;
    return o;
}

inline std::vector<std::string> Warnings(engine::Engine& e) {
    std::vector<std::string> out;
    for (auto& [t, msg] : e.Log().Recent())
        if (t == engine::LogType::Warning) out.push_back(msg);
    return out;
}

inline engine::Transform* Canvas() {
    return engine::SceneObject::CreateWith<engine::RectTransform>("Canvas")->GetTransform();
}

}  // namespace metatest
