/*
 * Turns a soldier's death into a report and an effect, and passes rock drops on to subscribers.
 */
#include "chapters/core/MonkeySoldierManager.h"

namespace chapters {

void MonkeySoldierManager::DoKilled(location::IInteractable* interactable, location::IInteractable* other) {
    engine::Transform* t = interactable ? interactable->GetTransform() : nullptr;
    // Taken before FriendKilled, so the effect appears where the soldier stood whatever that call
    // does to it.
    const engine::Vector3 position = t ? t->Position() : engine::Vector3::Zero();
    FriendKilled(interactable, other);
    if (t) PlayDeathFX(position);
}

void MonkeySoldierManager::DoDropRock(location::IInteractable* interactable, location::IInteractable* other) {
    if (OnDropRock) OnDropRock(interactable, other);
}

}  // namespace chapters
