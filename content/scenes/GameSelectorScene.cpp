#include "content/scenes/GameSelectorScene.h"

#include <string>

#include "core/AppConstants.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/EventSystem.h"
#include "selector/GameSelectorSceneController.h"
#include "selector/ui/GameSelectorUI.h"
#include "tutorials/PointedRenderer.h"

namespace content {

namespace {

template <class T>
T* Instantiate(const char* templateName, engine::Transform* parent) {
    engine::SceneObject* object = engine::InstantiateTemplate(templateName, parent);
    T* component = object ? object->GetComponentInChildren<T>(true) : nullptr;
    if (!component) engine::Debug::LogError(std::string("GameSelector: the template ") + templateName + " is missing");
    return component;
}

void BuildGameSelector(engine::Scene) {
    // The scene's own input to its screen (taps on the tiles and the dropdown) when it is loaded
    // alone; in the app the build scene's event system, made first, takes the input.
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // Built inactive: the controller reports itself to the app as soon as it comes to life, and by
    // then its references must be in place.
    engine::SceneObject* root = engine::SceneObject::Create("GameSelectorSceneController");
    root->SetActive(false);
    auto* ui = Instantiate<selector::GameSelectorUI>(selector::GameSelectorUI::TemplateName, root->GetTransform());
    auto* renderer = Instantiate<tutorials::PointedRenderer>(tutorials::PointedRenderer::TemplateName, root->GetTransform());
    auto* controller = root->AddComponent<selector::GameSelectorSceneController>();
    controller->uiGameSelector = ui;
    controller->tutorialRenderer = renderer;
    root->SetActive(true);
}

}  // namespace

void RegisterGameSelectorScene() {
    engine::Engine& engine = engine::Engine::Current();
    engine::Templates& templates = engine.GetTemplates();
    if (!templates.Has(selector::GameSelectorUI::TemplateName)) selector::GameSelectorUI::RegisterTemplate();
    if (!templates.Has(tutorials::PointedRenderer::TemplateName)) tutorials::PointedRenderer::RegisterTemplate();
    engine.Scenes().RegisterScene(core::AppConstants::Scenes::GameSelector().BuildScene, BuildGameSelector);
}

}  // namespace content
