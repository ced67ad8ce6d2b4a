/*
 * Registers the "Main" scene and, when that scene loads, builds the app's long-lived objects. The
 * order follows the references: the data managers come first, then the event system, the panels,
 * the scene-state machine and the helpers, and last the app controller, which is given pointers to
 * what was made before it. Panels come from templates that are registered on first need. One that
 * can't be made is logged and leaves a null pointer, and the build goes on.
 */
#include "core/app/MainScene.h"

#include <memory>
#include <string>

#include "backend/content/GamesCollection.h"
#include "backend/legacy/DatabaseManagerConfig.h"
#include "backend/legacy/DatabaseManagerLegacy.h"
#include "backend/offline/OfflineManager.h"
#include "backend/textures/DownloadedTextureManager.h"
#include "content/scenes/GameSelectorScene.h"
#include "content/scenes/RecordPanelTemplates.h"
#include "core/app/AppController.h"
#include "core/app/AppDataManager.h"
#include "core/app/AppSceneStatesController.h"
#include "selector/offline/GameSelectorOfflineController.h"
#include "core/ui/legacy/MessageManager.h"
#include "core/ui/legacy/NotificationManager.h"
#include "core/ui/loading/LoadingUI.h"
#include "core/ui/prompts/PromptManagerUI.h"
#include "core/ui/scenes/LoadingSceneGame.h"
#include "selector/loading/MobileSideLoadingGame.h"
#include "session/data/DefinitionAssetTypes.h"
#include "selector/loading/TicTacToeLoadingGame.h"
#include "selector/loading/TicTacToeUI.h"
#include "core/ui/spinners/SpinnerManager.h"
#include "core/ui/warnings/WarningPanels.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/EventSystem.h"
#include "host/crash/CrashReportClient.h"
#include "host/crash/CrashReportDatabase.h"
#include "host/crash/CrashReportService.h"
#include "host/localization/dictionary/LocDictionary.h"
#include "video/manager/RecordersManager.h"

namespace core {

namespace {

// The panel's template object in the scene, with its component of type T.
template <class T>
T* AddPanel(const char* templateName, void (*registerTemplate)()) {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    // A template already registered under this name is kept, so the engine's own version wins over
    // the default one.
    if (!templates.Has(templateName)) registerTemplate();
    engine::SceneObject* object = engine::InstantiateTemplate(templateName);
    if (!object) {
        engine::Debug::LogError(std::string("Main: no template ") + templateName);
        return nullptr;
    }
    // The panel may sit on a child of the template's object, so the children are searched too. A
    // missing panel is logged and the null goes on to the caller, while the object itself stays in
    // the scene.
    T* component = object->GetComponentInChildren<T>();
    if (!component) engine::Debug::LogError(std::string("Main: template ") + templateName + " has no panel");
    return component;
}

// Both kinds share one base type, so the app controller can hold either through the same pointer.
// The host-side kind returns before any board is made, as it needs no loading screen.
selector::LoadingSceneGame* AddLoadingGame(LoadingGameKind kind, LoadingUI* loadingUI) {
    engine::SceneObject* object = engine::SceneObject::Create("LoadingGame");
    if (kind == LoadingGameKind::HostSide) return object->AddComponent<selector::MobileSideLoadingGame>();
    auto* game = object->AddComponent<selector::TicTacToeLoadingGame>();
    // The board shows on the app's loading screen.
    game->SetLoadingGameUI(selector::TicTacToeUI::Create(loadingUI ? loadingUI->GetTransform() : nullptr));
    return game;
}

void BuildMain(LoadingGameKind loadingGameKind) {
    using engine::SceneObject;

    // Made first because the app data manager below is handed this pointer.
    auto* legacy = SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManagerLegacy>();
    // The collection and the configuration are optional: when a built-in one can't be loaded, its
    // setter isn't called and the build continues.
    if (auto collection = backend::GamesCollection::LoadBuiltIn())
        legacy->SetGamesCollection(std::make_shared<backend::GamesCollection>(std::move(*collection)));
    if (auto config = backend::DatabaseManagerConfig::LoadBuiltIn()) legacy->SetDatabaseManagerConfig(config);

    auto* data = SceneObject::Create("AppDataManager")->AddComponent<AppDataManager>();
    data->SetLegacyDatabaseManager(legacy);

    // The offline store is an asset of the scene: enabled as the scene loads.
    auto offline = std::make_shared<backend::OfflineManager>();
    // Called by hand because the store is held by a shared pointer and isn't a component of a
    // scene object. The app controller gets a copy of that pointer at the end of this function.
    offline->WhenEnabled();

    SceneObject::Create("DownloadedTextureManager")->AddComponent<backend::DownloadedTextureManager>();

    // Taps reach the screens from the first start-up prompt on, before any content scene (with an
    // event system of its own, which stands back while this first one lives) has loaded.
    SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    // The loading screen and the prompts are kept in variables because later steps refer to them.
    // The other panels are only created.
    auto* loadingUI = AddPanel<LoadingUI>(LoadingUI::TemplateName, &LoadingUI::RegisterTemplate);
    auto* prompts = AddPanel<PromptManagerUI>(PromptManagerUI::TemplateName, &PromptManagerUI::RegisterTemplate);
    AddPanel<WarningPanels>(WarningPanels::TemplateName, &WarningPanels::RegisterTemplate);
    AddPanel<MessageManager>(MessageManager::TemplateName, &MessageManager::RegisterTemplate);
    AddPanel<NotificationManager>(NotificationManager::TemplateName, &NotificationManager::RegisterTemplate);
    AddPanel<SpinnerManager>(SpinnerManager::TemplateName, &SpinnerManager::RegisterTemplate);

    AppSceneStatesController* machine = AppSceneStatesController::Create();

    // The object is made here, but its AppController component is added at the very end.
    SceneObject* root = SceneObject::Create("AppController");
    root->AddComponent<engine::AudioListener>();
    auto* dictionary = SceneObject::Create("LocDictionary")->AddComponent<host::LocDictionary>();
    dictionary->UseBuiltInFiles(host::LocDictionary::BuiltInFolder());
    auto* crash = SceneObject::Create("CrashReportService")->AddComponent<host::CrashReportService>();
    // Has to follow the panels, since the tic-tac-toe board is created on the loading screen's
    // transform. If that panel is missing, the board is given null instead.
    selector::LoadingSceneGame* loadingGame = AddLoadingGame(loadingGameKind, loadingUI);
    auto* offlineController =
        SceneObject::Create("GameSelectorOfflineController")->AddComponent<selector::GameSelectorOfflineController>();
    offlineController->CreateLayout();
    content::RegisterRecordPanelTemplates();
    SceneObject::Create("RecordersManager")->AddComponent<video::RecordersManager>();

    // Added last: its WhenCreated finds every reference in place.
    auto* app = root->AddComponent<AppController>();
    app->sceneStateController = machine;
    app->appDataManager = data;
    app->uiLoading = loadingUI;
    app->uiPromptManager = prompts;
    app->locDictionary = dictionary;
    app->crashReportService = crash;
    app->loadingGame = loadingGame;
    app->gameSelectorOfflineController = offlineController;
    app->offlineManager = offline;
}

}  // namespace

// Nothing of "Main" is built here; the objects appear when the scene manager runs the builder.
void RegisterMainScene(LoadingGameKind loadingGameKind) {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    if (!scenes.HasScene(AppConstants::Scenes::GameSelector().BuildScene)) content::RegisterGameSelectorScene();
    // Content bundles carry the games' definitions as records of these kinds.
    session::RegisterDefinitionAssetTypes();
    // The kind is captured by value because the builder runs after this function has returned.
    engine::Engine::Current().Scenes().RegisterScene(
        "Main", [loadingGameKind](engine::Scene) { BuildMain(loadingGameKind); });
}

}  // namespace core
