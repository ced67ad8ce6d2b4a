#include "app/GameLayer.h"

#include "backend/textures/DownloadedTextureManager.h"
#include "backend/web/ZarvoAPIDevelopment.h"
#include "backend/web/ZarvoAPIProduction.h"
#include "backend/web/ZarvoAPIStaging.h"
#include "core/AppConstants.h"
#include "core/app/MainScene.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/HostChannel.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "host/crash/NativeLog.h"
#include "host/platform/PlatformVariant.h"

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

}  // namespace app
