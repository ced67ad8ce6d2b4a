#pragma once
#include "location/core/Interactable.h"

namespace location {

// A proximity volume: its unit trigger shape is scaled to `radius` when created, and meetings are
// reported through `OnDetectorEnter` and `OnDetectorExit`.
class InteractableDetector : public Interactable {
public:

    engine::Vector3 radius{8, 8, 8};
    engine::Delegate<void(IInteractable*)> OnDetectorEnter;
    engine::Delegate<void(IInteractable*)> OnDetectorExit;

    void OnEnterCollision(IInteractable* other) override {
        if (OnDetectorEnter) OnDetectorEnter(other);
    }
    void OnExitCollision(IInteractable* other) override {
        if (OnDetectorExit) OnDetectorExit(other);
    }

protected:
    void WhenCreated() override;
};

// A waypoint of a moving character.
struct TargetTransform {
    engine::Ref<engine::Transform> Transform;
    engine::Vector3 Offset;
    engine::Delegate<void(IInteractable*)> OnNonFinalTargetReachedCallback;
    float TargetReachedThreshold = 0;
};

}  // namespace location
