#pragma once
#include "session/states/play/GameCollectibleSavedState.h"

namespace chapters {

// "COLLECTIBLE_SAVED" of the chapter game: the framework's, unchanged.
class TumbraCollectibleSavedState : public session::GameCollectibleSavedState {};

}  // namespace chapters
