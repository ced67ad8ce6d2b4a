#pragma once
#include "engine/core/Component.h"

namespace session {

// Marks the root of a game scene's 3D content; the game scene controller finds it and hands it
// to the states, which spawn under it.
class GameScene3D : public engine::Component {};

}  // namespace session
