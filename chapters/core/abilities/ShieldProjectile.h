#pragma once
#include "engine/core/Ref.h"
#include "location/core/SpendableAbility.h"

namespace engine {
class ParticleSystem;
}

namespace chapters {

// The ring of force the heroine's shield bash sends forward; demons react to it by its class name.
class ShieldProjectile : public location::SpendableAbility {
public:
    static constexpr float FlightSpeed = 6.0f;
    static constexpr float FlightDistance = 3.0f;
    static constexpr float lifespan = 0.5f;

    engine::Ref<engine::ParticleSystem> emitter_Ring;
    engine::Ref<engine::ParticleSystem> emitter_Splash;

    void ShootForward(location::IInteractable* owner);
    void KillRing();
    void OnEnterCollision(location::IInteractable* other) override;
    std::string SpendableId() const override;

protected:
    void EachFrame() override;

private:
    double killTime = 0;
    void ShowHitSplash();
};

}  // namespace chapters
