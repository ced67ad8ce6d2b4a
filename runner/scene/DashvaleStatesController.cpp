/*
 * Registers the two states held by the setters, which must therefore be called before these set-up
 * methods run.
 */
#include "runner/scene/DashvaleStatesController.h"

#include "session/states/GameState.h"

namespace runner {

void DashvaleStatesController::FirstTimeStateSetup() {
    RegisterState(_dashvaleFirstTimeState.Get(), "FIRST_TIME", true);
}

void DashvaleStatesController::PreviewStateSetup() { RegisterState(_dashvalePreviewState.Get(), "PREVIEW", true); }

}  // namespace runner
