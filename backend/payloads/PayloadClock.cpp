/*
 * Supplies the current time to records, preferring the running engine's clock.
 */
#include "backend/payloads/PayloadClock.h"

#include <chrono>

#include "engine/compat/SystemClock.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"

namespace backend {

engine::compat::DateTime WallClockUtcNow() {
    // The engine is looked up on each call, so the source follows engine start and stop.
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    auto now = engine ? engine::WallClockNow(*engine) : std::chrono::system_clock::now();
    return engine::compat::FromSystemClock(now, engine::compat::DateTimeKind::Utc);
}

}  // namespace backend
