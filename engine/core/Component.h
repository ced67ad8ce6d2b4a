#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

// A behaviour attached to a scene object. The engine calls the `When…` callbacks at the moments
// they name and the `Each…` hooks every frame, fixed step and late in the frame, while the
// component is enabled and its object is active in the hierarchy.
class Component : public Object {
public:
    Component() = default;
    // Copies the component's own state only; the copy is attached by whoever made it.
    Component(const Component& other);
    ~Component() override;

    SceneObject* GetSceneObject() const { return _sceneObject; }
    Transform* GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    const std::string& Name() const;
    void SetName(std::string name);
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Routines run on this component: they stop when it is destroyed or its object is
    // deactivated, not when the component is merely disabled.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Engine callbacks.
    virtual void WhenCreated() {}
    virtual void WhenEnabled() {}
    virtual void WhenDisabled() {}
    virtual void WhenStarted() {}
    virtual void WhenDestroyed() {}
    virtual void WhenApplicationQuits() {}
    virtual void WhenApplicationPaused(bool /*paused*/) {}
    virtual void WhenApplicationFocused(bool /*focused*/) {}
    virtual void EachFrame() {}
    virtual void EachFixedStep() {}
    virtual void EachLateFrame() {}
    // Physics notifications.
    virtual void WhenTriggerEntered(Collider& /*other*/) {}
    virtual void WhenTriggerStays(Collider& /*other*/) {}
    virtual void WhenTriggerExited(Collider& /*other*/) {}
    virtual void WhenCollisionEntered(const Collision& /*collision*/) {}
    virtual void WhenCollisionStays(const Collision& /*collision*/) {}
    virtual void WhenCollisionExited(const Collision& /*collision*/) {}
    // Rendering notifications.
    virtual void WhenBecameVisible() {}
    virtual void WhenBecameInvisible() {}

    // A named notification (SendMessage, and host calls with their one string argument).
    // Returns true when this component handles `message`.
    virtual bool HandleMessage(std::string_view /*message*/, std::string_view /*argument*/) { return false; }

    // Engine state, read by the frame loop.
    bool IsCreated() const { return _created; }
    bool IsStarted() const { return _started; }

private:
    friend class SceneObject;
    friend class Engine;
    friend class RoutineScheduler;

    SceneObject* _sceneObject = nullptr;
    bool _enabled = true;
    bool _created = false;        // WhenCreated ran
    bool _enabledCalled = false;  // WhenEnabled ran without a matching WhenDisabled
    bool _started = false;
    bool _startQueued = false;
    bool _destroyQueued = false;
    std::vector<int> _routines;  // ids of the routines running on this component
    Component* (*_cloner)(const Component&) = nullptr;
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return _sceneObject ? _sceneObject->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _sceneObject ? _sceneObject->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _sceneObject ? _sceneObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _sceneObject ? _sceneObject->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _sceneObject ? _sceneObject->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine
