#include "app/GameLayer.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "avatar/creator/AvatarCreatorScene.h"
#include "avatar/parts/PartRecords.h"
#include "backend/content/BuiltInData.h"
#include "chapters/bridge/BridgeTemplates.h"
#include "chapters/forest/ForestTemplates.h"
#include "chapters/game/TumbraGame.h"
#include "chapters/goldencircle/GoldenCircleTemplates.h"
#include "chapters/kingdom/KingdomTemplates.h"
#include "chapters/scene/TumbraScene.h"
#include "chapters/training/TrainingTemplates.h"
#include "engine/core/EngineOptions.h"
#include "legacymap/NiraLegacyScene.h"
#include "backend/content/GamesCollection.h"
#include "backend/legacy/DatabaseManagerConfig.h"
#include "backend/legacy/DatabaseManagerConfigLogin.h"
#include "backend/textures/DownloadedTextureManager.h"
#include "backend/web/ZarvoAPIDevelopment.h"
#include "backend/web/ZarvoAPIProduction.h"
#include "backend/web/ZarvoAPIStaging.h"
#include "core/AppConstants.h"
#include "core/app/DebugConsoleStartup.h"
#include "core/app/MainScene.h"
#include "devtools/debugconsole/DebugConsoleDashvale.h"
#include "devtools/debugconsole/DebugConsoleShared.h"
#include "devtools/debugconsole/DebugConsoleTumbraRefactor.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/HostChannel.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Prefs.h"
#include "host/crash/NativeLog.h"
#include "host/localization/dictionary/LocDictionary.h"
#include "host/platform/PlatformVariant.h"
#include "runner/scene/DashvaleScene.h"

namespace app {

namespace {
// One content host serves every environment here: the embedder picks the environment's host.
void UseContentHost(const std::string& url) {
    if (url.empty()) return;
    engine::content::ContentSettings settings;
    settings.host = url;
    engine::content::Content().Configure(std::move(settings));
    backend::ZarvoAPIDevelopment::SetAssetBaseUrlSetting(url);
    backend::ZarvoAPIStaging::SetAssetBaseUrlSetting(url);
    backend::ZarvoAPIProduction::SetAssetBaseUrlSetting(url);
    using BuildType = backend::DownloadedTextureManager::BuildType;
    for (BuildType type : {BuildType::Develop, BuildType::Staging, BuildType::Production})
        backend::DownloadedTextureManager::SetContentHost(type, url);
}
// The debug console's pages: the shared ones through the app controller's start-up step (which
// skips them in Production), a game's own ones on an object of their own in the game's scene,
// so the game targets never learn of the console.
std::function<void()> StartDebugConsolePages(const core::DebugConsoleVisibilityHandler& onVisibilityChanged) {
    devtools::DebugConsoleShared::WaitForBuildType();
    devtools::DebugConsoleShared::OnDebuggerVisibilityChanged() += onVisibilityChanged;
    return [onVisibilityChanged] {
        if (engine::Engine::CurrentOrNull())
            devtools::DebugConsoleShared::OnDebuggerVisibilityChanged() -= onVisibilityChanged;
    };
}
bool IsDebugConsoleGameScene(const engine::Scene& scene, const core::AppConstants::SceneData& data) {
    std::string name = scene.Name();
    return name == data.BuildScene || (data.AssetBundleScene && name == *data.AssetBundleScene);
}
template <class T>
void AddDebugConsoleGame(engine::Scene scene, const char* objectName) {
    engine::SceneObject* object = engine::SceneObject::Create(objectName);
    engine::Scenes().MoveToScene(object, scene.Handle());
    object->AddComponent<T>();
}
void AddDebugConsoleGamePages(engine::Scene scene, engine::LoadSceneMode /*mode*/) {
    using Games = core::AppConstants::Scenes::Games;
    if (IsDebugConsoleGameScene(scene, Games::Tumbra()))
        AddDebugConsoleGame<devtools::DebugConsoleTumbraRefactor>(scene, "DebugConsoleTumbraRefactor");
    else if (IsDebugConsoleGameScene(scene, Games::Dashvale()))
        AddDebugConsoleGame<devtools::DebugConsoleDashvale>(scene, "DebugConsoleDashvale");
}
// The first built-in file the start-up reads that is missing or is no JSON, as an error text;
// empty when all are there. Read here without the readers' own logging, so a broken install is
// told once.
std::string CheckBuiltInData() {
    namespace fs = std::filesystem;
    std::vector<fs::path> files = {backend::BuiltInData::Path(backend::GamesCollection::FileName),
                                   backend::BuiltInData::Path(backend::DatabaseManagerConfig::FileName)};
    // The login configuration may come as a local file instead.
    files.push_back(backend::BuiltInData::Exists(backend::DatabaseManagerConfigLogin::LocalFileName)
                        ? backend::BuiltInData::Path(backend::DatabaseManagerConfigLogin::LocalFileName)
                        : backend::BuiltInData::Path(backend::DatabaseManagerConfigLogin::FileName));
    files.push_back(fs::path(host::LocDictionary::BuiltInFolder()) /
                    (std::string(host::LocDictionary::DefaultLanguage) + ".json"));
    for (const fs::path& file : files) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) return "Built-in data missing: " + file.generic_string();
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in || nlohmann::json::parse(text.str(), nullptr, false).is_discarded())
            return "Built-in data unreadable (no JSON): " + file.generic_string();
    }
    return {};
}
}  // namespace

GameLayerInstance::GameLayerInstance(engine::EngineOptions options, const std::string& contentHost)
    : _engine(std::make_unique<engine::Engine>(std::move(options))) {
    // The app's fixed step from the first frame, not only once the app controller resets it.
    _engine->SetFixedDeltaTime(core::AppConstants::Settings::FixedTimeStep);
    // Before "Main" loads: its asset-bundle service starts the content system at set-up.
    UseContentHost(contentHost);
    // The embedding app here is the Android host's stand-in: messages reach the receiver of the
    // C entry points through the Android variant of the platform service.
    host::SelectPlatformVariant(host::PlatformVariant::Android);
    // The avatar's content records and rig templates, which the games' scenes instantiate.
    avatar::RegisterAvatarParts();
    _startupError = CheckBuiltInData();
    if (!_startupError.empty()) {
        engine::Debug::LogError(_startupError);
        return;
    }
    // The games' own build scenes, before the placeholders of "Main" would take their names.
    avatar::AvatarCreatorScene::Register();
    chapters::RegisterTumbraScene();
    chapters::RegisterTumbraGame();
    chapters::RegisterGoldenCircleTemplates();
    chapters::RegisterKingdomTemplates();
    chapters::RegisterTrainingTemplates();
    chapters::RegisterBridgeTemplates();
    chapters::RegisterForestTemplates();
    runner::DashvaleScene::Register();
    legacymap::NiraLegacyScene::Register();
    core::SetDebugConsoleStartup(&StartDebugConsolePages);
    _engine->Scenes().sceneLoaded += &AddDebugConsoleGamePages;
    core::RegisterMainScene();
    auto& scenes = _engine->Scenes();
    if (scenes.HasScene(kBuildScene)) {
        scenes.LoadScene(kBuildScene);
    } else {
        engine::Debug::Log("Engine booted; no build scene is registered yet");
    }
}

GameLayerInstance::~GameLayerInstance() = default;

void GameLayerInstance::SetReceiver(std::function<void(const std::string&)> receiver) {
    _engine->Host().SetReceiver(std::move(receiver));
}

void GameLayerInstance::SetNativeLogReceiver(NativeLogReceiver receiver) {
    host::NativeLog::SetSink(std::move(receiver));
}

bool GameLayerInstance::Send(const std::string& objectName, const std::string& method,
                             const std::string& argument) {
    return _engine->Host().Deliver(objectName, method, argument);
}

void GameLayerInstance::Step(int frames) {
    _engine->Step(frames);
}

bool GameLayerInstance::QuitRequested() const {
    return _engine->QuitRequested();
}

void GameLayerInstance::SetPaused(bool paused) {
    // After every component heard it: what they store on pausing is saved too.
    _engine->SetApplicationPaused(paused);
    if (paused) _engine->GetPrefs().Save();
}

void GameLayerInstance::SetFocused(bool focused) {
    _engine->SetApplicationFocused(focused);
    if (!focused) _engine->GetPrefs().Save();
}

void GameLayerInstance::Quit() {
    // The engine's quit tells every component and saves the preferences.
    _engine->Quit();
}

}  // namespace app
