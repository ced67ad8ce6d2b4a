#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "location/core/CharacterBehavior.h"
#include "location/core/Interactable.h"

namespace engine {
class Transform;
}

namespace chapters {

// Keeps a demon invisible until the Lens sees it; a sighting shows it for 15 s, and a later one
// starts the 15 s again. The Lens is reached only through its target list (`RegisterTarget`,
// `UnregisterTarget`) and the ability's `FXController`, so the behaviour needs no Lens type: the
// operations that take one are templates, made where the Lens calls them.
class BehaviorSeenByLens : public location::CharacterBehavior {
public:
    static constexpr float DURATION_REMAIN_VISIBLE = 15;

    engine::Ref<engine::ParticleSystem> particles_Puff;
    bool _hiddenOnStart = true;

    // Adding and removing this behaviour's transform on one Lens effect.
    struct LensTargets {
        std::function<void(engine::Transform*)> Register;
        std::function<void(engine::Transform*)> Unregister;
    };

    template <class LensEffect>
    static LensTargets TargetsOf(LensEffect* lens) {
        engine::Ref<LensEffect> held = lens;
        return {[held](engine::Transform* t) {
                    if (LensEffect* l = held.Get()) l->RegisterTarget(t);
                },
                [held](engine::Transform* t) {
                    if (LensEffect* l = held.Get()) l->UnregisterTarget(t);
                }};
    }

    template <class LensEffect>
    void RegisterLens(LensEffect* lens) {
        RegisterLens(TargetsOf(lens));
    }
    template <class LensEffect>
    void UnregisterLens(LensEffect* lens) {
        UnregisterLens(TargetsOf(lens));
    }
    // Called by the Lens ability when its view finds this demon.
    template <class LensAbility>
    void DoSeenByLens(LensAbility* ability) {
        if (!ability) return;
        DoSeenByLens(TargetsOf(ability->FXController.Get()), ability);
    }

    void RegisterLens(const LensTargets& lens);
    void UnregisterLens(const LensTargets& lens);
    void DoSeenByLens(const LensTargets& lens, location::IInteractable* ability);
    // Stops the reveal; the demon keeps its current visibility.
    void AbortSequence();
    bool IsRevealing() const { return static_cast<bool>(AutoHideCr); }

private:
    engine::Routine Reveal(LensTargets lens, engine::Ref<location::Interactable> ability);
    void PlayPuff();

    engine::RoutineHandle AutoHideCr;
};

}  // namespace chapters
