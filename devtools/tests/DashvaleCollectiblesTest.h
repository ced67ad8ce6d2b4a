#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
namespace runner {
class DashvaleDataCollectible;
class DashvaleEnvironmentData;
class DashvaleGameplayData;
}  // namespace runner
namespace session {
class CollectibleObject;
}

namespace devtools {

// Steps through the runner's collectibles, one per theme: spawns a collectible's object, starts a
// runner game on its theme's environment and swaps to the next one on request.
class DashvaleCollectiblesTest : public engine::Component {
public:
    static constexpr const char* SceneName = "DashvaleCollectiblesTest";
    static void Register();

    std::vector<std::shared_ptr<runner::DashvaleDataCollectible>> Collectibles;
    std::vector<std::shared_ptr<runner::DashvaleEnvironmentData>> Environments;
    int HighScore = 0;
    engine::Ref<engine::Transform> Root3D;
    bool UseRoot3D = true;
    bool IsPreviewMode = false;
    // The gameplay data a spawned game gets when it has none: the theme's template reads it from
    // the runner's data manager, which a test scene lacks.
    std::shared_ptr<runner::DashvaleGameplayData> GameplayData;

    engine::Ref<session::CollectibleObject> currentCollectible;
    engine::Ref<engine::SceneObject> currentEnvironment;
    int currentIndex = -1;

    void NextCollectible();
    void Collect();

protected:
    void WhenStarted() override;

private:
    engine::Routine SpawnNext();
    void SpawnEnvironment(const std::shared_ptr<runner::DashvaleEnvironmentData>& environment);
    void DoCollected(session::CollectibleObject* collectible);
};

}  // namespace devtools
