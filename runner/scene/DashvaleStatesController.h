#pragma once
#include "engine/core/Ref.h"
#include "session/states/GameStatesController.h"

namespace runner {

// The runner's state machine: its own first-time and preview states in place of the framework's.
class DashvaleStatesController : public session::GameStatesController {
public:
    void SetDashvaleFirstTimeState(session::GameState* state) { _dashvaleFirstTimeState = state; }
    void SetDashvalePreviewState(session::GameState* state) { _dashvalePreviewState = state; }

protected:
    void FirstTimeStateSetup() override;
    void PreviewStateSetup() override;

    engine::Ref<session::GameState> _dashvaleFirstTimeState;
    engine::Ref<session::GameState> _dashvalePreviewState;
};

}  // namespace runner
