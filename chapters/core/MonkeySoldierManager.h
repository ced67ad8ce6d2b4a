#pragma once
#include "chapters/core/ChapterCharacterManager.h"
#include "engine/core/Delegate.h"
#include "location/core/FriendManager.h"
#include "location/core/InteractableDetector.h"

namespace chapters {

// The base of the Bridge chapter's soldier manager: deaths with their effect, and the volume in
// which soldiers become the demons' targets.
class MonkeySoldierManager : public ChapterCharacterManager<location::FriendManager> {
public:
    engine::Ref<location::InteractableDetector> interactableDetector;
    engine::Delegate<void(location::IInteractable* soldier, location::IInteractable* other)> OnDropRock;

    location::InteractableDetector* InteractableDetector() const { return interactableDetector.Get(); }

    virtual void DoKilled(location::IInteractable* interactable, location::IInteractable* other);
    virtual void DoTargetReached(location::IInteractable*, location::IInteractable*) {}
    virtual void DoPickupRock(location::IInteractable*) {}
    virtual void DoDropRock(location::IInteractable* interactable, location::IInteractable* other);

    void PlaySelfDestructFX(engine::Vector3 position) { PlaceEffect(selfDestructFxFactory.Get(), position); }
};

}  // namespace chapters
