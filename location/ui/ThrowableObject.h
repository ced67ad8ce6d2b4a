#pragma once
#include "engine/core/Component.h"

namespace location {

// Marks a thrown spendable; the collectible play removes every one still in the scene when it
// cleans up (engine::FindObjectsOfType<ThrowableObject>).
class ThrowableObject : public engine::Component {};

}  // namespace location
