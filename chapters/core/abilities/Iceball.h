#pragma once
#include "chapters/core/abilities/Fireball.h"

namespace chapters {

class IceFXController;

// A fireball with a frost look: its ice trail's impact burst plays when it ends.
class Iceball : public Fireball {
public:
    engine::Ref<IceFXController> fxController;

    std::string SpendableId() const override;
    void DestroyFireball(location::IInteractable* owner) override;
};

}  // namespace chapters
