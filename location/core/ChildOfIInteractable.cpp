/*
 * Stands in for another interactable: queries and commands go to the parent, while contacts, kills
 * and attacks are relayed to both sides. Each relay asks `parent()` first; without a parent,
 * queries give null, an empty name, false or 0, and commands do nothing.
 */
#include "location/core/ChildOfIInteractable.h"

namespace location {

// The raw pointer is not cleared when the parent is destroyed, so it is handed out only while the
// weak component reference still holds.
IInteractable* ChildOfIInteractable::parent() const { return _parentComponent ? _parent : nullptr; }

void ChildOfIInteractable::SetParent(IInteractable* parent) {
    _parent = parent;
    // An interactable that is not an engine component leaves this reference empty and so reads as
    // no parent.
    _parentComponent = dynamic_cast<engine::Component*>(parent);
}

// Gives the parent's object, not the one that carries this collider part; `ComponentHost` gives
// that one.
engine::SceneObject* ChildOfIInteractable::GetSceneObject() const {
    IInteractable* p = parent();
    return p ? p->GetSceneObject() : nullptr;
}

engine::Transform* ChildOfIInteractable::GetTransform() const {
    IInteractable* p = parent();
    return p ? p->GetTransform() : nullptr;
}

Interactable* ChildOfIInteractable::GetInteractable() {
    IInteractable* p = parent();
    return p ? p->GetInteractable() : nullptr;
}

std::string ChildOfIInteractable::GetSceneObjectName() const {
    IInteractable* p = parent();
    return p ? p->GetSceneObjectName() : std::string();
}

void ChildOfIInteractable::Execute() {
    if (IInteractable* p = parent()) p->Execute();
}
void ChildOfIInteractable::Pause() {
    if (IInteractable* p = parent()) p->Pause();
}
void ChildOfIInteractable::Resume() {
    if (IInteractable* p = parent()) p->Resume();
}

void ChildOfIInteractable::OnEnterCollision(IInteractable* other) {
    IInteractable* p = parent();
    if (p) p->OnEnterCollision(other);
    // The parent is looked up again because its own handler may have destroyed it. The other side
    // is told of the parent, not of this part.
    if (other && parent()) other->OnEnterCollision(parent());
}

void ChildOfIInteractable::OnExitCollision(IInteractable* other) {
    IInteractable* p = parent();
    if (p) p->OnExitCollision(other);
    if (other && parent()) other->OnExitCollision(parent());
}

void ChildOfIInteractable::TargetReached(IInteractable* other) {
    IInteractable* p = parent();
    if (p) p->TargetReached(other);
    if (other && parent()) other->TargetReached(parent());
}

// Goes both ways like a contact: the parent is killed by `other`, then `other` by the parent if
// that still exists. With a null `other` only the parent is killed.
void ChildOfIInteractable::KillInteractable(IInteractable* other) {
    IInteractable* p = parent();
    if (p) p->KillInteractable(other);
    if (other && parent()) other->KillInteractable(parent());
}

void ChildOfIInteractable::Attack(IInteractable* other, Finished onFinished) {
    IInteractable* p = parent();
    if (p) p->Attack(other, onFinished);
    // Both sides get their own copy of the callback, so it can run once for each.
    if (other && parent()) other->Attack(parent(), onFinished);
}

// Without a parent the callback is dropped and does not run.
void ChildOfIInteractable::OnAnimationFinished(const std::string& animName, bool checkAnimStart,
                                               AnimationFinished onFinished) {
    if (IInteractable* p = parent()) p->OnAnimationFinished(animName, checkAnimStart, std::move(onFinished));
}

void ChildOfIInteractable::OnAnimationFinished(const std::string& animName, float progress, bool checkAnimStart,
                                               AnimationFinished onFinished) {
    if (IInteractable* p = parent()) p->OnAnimationFinished(animName, progress, checkAnimStart, std::move(onFinished));
}

bool ChildOfIInteractable::IsAnimationPlaying(const std::string& animName) const {
    IInteractable* p = parent();
    return p && p->IsAnimationPlaying(animName);
}

float ChildOfIInteractable::GetAnimationProgress(const std::string& animName) const {
    IInteractable* p = parent();
    return p ? p->GetAnimationProgress(animName) : 0;
}

}  // namespace location
