#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"

namespace app {

// One running game layer: the engine with the built-in content registered and the build scene
// loaded. The C entry points and the host simulator both drive it.
//
// The built-in data the start-up reads (the games collection, the legacy configuration files, the
// English table) is checked first: when one is missing or unreadable, one error naming it is
// logged, "Main" is not loaded (so the host hears nothing, no ready message either) and
// `StartupError` holds the error.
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

    // Empty unless the built-in data was incomplete (see above).
    const std::string& StartupError() const { return _startupError; }

    // The app's life on the phone. Preferences are saved when it is paused, when it loses focus
    // and at quit: a paused app is usually killed without another word, and what it set must be
    // there at the next start. Each save replaces the file atomically.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    // The app's quit: every component hears it, then the preferences are saved. Once only.
    void Quit();

private:
    std::unique_ptr<engine::Engine> _engine;
    std::string _startupError;
};

// The build scene the layer boots into.
inline constexpr const char* kBuildScene = "Main";

}  // namespace app
