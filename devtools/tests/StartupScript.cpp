/*
 * Puts two buttons on a canvas that trigger the crash-report service's test calls. The scene
 * builder takes the service from the app controller and stores it in the component; both button
 * handlers go through Service, which checks it at each press.
 */
#include "devtools/tests/StartupScript.h"

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "devtools/tests/DeveloperScenePanel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "host/crash/CrashReportClient.h"
#include "host/crash/CrashReportDatabase.h"
#include "host/crash/CrashReportService.h"

namespace devtools {

// Returns null after logging a warning, so callers only need to skip their call.
host::CrashReportService* StartupScript::Service() const {
    host::CrashReportService* service = crashReportService.Get();
    if (!service) engine::Debug::LogWarning("StartupScript: no crash report service; nothing was sent.");
    return service;
}

void StartupScript::SendReport() {
    if (host::CrashReportService* service = Service()) service->TestReport();
}

void StartupScript::CreateNullRef() {
    if (host::CrashReportService* service = Service()) service->TestNullRef();
}


namespace {

void BuildStartupScene(engine::Scene) {
    engine::Transform* ui = DeveloperScenePanel::Canvas("StartupScriptUI")->GetTransform();
    auto* script = engine::SceneObject::Create("StartupScript")->AddComponent<StartupScript>();
    // The app's own service, set up by the app controller in "Main".
    core::IAppController* app = backend::BackendServices::GetAppController();
    // Looked up once, while the scene is built. Without an app controller the reference is empty
    // and the buttons only log the warning, so the controller has to exist before this scene
    // opens.
    script->crashReportService = app ? app->GetCrashReportService() : nullptr;
    DeveloperScenePanel::AddButton(ui, "SendReport", {0, 100}, script, &StartupScript::SendReport);
    DeveloperScenePanel::AddButton(ui, "CreateNullRef", {0, -100}, script, &StartupScript::CreateNullRef);
}

}  // namespace

void StartupScript::RegisterScene() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    // Makes repeated calls harmless: the scene is registered only if the name is still free.
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, BuildStartupScene);
}

}  // namespace devtools
