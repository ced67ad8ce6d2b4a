/*
 * Filters the scene-assigned components down to those that implement `ICharacterBehavior` and runs
 * setup and cleanup on them in list order. The filtered list is built afresh on each call, so a
 * change to the assigned elements takes effect at the next one.
 */
#include "location/core/BehaviorsList.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace location {

std::vector<ICharacterBehavior*> BehaviorsList::Behaviors() const {
    std::vector<ICharacterBehavior*> out;
    if (!_exists) return out;
    for (const auto& c : _characterBehavior)
        if (auto* b = dynamic_cast<ICharacterBehavior*>(c.Get())) out.push_back(b);
    return out;
}

// Indexes count behaviours, not raw elements: in a list of behaviour, other component, behaviour,
// index 1 is the third element.
ICharacterBehavior* BehaviorsList::operator[](int i) const {
    std::vector<ICharacterBehavior*> all = Behaviors();
    return i >= 0 && static_cast<size_t>(i) < all.size() ? all[static_cast<size_t>(i)] : nullptr;
}

void BehaviorsList::ReportConfigurationErrors(const std::string& owner) const {
    for (const auto& c : _characterBehavior)
        if (c && !dynamic_cast<ICharacterBehavior*>(c.Get()))
            engine::Debug::LogError(owner + ": the behaviour list holds " + c->GetSceneObject()->Name() +
                                    ", which is not a character behaviour; left out");
}

void BehaviorsList::Setup() const {
    for (ICharacterBehavior* b : Behaviors()) b->Setup();
}

void BehaviorsList::Cleanup() const {
    for (ICharacterBehavior* b : Behaviors()) b->Cleanup();
}

}  // namespace location
