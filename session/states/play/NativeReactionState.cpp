/*
 * Stopping runs the base state's stop before asking for the homepage.
 */
#include "session/states/play/NativeReactionState.h"

namespace session {

void NativeReactionState::StopGame() {
    BaseState::StopGame();
    GoToHomepageState();
}

}  // namespace session
