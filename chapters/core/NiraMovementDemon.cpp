/*
 * Turns contacts with demon hit parts into a list of demons and announces targets from it. An
 * entering part is traced up to its owning monster, which joins the list, and a contact that
 * leaves exactly one demon listed announces the touched part at once. Leaving only shortens the
 * list and announces nothing. FindNextTarget measures the listed demons afresh and announces a hit
 * part of the nearest.
 */
#include "chapters/core/NiraMovementDemon.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "host/log/DeveloperLog.h"
#include "location/core/IMonster.h"
#include "location/core/Interactable.h"

namespace chapters {

namespace {
// The hit part's class name: weapons and drivers match the exact type by it.
constexpr const char* DemonChildType = "DemonChild";

// The component has to be both a monster and an Interactable; one that is only a monster is passed
// over and the search goes on.
location::Interactable* MonsterOn(engine::SceneObject* object) {
    for (engine::Component* c : object->Components())
        if (dynamic_cast<location::IMonster*>(c))
            if (auto* interactable = dynamic_cast<location::Interactable*>(c)) return interactable;
    return nullptr;
}
}  // namespace

bool NiraMovementDemon::IsDemonChild(location::IInteractable* interactable) {
    return interactable && interactable->TypeName() == DemonChildType;
}

// Starts at the part's own object and climbs, so the closest monster above wins. The part must not
// be null, which the callers ensure through IsDemonChild.
location::Interactable* NiraMovementDemon::DemonOf(location::IInteractable* part) {
    for (engine::Transform* t = part->GetTransform(); t; t = t->Parent())
        if (location::Interactable* demon = MonsterOn(t->GetSceneObject())) return demon;
    return nullptr;
}

void NiraMovementDemon::DoEnterCollisionInteractableDetector(location::IInteractable* interactable) {
    if (!IsDemonChild(interactable)) return;
    AddDemon(DemonOf(interactable));
    // Tested after the add: the first demon makes the size 1 and is announced, a second makes it 2
    // and leaves the current target alone.
    if (demons.size() == 1) TargetSelected(interactable->GetTransform());
}

void NiraMovementDemon::DoExitCollisionInteractableDetector(location::IInteractable* interactable) {
    if (!IsDemonChild(interactable)) return;
    RemoveDemon(DemonOf(interactable));
}

void NiraMovementDemon::AddDemon(location::Interactable* demon) {
    if (!demon) return;
    // Several parts can lead to the same demon, and the list holds it once.
    if (std::find(demons.begin(), demons.end(), demon) != demons.end()) {
        host::DeveloperLog::LogWarning("Failed to add demon: Already exists. " + demon->GetSceneObjectName());
        return;
    }
    demons.emplace_back(demon);
}

void NiraMovementDemon::RemoveDemon(location::Interactable* demon) {
    if (!demon) {
        host::DeveloperLog::LogWarning("Failed to remove interactable: Not found: ");
        return;
    }
    auto it = std::find(demons.begin(), demons.end(), demon);
    if (it == demons.end()) {
        host::DeveloperLog::LogWarning("Failed to delete demon: Not Found: " + demon->GetSceneObjectName() + " -> " +
                                       std::to_string(demons.size()));
        return;
    }
    demons.erase(it);
}

location::Interactable* NiraMovementDemon::GetNearbyDemon() {
    location::Interactable* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    const engine::Vector3 here = GetTransform()->Position();
    for (const auto& demon : demons) {
        // An empty reference is passed over but stays in the list, so it still counts towards its
        // size.
        if (!demon) continue;
        const float d = engine::Vector3::Distance(demon->GetTransform()->Position(), here);
        if (d < best) {
            best = d;
            nearest = demon.Get();
        }
    }
    return nearest;
}

void NiraMovementDemon::FindNextTarget() {
    location::Interactable* demon = GetNearbyDemon();
    if (!demon) return;
    for (engine::Component* c : demon->GetSceneObject()->GetComponentsInChildren<engine::Component>(true))
        if (auto* part = dynamic_cast<location::IInteractable*>(c); part && IsDemonChild(part)) {
            // The first hit part found ends the search, so one call announces at most one target.
            TargetSelected(part->GetTransform());
            return;
        }
}

}  // namespace chapters
