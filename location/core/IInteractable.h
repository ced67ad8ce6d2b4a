#pragma once
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Transform;
}

namespace location {

class Interactable;

// Everything in a location game that can meet another interactable, be hit, killed or reach a
// target.
class IInteractable {
public:
    using Finished = engine::Delegate<void(IInteractable*)>;
    using AnimationFinished = engine::Delegate<void()>;

    virtual ~IInteractable() = default;

    virtual engine::SceneObject* GetSceneObject() const = 0;
    virtual engine::Transform* GetTransform() const = 0;
    virtual Interactable* GetInteractable() = 0;
    // A component of type T on the object the interactable answers for.
    template <class T>
    T* GetComponent() const {
        engine::SceneObject* host = ComponentHost();
        return host ? host->GetComponent<T>() : nullptr;
    }
    virtual std::string GetSceneObjectName() const = 0;
    virtual void OnEnterCollision(IInteractable* other) = 0;
    virtual void OnExitCollision(IInteractable* other) = 0;
    virtual bool CanExecute() const = 0;
    virtual void Execute() = 0;
    virtual void TargetReached(IInteractable* other) = 0;
    virtual void KillInteractable(IInteractable* other) = 0;
    virtual void Attack(IInteractable* other, Finished onFinished) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void OnAnimationFinished(const std::string& animName, bool checkAnimStart, AnimationFinished onFinished) = 0;
    virtual void OnAnimationFinished(const std::string& animName, float progress, bool checkAnimStart,
                                     AnimationFinished onFinished) = 0;
    virtual bool IsAnimationPlaying(const std::string& animName) const = 0;
    virtual float GetAnimationProgress(const std::string& animName) const = 0;

    // The class name (the engine's name of the dynamic type): weapons are told apart by it.
    virtual std::string TypeName() const = 0;

protected:
    // The object `GetComponent` looks on.
    virtual engine::SceneObject* ComponentHost() const = 0;
};

// Whether `i` is exactly a T, not a subclass of it (an is-a test is a dynamic_cast).
template <class T>
bool IsExactly(const IInteractable* i) {
    const auto* object = dynamic_cast<const engine::Object*>(i);
    return object && object->IsExactly<T>();
}

}  // namespace location
