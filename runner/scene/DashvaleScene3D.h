#pragma once
#include "session/environment/GameScene3D.h"

namespace runner {

// The runner's 3D root.
class DashvaleScene3D : public session::GameScene3D {};

}  // namespace runner
