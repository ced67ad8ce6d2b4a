#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

// The per-frame hooks the engine walks, in frame order.
enum class ComponentHook : uint8_t { FixedStep, Frame, LateFrame };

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
    // Which per-frame hooks the component's type overrides (bit per ComponentHook), set when it is
    // added; a walk never calls the others. All of them until known.
    uint8_t _hooks = 0b111;
    // Kept by the engine so that a walk needs no other memory than the component's: started,
    // enabled, alive and active in the hierarchy.
    bool _dispatched = false;
    bool _listed = false;  // in the engine's walk lists of its hooks, or queued to join them
    bool _enabled = true;
    bool _created = false;        // WhenCreated ran
    bool _enabledCalled = false;  // WhenEnabled ran without a matching WhenDisabled
    bool _started = false;
    bool _startQueued = false;
    bool _destroyQueued = false;
    uint64_t _creationOrder = 0;  // WhenCreated order: the order of every walk
    std::vector<int> _routines;   // ids of the routines running on this component
    Component* (*_cloner)(const Component&) = nullptr;
};

namespace detail {
// The hooks of ComponentHook that `T` overrides, itself or through a base. `&T::EachFrame` has
// the type of the class whose declaration `T` inherits, so it names Component exactly when
// nobody overrode it; an override that cannot be named from here (declared protected or
// private, or ambiguous) counts as overridden.
template <class P>
constexpr bool OwnHook(P) {
    return !std::is_same_v<P, void (Component::*)()>;
}
template <class T>
constexpr uint8_t OverriddenHooks() {
    uint8_t hooks = 0;
    if constexpr (requires { &T::EachFixedStep; }) {
        if (OwnHook(&T::EachFixedStep)) hooks |= 1u << static_cast<int>(ComponentHook::FixedStep);
    } else {
        hooks |= 1u << static_cast<int>(ComponentHook::FixedStep);
    }
    if constexpr (requires { &T::EachFrame; }) {
        if (OwnHook(&T::EachFrame)) hooks |= 1u << static_cast<int>(ComponentHook::Frame);
    } else {
        hooks |= 1u << static_cast<int>(ComponentHook::Frame);
    }
    if constexpr (requires { &T::EachLateFrame; }) {
        if (OwnHook(&T::EachLateFrame)) hooks |= 1u << static_cast<int>(ComponentHook::LateFrame);
    } else {
        hooks |= 1u << static_cast<int>(ComponentHook::LateFrame);
    }
    return hooks;
}
}  // namespace detail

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
