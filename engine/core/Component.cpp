/*
 * Ties a component to the scene object it is attached to and to the current Engine. Name, tag and
 * transform are read through the scene object, with an empty name, "Untagged" or null when there
 * is none. Changes of the enabled flag and routine requests go on to the engine, which holds the
 * routine scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

// The scene object, lifecycle flags, creation order and routine ids keep their defaults, so a copy
// starts unattached and not yet created.
Component::Component(const Component& other)
    : Object(other), _hooks(other._hooks), _enabled(other._enabled), _cloner(other._cloner) {}

Component::~Component() = default;

Transform* Component::GetTransform() const {
    return _sceneObject ? _sceneObject->GetTransform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_sceneObject) _sceneObject->LineageChanged();
    // Comes before the activity check, so a started component's dispatch is updated even while its
    // object is inactive.
    if (_started) Engine::Current().UpdateDispatch(this);
    if (!IsAlive() || !_sceneObject || !_sceneObject->ActiveInHierarchy()) return;
    Engine& engine = Engine::Current();
    if (enabled) {
        engine.ComponentBecameActive(this);
    } else {
        engine.ComponentBecameInactive(this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && _enabled && _sceneObject && _sceneObject->ActiveInHierarchy();
}

const std::string& Component::Name() const {
    static const std::string empty;
    return _sceneObject ? _sceneObject->Name() : empty;
}

void Component::SetName(std::string name) {
    if (_sceneObject) _sceneObject->SetName(std::move(name));
}

const std::string& Component::Tag() const {
    static const std::string untagged = "Untagged";
    return _sceneObject ? _sceneObject->Tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const {
    return Tag() == tag;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The enabled flag is not tested: a disabled component on an active object can still start
    // routines.
    if (!IsAlive() || !_sceneObject || !_sceneObject->ActiveInHierarchy()) {
        // As on a device: a routine cannot start on an inactive object.
        Debug::LogError("Coroutine couldn't be started because the game object '" + Name() +
                        "' is inactive!");
        return RoutineHandle();
    }
    return RoutineHandle(Engine::Current().Routines().Start(std::move(routine), this));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (!handle) return;
    auto& routines = Engine::Current().Routines();
    // A handle to another component's routine is ignored.
    if (routines.OwnerOf(handle.Id()) == this) routines.Stop(handle.Id());
}

void Component::StopAllRoutines() {
    Engine::Current().Routines().StopAllOf(this);
}

}  // namespace engine
