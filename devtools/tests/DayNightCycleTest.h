#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}
namespace runner {
class DashvaleEnvironmentData;
class DayNightCycle;
}  // namespace runner

namespace devtools {

// Drives the day-and-night cycle of one theme environment: the start button starts it, the stop
// button returns it to day at once.
class DayNightCycleTest : public engine::Component {
public:
    static constexpr const char* SceneName = "DayNightCycleTest";
    static void Register();

    engine::Ref<runner::DayNightCycle> dayNightCycle;
    std::vector<std::shared_ptr<runner::DashvaleEnvironmentData>> environments;
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::Button> stopButton;
    std::shared_ptr<runner::DashvaleEnvironmentData> environmentData;

protected:
    void WhenStarted() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void DoStart();
    void DoStop();
};

}  // namespace devtools
