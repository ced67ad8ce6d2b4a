#include "chapters/core/DemonChild.h"

#include "chapters/core/Demon.h"

namespace chapters {

Demon* DemonChild::GetDemon() const {
    // A contact may come before the part's first frame: look the demon up then.
    if (!_demon) const_cast<DemonChild*>(this)->FindDemon();
    return _demon.Get();
}

location::IMonster* DemonChild::GetOwnerMonster() const { return GetDemon(); }

void DemonChild::WhenStarted() {
    Character::WhenStarted();
    FindDemon();
}

Demon* DemonChild::FindDemon() {
    _demon = GetComponentInParent<Demon>(true);
    return _demon.Get();
}

void DemonChild::OnEnterCollision(IInteractable* other) {
    if (Demon* demon = GetDemon()) demon->OnEnterCollision(other);
}

void DemonChild::KillInteractable(IInteractable* other) {
    if (Demon* demon = GetDemon()) demon->OnEnterCollision(other);
}

}  // namespace chapters
