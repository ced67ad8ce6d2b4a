#pragma once
#include <optional>

#include "core/AppConstants.h"
#include "core/ui/scenes/SceneController.h"

namespace core::test {

// The root controller of a game scene that lives above this target: an empty scene that is set
// up, entered and left at once, so that its state can be entered and left.
class StandInSceneController : public SceneController {
public:
    // The scene it stands for; set by the scene's builder.
    AppConstants::SceneData sceneData;

protected:
    std::optional<AppConstants::SceneData> _sceneData() const override { return sceneData; }
    void EnterData() override {
        SceneController::EnterData();
        EnterDataDone();
    }
    void EnterProcess() override { EnterProcessDone(); }
};

}  // namespace core::test
