#pragma once
#include "engine/compat/DateTime.h"

namespace backend {

// The current UTC time of the running engine's wall clock (the system clock when no engine
// runs), kind Utc. Records that fall back to "now" read it here.
engine::compat::DateTime WallClockUtcNow();

}  // namespace backend
