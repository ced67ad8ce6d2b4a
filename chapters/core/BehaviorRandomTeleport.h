#pragma once
#include "chapters/core/abilities/LightningBoltFXController.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "location/core/CharacterBehavior.h"

namespace chapters {

// Vanishes and reappears every few seconds with a puff and a lightning flash; the demon moves ten
// times faster while it is away.
class BehaviorRandomTeleport : public location::CharacterBehavior {
public:
    float time_MinimumTeleportInterval = 4;
    float time_MaximumTeleportInterval = 8;
    float time_DurationTeleport = 0.2f;
    engine::Ref<engine::ParticleSystem> particles_Puff;
    engine::Ref<LightningBoltFXController> fxController_Lightning;

    bool IsTeleporting() const { return isTeleporting; }
    double TimeAtTeleportStart() const { return timeAtTeleportStart; }

    void Setup() override;
    void RandomizeTimeToTeleport();
    void TeleportStart();
    void TeleportDone();

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void EachFrame() override;

private:
    void PlayPuff();

    double timeAtTeleportStart = 0;
    double timeAtTeleportDone = 0;
    bool isTeleporting = false;
};

}  // namespace chapters
