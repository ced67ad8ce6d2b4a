#include "legacymap/NiraLegacyScene.h"

#include <memory>
#include <vector>

#include "backend/content/GamesCollection.h"
#include "backend/legacy/DatabaseManagerLegacy.h"
#include "chapters/scene/NiraSceneController.h"
#include "core/AppConstants.h"
#include "core/ui/panels/PanelLayout.h"
#include "core/ui/spinners/GameSplashScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "host/bridge/legacy/SwiftEventManager.h"
#include "host/permissions/Permissions.h"
#include "selector/legacy/GameSpawnManager.h"

namespace legacymap {

namespace {

struct Lenders {
    std::vector<NiraLegacyScene::Lender> list;
};

// Above the content scenes' canvases, below the app's prompts and warnings.
constexpr int DisplaySortingOrder = 50;

core::GameSplashScreen* BuildSplash(engine::Transform* parent) {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    if (!templates.Has(core::GameSplashScreen::TemplateName)) core::GameSplashScreen::RegisterTemplate();
    engine::SceneObject* object = templates.Instantiate(core::GameSplashScreen::TemplateName, parent);
    core::GameSplashScreen* splash = object ? object->GetComponentInChildren<core::GameSplashScreen>(true) : nullptr;
    if (!splash) engine::Debug::LogError("Nira Legacy: no game splash template");
    // Nested in the display's canvas it is no root canvas that the screen sizes: stretched over
    // the display, its picture covers the screen instead of a small square over the game's buttons.
    if (auto* rect = object ? dynamic_cast<engine::RectTransform*>(object->GetTransform()) : nullptr)
        rect->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return splash;
}

void BuildScene() {
    engine::SceneObject* root = engine::SceneObject::Create("NiraSceneController");
    root->AddComponent<chapters::NiraSceneController>();

    // The bridge keeps its own object across scene loads; a later load of this scene finds it
    // registered and its second copy removes itself.
    engine::SceneObject::Create(host::SwiftEventManager::ObjectName)->AddComponent<host::SwiftEventManager>();

    engine::SceneObject::Create("Permissions")->AddComponent<host::Permissions>();

    // The display's canvas: the spawned game's panels and the splash over it.
    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("LegacyCanvas");
    core::PanelLayout::MakeCanvas(*canvas, DisplaySortingOrder);
    engine::SceneObject* gameRoot = core::PanelLayout::FullScreen(canvas->GetTransform(), "GameRoot");
    core::GameSplashScreen* splash = BuildSplash(canvas->GetTransform());

    engine::SceneObject* spawnerObject = engine::SceneObject::Create("GameSpawnManager");
    auto* spawner = spawnerObject->AddComponent<selector::GameSpawnManager>();
    spawner->SetRoot(gameRoot->GetTransform());
    spawner->GameSplashScreen = splash;
    auto* legacy = dynamic_cast<backend::DatabaseManagerLegacy*>(backend::DatabaseManager::Instance());
    if (legacy)
        spawner->GamesCollection = legacy->GetGamesCollection();
    else
        engine::Debug::LogWarning("Nira Legacy: no legacy data manager; the spawner has no games collection");

    // Lent games' templates wait inactive, so that only their spawned copies run.
    engine::SceneObject* templates = engine::SceneObject::Create("LegacyGameTemplates");
    templates->SetActive(false);
    for (const NiraLegacyScene::Lender& lend : engine::Engine::Current().GetRegistry().Get<Lenders>().list)
        if (lend) lend(templates->GetTransform(), spawner->GamesCollection.get());
}

}  // namespace

void NiraLegacyScene::AddGameLender(Lender lender) {
    engine::Engine::Current().GetRegistry().Get<Lenders>().list.push_back(std::move(lender));
}

void NiraLegacyScene::Register() {
    engine::Engine::Current().Scenes().RegisterScene(core::AppConstants::Scenes::Games::Nira().BuildScene,
                                                     [](engine::Scene) { BuildScene(); });
}

}  // namespace legacymap
