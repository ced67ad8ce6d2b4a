/*
 * Ends a demon's run in one of two ways: a kill goes through EnemyKilled and then shows the death
 * effect at the remembered place, while a reached target is attacked by the demon.
 */
#include "chapters/core/DemonManager.h"

#include "location/core/IInteractable.h"

namespace chapters {

void DemonManager::DoKilled(location::IInteractable* interactable, location::IInteractable* other) {
    // Where it died, read before the pool takes it back.
    engine::Transform* t = interactable ? interactable->GetTransform() : nullptr;
    const engine::Vector3 position = t ? t->Position() : engine::Vector3::Zero();
    EnemyKilled(interactable, other);
    if (t) PlayDeathFX(position);
}

void DemonManager::DoTargetReached(location::IInteractable* interactable, location::IInteractable* other) {
    if (interactable) interactable->Attack(other, {});
}

}  // namespace chapters
