#include "core/ListExtension.h"

#include <chrono>
#include <memory>

#include "engine/core/EngineOptions.h"

namespace core {

namespace {
struct ListExtensionState {
    std::unique_ptr<engine::Random> rng;
};
}  // namespace

engine::Random& ListExtension::Rng() {
    // Without an engine (never in the game) a fixed generator keeps the call harmless.
    static thread_local engine::Random detached(1);
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return detached;
    auto& state = e->GetRegistry().Get<ListExtensionState>();
    if (!state.rng) {
        auto ticks = engine::WallClockNow(*e).time_since_epoch().count();
        state.rng = std::make_unique<engine::Random>(static_cast<uint64_t>(ticks));
    }
    return *state.rng;
}

}  // namespace core
