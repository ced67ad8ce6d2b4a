#pragma once
#include "core/ComponentSetup.h"
#include "engine/core/Delegate.h"

namespace session {

// Base of the object the player collects in a collectible play. A concrete collectible runs its
// own collect behaviour from `Collect` (an animation, a catch) and ends it with `Collected`, which
// tells the listening state.
class CollectibleObject : public core::ComponentSetup {
public:
    using CollectedHandler = engine::Handler<void(CollectibleObject*)>;

    void AddOnCollected(CollectedHandler handler) { OnCollected += std::move(handler); }
    void RemoveOnCollected(const CollectedHandler& handler) { OnCollected -= handler; }

    virtual void Collect() {}
    virtual void Collected();

protected:
    // Only concrete collectibles are made.
    CollectibleObject() = default;
    CollectibleObject(const CollectibleObject&) = default;

    engine::Delegate<void(CollectibleObject*)> OnCollected;
};

}  // namespace session
