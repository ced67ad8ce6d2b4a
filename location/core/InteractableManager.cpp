/*
 * Passes on what happens to single interactables as events of the manager. A kill or a reached
 * target first drops the manager's own subscription on that interactable and then goes to the
 * listeners, while damage goes straight through and can repeat. Disabling the manager empties
 * these outcome events before its scene object is destroyed.
 */
#include "location/core/InteractableManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "host/log/DeveloperLog.h"
#include "location/core/FactoryPool.h"
#include "location/core/Interactable.h"

namespace location {

namespace {
Interactable* RequireInteractable(IInteractable* interactable, const char* operation) {
    // The cast is needed because the handlers unsubscribe from events reached through the concrete
    // class. A null argument also ends up here and is logged as "null".
    auto* concrete = dynamic_cast<Interactable*>(interactable);
    if (!concrete)
        host::DeveloperLog::LogError(std::string("InteractableManager.") + operation +
                                     ": the interactable is not an Interactable (" +
                                     (interactable ? interactable->TypeName() : std::string("null")) + ")");
    return concrete;
}
}  // namespace

std::vector<engine::SceneObject*> InteractableManager::SpawnedObjects() const {
    FactoryPool* pool = factoryPool.Get();
    return pool ? pool->SpawnedObjects() : std::vector<engine::SceneObject*>{};
}

void InteractableManager::WhenDisabled() {
    OnInteractableKilled.Clear();
    OnInteractableReachedTarget.Clear();
    OnInteractableTakeDamage.Clear();
    engine::SceneObject* object = GetSceneObject();
    // The checks keep destruction from being requested again when the object is already dead or on
    // its way out.
    if (object && object->IsAlive() && !object->IsPendingDestroy()) engine::Destroy(object);
}

void InteractableManager::InteractableKilled(IInteractable* interactable, IInteractable* other) {
    Interactable* concrete = RequireInteractable(interactable, "InteractableKilled");
    if (!concrete) return;
    // Unsubscribing comes before the relay, so whatever a listener does with the interactable,
    // this subscription is already gone.
    concrete->OnKilled -= engine::Bind(this, &InteractableManager::InteractableKilled);
    if (OnInteractableKilled) OnInteractableKilled(interactable, other);
}

void InteractableManager::InteractableTargetReached(IInteractable* interactable, IInteractable* other) {
    Interactable* concrete = RequireInteractable(interactable, "InteractableTargetReached");
    if (!concrete) return;
    concrete->OnTargetReached -= engine::Bind(this, &InteractableManager::InteractableTargetReached);
    if (OnInteractableReachedTarget) OnInteractableReachedTarget(interactable, other);
}

void InteractableManager::InteractableTakeDamage(IInteractable* interactable, IInteractable* other) {
    // Needs no concrete type, since no subscription is removed here.
    if (OnInteractableTakeDamage) OnInteractableTakeDamage(interactable, other);
}

}  // namespace location
