#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace location {

class FactoryPool;
class IInteractable;

// Owns a pool of interactables and relays their outcomes. A spawner subscribes the manager's
// handlers bound as `Bind(this, &InteractableManager::InteractableKilled)` (and
// `…::InteractableTargetReached`) so that the manager removes exactly that subscription.
class InteractableManager : public engine::Component {
public:
    using Outcome = engine::Delegate<void(IInteractable* interactable, IInteractable* other)>;

    engine::Ref<FactoryPool> factoryPool;

    engine::Delegate<void(IInteractable* interactable)> OnInteractableSpawned;
    Outcome OnInteractableKilled;
    Outcome OnInteractableReachedTarget;
    Outcome OnInteractableTakeDamage;

    // The pool's handed-out objects, oldest first (empty without a pool).
    std::vector<engine::SceneObject*> SpawnedObjects() const;

    // Clears the outcome events (not `OnInteractableSpawned`), then destroys the manager's own
    // scene object.
    void WhenDisabled() override;
    // An interactable that is no `Interactable` is a configuration error, logged, and relays
    // nothing.
    virtual void InteractableKilled(IInteractable* interactable, IInteractable* other);
    virtual void InteractableTargetReached(IInteractable* interactable, IInteractable* other);
    virtual void InteractableTakeDamage(IInteractable* interactable, IInteractable* other);
};

}  // namespace location
