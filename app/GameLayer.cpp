#include "app/GameLayer.h"

#include "core/app/MainScene.h"
#include "engine/core/HostChannel.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "host/crash/NativeLog.h"
#include "host/platform/PlatformVariant.h"

namespace app {

GameLayerInstance::GameLayerInstance(engine::EngineOptions options)
    : _engine(std::make_unique<engine::Engine>(std::move(options))) {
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
