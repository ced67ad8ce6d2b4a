#pragma once
#include <vector>

#include "chapters/core/NiraMovement.h"
#include "engine/core/Ref.h"

namespace location {
class IInteractable;
class Interactable;
}  // namespace location

namespace chapters {

// Keeps the demons inside the heroine's proximity volume, in order of arrival, and names the one
// she must face: the first to arrive, then the nearest.
class NiraMovementDemon : public NiraMovement {
public:
    std::vector<engine::Ref<location::Interactable>> demons;

    void Setup() override { demons.clear(); }
    void Cleanup() override { demons.clear(); }

    bool IsDemonNearby() const { return !demons.empty(); }
    // Bound to the heroine's detector: only a demon's hit part counts.
    void DoEnterCollisionInteractableDetector(location::IInteractable* interactable);
    void DoExitCollisionInteractableDetector(location::IInteractable* interactable);
    void AddDemon(location::Interactable* demon);
    void RemoveDemon(location::Interactable* demon);
    // The nearest live demon of the list (the earlier on equal distances), or none.
    location::Interactable* GetNearbyDemon();
    void FindNextTarget();

private:
    // The demon that owns a hit part: the monster found on its object or its parents.
    static location::Interactable* DemonOf(location::IInteractable* part);
    static bool IsDemonChild(location::IInteractable* interactable);
};

}  // namespace chapters
