#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace runner {

class DashvaleEnvironmentData;
}
namespace engine {
class Texture2D;
}
namespace runner {
class DashvaleGameplayData;

// The runner's records served under the "Dashvale" label: the gameplay data resolved over the
// segment grids and power-up records, and the themes' environments by content key.
struct DashvaleContent {
    static constexpr const char* Label = "Dashvale";
    // Keys of the environments for play with AR and without it.
    static constexpr const char* EnvironmentsPrefix = "Dashvale/Environments/";
    static constexpr const char* EnvironmentsNonARPrefix = "Dashvale/EnvironmentsNonAR/";

    std::shared_ptr<DashvaleGameplayData> gameplay;
    std::map<std::string, std::shared_ptr<DashvaleEnvironmentData>> environments;
    // The pictures served under the label (the themes' journal pictures), by content key.
    std::map<std::string, std::shared_ptr<engine::Texture2D>> textures;
    bool done = false;
    // Empty when the label loaded; what failed otherwise (logged).
    std::string error;

    // Loads everything into `into`, then sets its `done`; run it as a routine of the component
    // that waits for it. Records that fail are logged and left out.
    static engine::Routine Load(std::shared_ptr<DashvaleContent> into);
};

}  // namespace runner
