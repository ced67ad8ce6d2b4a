#pragma once
#include <string>

#include "session/states/play/NativeState.h"

namespace session {

// The reaction step of a host-driven flow: whoever drives it calls `StopGame` to leave, which
// returns to the homepage.
class NativeReactionState : public NativeState {
public:
    enum class ReactionMode { Manual = 0, Auto = 1 };

    std::string StateKey() const override { return "REACTION"; }
    void StartGame() override {}
    void StopGame() override;

protected:
    ReactionMode _reactionMode() const { return ReactionMode::Manual; }

    void StartState() override { BaseState::StartState(); }
    void StopState() override { BaseState::StopState(); }
};

}  // namespace session
