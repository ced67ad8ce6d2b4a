/*
 * Runs one reveal at a time: a sighting cancels the pending one, takes the transform off the
 * lens's targets, reports "show", and after the wait reports "hide" and registers the transform
 * again.
 */
#include "chapters/core/BehaviorSeenByLens.h"

#include "engine/core/Transform.h"

namespace chapters {

void BehaviorSeenByLens::RegisterLens(const LensTargets& lens) {
    if (lens.Register) lens.Register(GetTransform());
    if (_hiddenOnStart) Report("hide", nullptr);
}

void BehaviorSeenByLens::UnregisterLens(const LensTargets& lens) {
    if (lens.Unregister) lens.Unregister(GetTransform());
}

void BehaviorSeenByLens::DoSeenByLens(const LensTargets& lens, location::IInteractable* ability) {
    AbortSequence();
    AutoHideCr = StartRoutine(Reveal(lens, ability ? ability->GetInteractable() : nullptr));
}

void BehaviorSeenByLens::AbortSequence() {
    if (AutoHideCr && IsAlive()) StopRoutine(AutoHideCr);
    AutoHideCr = {};
}

void BehaviorSeenByLens::PlayPuff() {
    if (engine::ParticleSystem* puff = particles_Puff.Get()) puff->Play();
}

// Takes the targets by value because the routine outlives the call that passed them by reference.
engine::Routine BehaviorSeenByLens::Reveal(LensTargets lens, engine::Ref<location::Interactable> ability) {
    PlayPuff();
    UnregisterLens(lens);
    Report("show", ability.Get());
    co_await engine::WaitForSeconds{DURATION_REMAIN_VISIBLE};
    Report("hide", ability.Get());
    RegisterLens(lens);
    PlayPuff();
    // Clearing the handle at the end makes IsRevealing false again.
    AutoHideCr = {};
}

}  // namespace chapters
