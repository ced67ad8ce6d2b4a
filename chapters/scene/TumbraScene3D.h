#pragma once
#include "session/environment/GameScene3D.h"

namespace chapters {

// The root of the chapter game scene's 3D content.
class TumbraScene3D : public session::GameScene3D {};

}  // namespace chapters
