#pragma once

namespace engine {

// Whether a query reports trigger colliders: as the global setting says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
