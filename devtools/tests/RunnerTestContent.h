#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "runner/content/DashvaleContent.h"

namespace runner {
class DashvaleDataCollectible;
}

namespace devtools {

// Loads the runner's content for its test scenes (the gameplay data, the themes' environments
// and collectibles of the "Dashvale" label) and hands it to `OnLoaded`, once.
class RunnerTestContent : public engine::Component {
public:
    struct Loaded {
        runner::DashvaleContent content;
        // The label's collectibles, in content-key order.
        std::vector<std::shared_ptr<runner::DashvaleDataCollectible>> collectibles;
        // The environments for play with AR, in content-key order.
        std::vector<std::shared_ptr<runner::DashvaleEnvironmentData>> environments;
    };

    std::function<void(const Loaded&)> OnLoaded;

protected:
    void WhenStarted() override;

private:
    engine::Routine Load();
};

}  // namespace devtools
