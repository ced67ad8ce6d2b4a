/*
 * Alternates between waiting and being away, driven by two absolute game times that the frame
 * update compares with the clock. Enabling draws the first pair of times; a start raises the flag,
 * and an end clears it and draws the next pair, so the cycle goes on until disabling parks it.
 */
#include "chapters/core/BehaviorRandomTeleport.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"

namespace chapters {

namespace {

double TeleportClock() { return engine::Engine::Current().GameTime(); }

}  // namespace

void BehaviorRandomTeleport::Setup() {
    // The largest float stands for "not scheduled": the clock stays below it, so EachFrame starts
    // nothing until RandomizeTimeToTeleport sets real times.
    timeAtTeleportStart = std::numeric_limits<float>::max();
    timeAtTeleportDone = std::numeric_limits<float>::max();
    isTeleporting = false;
}

void BehaviorRandomTeleport::WhenEnabled() { RandomizeTimeToTeleport(); }

void BehaviorRandomTeleport::WhenDisabled() {
    if (LightningBoltFXController* lightning = fxController_Lightning.Get()) lightning->Stop();
    Setup();
}

void BehaviorRandomTeleport::RandomizeTimeToTeleport() {
    // With the default fields and a clock of 100, a draw of 6 starts the teleport at 106 and ends
    // it at 106.2.
    timeAtTeleportStart = TeleportClock() + engine::Engine::Current().GetRandom().Range(time_MinimumTeleportInterval,
                                                                              time_MaximumTeleportInterval);
    timeAtTeleportDone = timeAtTeleportStart + time_DurationTeleport;
}

void BehaviorRandomTeleport::EachFrame() {
    const double now = TeleportClock();
    if (isTeleporting) {
        // One branch runs per frame, so a start and its end fall on different frames even with a
        // zero duration.
        if (now >= timeAtTeleportDone) TeleportDone();
    } else if (now >= timeAtTeleportStart) {
        TeleportStart();
    }
}

void BehaviorRandomTeleport::PlayPuff() {
    if (engine::ParticleSystem* puff = particles_Puff.Get()) puff->Play();
}

void BehaviorRandomTeleport::TeleportStart() {
    isTeleporting = true;
    Report("teleport_start", nullptr);
    PlayPuff();
    if (LightningBoltFXController* lightning = fxController_Lightning.Get())
        lightning->Shoot(nullptr, GetTransform()->Position(), engine::Vector3::Up(), nullptr);
}

void BehaviorRandomTeleport::TeleportDone() {
    isTeleporting = false;
    Report("teleport_done", nullptr);
    PlayPuff();
    if (LightningBoltFXController* lightning = fxController_Lightning.Get()) lightning->Stop();
    RandomizeTimeToTeleport();
}

}  // namespace chapters
