#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "session/environment/GameEnvironment.h"

namespace runner {

class DashvaleEnvironmentData;
class DayNightCycle;

// The runner's environment of a play: the selected theme's scenery template under the scene's
// 3D root, its scenery spawner placed behind the player, its day-night cycle started and stopped
// with the run, and the theme's sky when the app is not in AR.
class DashvaleEnvironment : public session::GameEnvironment {
public:
    DashvaleEnvironment() = default;
    // A copy holds no environment of its own.
    DashvaleEnvironment(const DashvaleEnvironment& other) : session::GameEnvironment(other) {}

    // Without the runner's data manager or environment data: logged, and nothing is placed.
    void InstantiateEnvironment() override;
    void ApplyEnvironmentSkybox() override;
    void DestroyEnvironment() override;
    void StartGame() override;
    void StopGame() override;

    DayNightCycle* Cycle() const { return _dayNightCycle.Get(); }

private:
    // The selected theme's data; none (logged) when the manager is not the runner's or has none.
    std::shared_ptr<DashvaleEnvironmentData> CurrentEnvironmentData() const;

    engine::Ref<DayNightCycle> _dayNightCycle;
};

}  // namespace runner
