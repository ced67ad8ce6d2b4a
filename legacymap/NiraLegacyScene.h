#pragma once
#include <functional>

namespace engine {
class Transform;
}
namespace backend {
class GamesCollection;
}

namespace legacymap {

// The build scene "Nira Legacy": the older heroine game's controller, the legacy bridge (object
// "SwiftEventManager", kept across scene loads), the legacy spawner (object "GameSpawnManager",
// with its root on the display's canvas, the game splash and the legacy data manager's games
// collection), the permissions and the display's canvas. No app state opens it; the system defines
// no concrete legacy game, so by itself the legacy spawn finds no template.
struct NiraLegacyScene {
    // Lends a legacy game to the scene: called while the scene is built, with the inactive parent
    // for game templates and the spawner's games collection (null without the legacy data
    // manager). Kept per engine; the scene calls every lender in the order they were added.
    using Lender = std::function<void(engine::Transform* templates, backend::GamesCollection* games)>;
    static void AddGameLender(Lender lender);

    // Registers the scene with the current engine's scene manager (replacing an earlier builder of
    // that name).
    static void Register();
};

}  // namespace legacymap
