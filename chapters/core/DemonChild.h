#pragma once
#include "engine/core/Ref.h"
#include "location/core/Character.h"
#include "location/core/IMonster.h"

namespace chapters {

class Demon;

// The demon's hit part: every contact with it and every kill of it goes to the demon's behaviours.
class DemonChild : public location::Character, public location::IMonsterPart {
public:
    Demon* GetDemon() const;
    location::IMonster* GetOwnerMonster() const override;
    void OnEnterCollision(IInteractable* other) override;
    void KillInteractable(IInteractable* other) override;

protected:
    void WhenStarted() override;

private:
    Demon* FindDemon();
    engine::Ref<Demon> _demon;
};

}  // namespace chapters
