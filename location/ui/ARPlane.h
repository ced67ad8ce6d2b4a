#pragma once
#include "engine/ar/ARPlane.h"

namespace location {

// A tracked plane of the AR session, as the placement hands it to its owner.
using ARPlane = engine::ARPlane;

}  // namespace location
