#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace devtools {

// Checks the analytics channel to the host: when its scene starts it sends one event of each of
// 23 kinds, in a fixed order, filled with placeholder values.
class AnalyticsTest : public engine::Component {
public:
    static constexpr const char* SceneName = "AnalyticsTest";
    static constexpr int EventCount = 23;
    static void Register();
    // Builds the scene.
    static void Build(engine::Scene scene);

    // Sends the 23 events.
    void SendEvents();

protected:
    void WhenStarted() override;
};

}  // namespace devtools
