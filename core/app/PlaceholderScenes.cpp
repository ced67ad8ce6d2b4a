/*
 * Registers builders for the content scenes of the app's states, so that they can be loaded by
 * name.
 */
#include "core/app/PlaceholderScenes.h"

#include <string>

#include "core/AppConstants.h"
#include "content/scenes/GameSelectorScene.h"
#include "core/app/PlaceholderSceneController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace core {

namespace {

template <class T>
void RegisterScene(engine::SceneManager& scenes, const AppConstants::SceneData& data) {
    if (scenes.HasScene(data.BuildScene)) return;
    // The scene data is captured by value, because the builder may run after the caller's object
    // is gone.
    scenes.RegisterScene(data.BuildScene, [data](engine::Scene) {
        engine::SceneObject* root = engine::SceneObject::Create(data.BuildScene + "SceneController");
        // The scene data is assigned after AddComponent returns, so T can't read it in its
        // constructor.
        root->AddComponent<T>()->sceneData = data;
    });
}

}  // namespace

void PlaceholderScenes::Register() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    // The selector registers itself through a function of its own, so the name check of
    // RegisterScene is repeated here.
    if (!scenes.HasScene(AppConstants::Scenes::GameSelector().BuildScene)) content::RegisterGameSelectorScene();
    RegisterScene<PlaceholderSceneController>(scenes, AppConstants::Scenes::AvatarCreator());
}

}  // namespace core
