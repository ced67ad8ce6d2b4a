#pragma once
#include "engine/core/Component.h"
#include "location/core/IInteractable.h"

namespace location {

// A part of another interactable (typically a separate collider on a child object) that relays to
// its `parent`; contacts and outcomes go both ways, parent first.
class ChildOfIInteractable : public engine::Component, public IInteractable {
public:
    std::string TypeName() const override { return engine::Object::TypeName(); }

    // Set in the scene or by the code that builds the object, before contacts happen.
    IInteractable* parent() const;
    void SetParent(IInteractable* parent);

    engine::SceneObject* GetSceneObject() const override;
    engine::Transform* GetTransform() const override;
    Interactable* GetInteractable() override;
    using IInteractable::GetComponent;
    std::string GetSceneObjectName() const override;
    void OnEnterCollision(IInteractable* other) override;
    void OnExitCollision(IInteractable* other) override;
    bool CanExecute() const override { return true; }
    void Execute() override;
    void TargetReached(IInteractable* other) override;
    void KillInteractable(IInteractable* other) override;
    void Attack(IInteractable* other, Finished onFinished) override;
    void Pause() override;
    void Resume() override;
    void OnAnimationFinished(const std::string& animName, bool checkAnimStart, AnimationFinished onFinished) override;
    void OnAnimationFinished(const std::string& animName, float progress, bool checkAnimStart,
                             AnimationFinished onFinished) override;
    bool IsAnimationPlaying(const std::string& animName) const override;
    float GetAnimationProgress(const std::string& animName) const override;

protected:
    engine::SceneObject* ComponentHost() const override { return engine::Component::GetSceneObject(); }

private:
    // The parent's component, held weakly so a destroyed parent reads as none.
    engine::Ref<engine::Component> _parentComponent;
    IInteractable* _parent = nullptr;
};

}  // namespace location
