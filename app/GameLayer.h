#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace app {

// One running game layer: the engine with the built-in content registered and the build scene
// loaded. The C entry points and the host simulator both drive it.
class GameLayerInstance {
public:
    // `contentHost`: the content host's base URL (catalogs, bundles and the collectibles' images),
    // a local setting of the embedding app; empty leaves every content download off.
    explicit GameLayerInstance(engine::EngineOptions options, const std::string& contentHost = {});
    ~GameLayerInstance();

    engine::Engine& Engine() { return *_engine; }
    void SetReceiver(std::function<void(const std::string&)> receiver);
    // Where the host's native log lines go (method "d", "w" or "e", a tag and a text).
    using NativeLogReceiver =
        std::function<void(const std::string& method, const std::string& tag, const std::string& text)>;
    void SetNativeLogReceiver(NativeLogReceiver receiver);
    bool Send(const std::string& objectName, const std::string& method, const std::string& argument);
    void Step(int frames);
    bool QuitRequested() const;

private:
    std::unique_ptr<engine::Engine> _engine;
};

// The build scene the layer boots into.
inline constexpr const char* kBuildScene = "Main";

}  // namespace app
