#pragma once
#include <string>
#include <vector>

#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "host/platform/PlatformServiceEditor.h"

namespace coreuitest {

// 20 frames a second, so that the panels' 0.3 s and 0.25 s fall on whole frames.
inline engine::EngineOptions Options() {
    engine::EngineOptions o = engine::test::QuietOptions();
    o.frameSeconds = 0.05;
    return o;
}

// An object with a rect transform and a canvas group, carrying a `T`.
template <class T>
T* MakePanel(const std::string& name, bool withGroup = true) {
    engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>(name);
    if (withGroup) o->AddComponent<engine::CanvasGroup>();
    return o->AddComponent<T>();
}

// The app controller with a platform service, registered where the panels look it up. Declare
// it after the engine.
struct AppWithPlatform {
    core::FakeAppController controller;
    host::PlatformServiceEditor* platform = nullptr;

    AppWithPlatform() {
        platform = engine::SceneObject::Create("Platform")->AddComponent<host::PlatformServiceEditor>();
        controller.platformService = platform;
        backend::BackendServices::SetAppController(&controller);
    }
    ~AppWithPlatform() { backend::BackendServices::SetAppController(nullptr); }
    void PressBack() { platform->OnClickBack(); }
};

}  // namespace coreuitest
