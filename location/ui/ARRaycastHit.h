#pragma once
#include "engine/ar/ARTypes.h"

namespace location {

// Where the player's tap met a tracked plane.
using ARRaycastHit = engine::ARRaycastHit;

}  // namespace location
