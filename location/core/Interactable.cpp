/*
 * Translates engine events into interactable ones: trigger contacts are resolved to the other
 * side's interactable, and damage, kills and reached targets are passed to whichever delegates are
 * set. Animation waits run as a routine that polls the animator's layer 0. Its handle is kept in
 * `crOnAnimationFinished`, so that starting a wait first stops the previous one.
 */
#include "location/core/Interactable.h"

#include "engine/physics/Collider.h"
#include "location/core/ChildOfIInteractable.h"

namespace location {

namespace {
IInteractable* InteractableOn(engine::Collider& collider) {
    engine::SceneObject* object = collider.GetSceneObject();
    return object ? object->GetComponent<IInteractable>() : nullptr;
}
}  // namespace

std::string Interactable::GetSceneObjectName() const {
    engine::SceneObject* o = GetSceneObject();
    return o ? o->Name() : std::string();
}

void Interactable::WhenCreated() {
    // An animator assigned beforehand is kept; the lookup only fills an empty reference.
    if (!animator) animator = engine::Component::GetSceneObject()->GetComponent<engine::Animator>();
}

// Subscribers last for one active turn. `FactoryPool::GetNew` counts on this when it deactivates a
// live object to take it again, so an override should still call this one.
void Interactable::WhenDisabled() {
    OnDamaged.Clear();
    OnKilled.Clear();
    OnTargetReached.Clear();
}

void Interactable::WhenTriggerEntered(engine::Collider& other) {
    IInteractable* that = InteractableOn(other);
    if (!that) return;
    // A relay stands in for its parent, so the contact is reported with the parent; a relay
    // without one reports nothing.
    if (auto* relay = dynamic_cast<ChildOfIInteractable*>(that)) {
        that = relay->parent();
        if (!that) return;
    }
    OnEnterCollision(that);
}

void Interactable::WhenTriggerExited(engine::Collider& other) {
    // The relay itself, not its parent: exits are reported as found.
    if (IInteractable* that = InteractableOn(other)) OnExitCollision(that);
}

void Interactable::TakeDamage(IInteractable* other) {
    if (OnDamaged) OnDamaged(other);
}

void Interactable::KillInteractable(IInteractable* other) {
    if (OnKilled) OnKilled(this, other);
}

void Interactable::TargetReached(IInteractable* other) {
    if (OnTargetReached) OnTargetReached(this, other);
}

float Interactable::GetCurrentAnimationLength(int layer) const {
    engine::Animator* a = animator.Get();
    return a ? a->GetCurrentAnimatorStateInfo(layer).length : 0;
}

// Length times normalized time: a clip of length 2 at 0.5 gives 1.
float Interactable::GetCurrentAnimationTime(int layer) const {
    engine::Animator* a = animator.Get();
    return a ? GetCurrentAnimationLength(layer) * a->GetCurrentAnimatorStateInfo(layer).normalizedTime : 0;
}

bool Interactable::IsAnimationPlaying(const std::string& animName) const {
    engine::Animator* a = animator.Get();
    if (!a) return false;
    engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // The time test ends the clip after one pass: at length 2 and normalized time 1.25 the time is
    // 2.5, which is past 2, so it no longer counts as playing even while its state is current.
    return (info.IsName(animName) || info.name == animName) && GetCurrentAnimationTime(0) <= GetCurrentAnimationLength(0);
}

float Interactable::GetAnimationProgress(const std::string& animName) const {
    engine::Animator* a = animator.Get();
    if (!a) return 0;
    engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // Another current state reads as 0, the same as a clip that has just begun.
    if (!info.IsName(animName) && info.name != animName) return 0;
    return info.normalizedTime;
}

void Interactable::StopOnAnimationFinished() {
    // The routine is stopped only while this component is alive, but the handle is cleared either
    // way.
    if (crOnAnimationFinished && IsAlive()) StopRoutine(crOnAnimationFinished);
    crOnAnimationFinished = {};
}

void Interactable::OnAnimationFinished(const std::string& animName, bool checkAnimStart, AnimationFinished onFinished) {
    StopOnAnimationFinished();
    crOnAnimationFinished = StartRoutine(WaitForAnimation(animName, 0, false, checkAnimStart, std::move(onFinished)));
}

void Interactable::OnAnimationFinished(const std::string& animName, float progress, bool checkAnimStart,
                                       AnimationFinished onFinished) {
    StopOnAnimationFinished();
    crOnAnimationFinished = StartRoutine(WaitForAnimation(animName, progress, true, checkAnimStart, std::move(onFinished)));
}

// The name and callback are taken by value because the routine outlives the call that started it;
// references could dangle after the first suspension.
engine::Routine Interactable::WaitForAnimation(std::string animName, float progress, bool byProgress,
                                               bool checkAnimStart, AnimationFinished onFinished) {
    // Without this step, a wait on a clip that is not yet current would see it as not playing and
    // finish at once.
    if (checkAnimStart) {
        auto started = [this, animName] { return IsAnimationPlaying(animName); };
        co_await engine::WaitUntil(started);
    }
    if (byProgress) {
        // With `progress` 0.8 the wait holds at 0.79 and ends at 0.8. While another state is
        // current the reading is 0, so it keeps waiting.
        auto reaching = [this, animName, progress] { return GetAnimationProgress(animName) < progress; };
        co_await engine::WaitWhile(reaching);
    } else {
        auto playing = [this, animName] { return IsAnimationPlaying(animName); };
        co_await engine::WaitWhile(playing);
    }
    // Cleared before the callback, which may itself start a new wait: that call then finds no
    // handle to stop, and its own handle is not wiped afterwards.
    crOnAnimationFinished = {};
    if (onFinished) onFinished();
}

}  // namespace location
