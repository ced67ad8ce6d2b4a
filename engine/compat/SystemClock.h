#pragma once
// DateTime from the system clock's readings. Apart from DateTime.h, which many sources include,
// because <chrono> is costly to parse.
#include <chrono>

#include "engine/compat/DateTime.h"

namespace engine::compat {

// The engine's clock reading as a DateTime: Utc as UTC, Local converted to the machine's zone,
// Unspecified the UTC reading without a kind.
DateTime FromSystemClock(std::chrono::system_clock::time_point time, DateTimeKind kind);

}  // namespace engine::compat
