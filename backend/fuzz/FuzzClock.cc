// The fuzzer runs without an engine: a fixed "now" keeps runs reproducible.
#include "backend/payloads/PayloadClock.h"

namespace backend {

engine::compat::DateTime WallClockUtcNow() {
    return engine::compat::DateTime::FromParts(2024, 6, 1, 12, 0, 0, 0, engine::compat::DateTimeKind::Utc);
}

}  // namespace backend
