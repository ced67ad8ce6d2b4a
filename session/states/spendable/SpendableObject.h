#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace session {

// Base of the object the player picks up in a spendable location. A concrete spendable reports the
// pickup with `Collect` (or `PickUp`) and the end of its collection (a fly into the inventory, for
// instance) with `Collected`; the listening state takes it from there.
class SpendableObject : public engine::Component {
public:
    using SpendableHandler = engine::Handler<void(SpendableObject*)>;

    void AddOnCollected(SpendableHandler handler) { OnCollected += std::move(handler); }
    void RemoveOnCollected(const SpendableHandler& handler) { OnCollected -= handler; }
    void AddOnPickUp(SpendableHandler handler) { OnPickUp += std::move(handler); }
    void RemoveOnPickUp(const SpendableHandler& handler) { OnPickUp -= handler; }

    virtual void Collect();
    virtual void Collected();
    virtual void PickUp();

protected:
    // Only concrete spendables are made.
    SpendableObject() = default;
    SpendableObject(const SpendableObject&) = default;

    engine::Delegate<void(SpendableObject*)> OnCollected;
    engine::Delegate<void(SpendableObject*)> OnPickUp;
};

}  // namespace session
