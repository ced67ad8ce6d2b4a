/*
 * Gives interactables a shared base that joins the engine component to the `IInteractable`
 * contract. Engine hooks arrive in the protected `When...` methods and leave as virtual calls or
 * delegates, while most actions default to doing nothing, so a subclass overrides just what it
 * needs.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "location/core/IInteractable.h"

namespace location {

// Base of the interactables: physics trigger contacts become `OnEnterCollision` and
// `OnExitCollision` with the other side's interactable, and one animation wait at a time.
class Interactable : public engine::Component, public IInteractable {
public:
    std::string TypeName() const override { return engine::Object::TypeName(); }

    // Set while an animation wait is pending and empty otherwise; it is what limits the object to
    // one wait.
    engine::RoutineHandle crOnAnimationFinished;
    // May stay empty: the animation queries then answer false or 0.
    engine::Ref<engine::Animator> animator;
    engine::Delegate<void(IInteractable* other)> OnDamaged;
    engine::Delegate<void(IInteractable* self, IInteractable* other)> OnKilled;
    engine::Delegate<void(IInteractable* self, IInteractable* other)> OnTargetReached;
    engine::Delegate<void(engine::Vector3)> OnMoveToTarget;

    // The qualified call matters: an unqualified one would find this override again and recurse
    // without end.
    engine::SceneObject* GetSceneObject() const override { return engine::Component::GetSceneObject(); }
    engine::Transform* GetTransform() const override { return engine::Component::GetTransform(); }
    Interactable* GetInteractable() override { return this; }
    using IInteractable::GetComponent;
    std::string GetSceneObjectName() const override;

    void Pause() override {}
    void Resume() override {}
    bool CanExecute() const override { return true; }
    void Execute() override {}
    void OnEnterCollision(IInteractable*) override {}
    void OnExitCollision(IInteractable*) override {}
    void Attack(IInteractable*, Finished) override {}
    void KillInteractable(IInteractable* other) override;
    void TargetReached(IInteractable* other) override;

    void OnAnimationFinished(const std::string& animName, bool checkAnimStart, AnimationFinished onFinished) override;
    void OnAnimationFinished(const std::string& animName, float progress, bool checkAnimStart,
                             AnimationFinished onFinished) override;
    bool IsAnimationPlaying(const std::string& animName) const override;
    float GetAnimationProgress(const std::string& animName) const override;
    // Stops the running wait; its callback never runs.
    void StopOnAnimationFinished();

protected:
    // Only raises `OnDamaged`; no health is kept here.
    virtual void TakeDamage(IInteractable* other);
    engine::SceneObject* ComponentHost() const override { return engine::Component::GetSceneObject(); }

    void WhenCreated() override;
    void WhenDisabled() override;
    void WhenTriggerEntered(engine::Collider& other) override;
    void WhenTriggerExited(engine::Collider& other) override;

private:
    // `byProgress` picks the ending: true waits until the clip reaches `progress`, false ignores
    // `progress` and waits until the clip stops playing.
    engine::Routine WaitForAnimation(std::string animName, float progress, bool byProgress, bool checkAnimStart,
                                     AnimationFinished onFinished);
    // In the animator's own time unit; 0 without an animator.
    float GetCurrentAnimationLength(int layer) const;
    float GetCurrentAnimationTime(int layer) const;
};

}  // namespace location
