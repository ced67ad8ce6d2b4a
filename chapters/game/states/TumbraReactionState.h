#pragma once
#include "session/states/play/GameReactionState.h"

namespace chapters {

// "REACTION" of the chapter game: the framework's, unchanged.
class TumbraReactionState : public session::GameReactionState {};

}  // namespace chapters
