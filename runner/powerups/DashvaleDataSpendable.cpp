/*
 * Times one use of a power-up as two chained waits on the shared routine host, with a callback at
 * the start, between the waits and at the end. Starting or cancelling raises the _use counter, and
 * each step carries the number it was started with, so a step that finds a different number stops
 * without touching the newer use.
 */
#include "runner/powerups/DashvaleDataSpendable.h"

#include "core/AsyncProcessor.h"
#include "engine/core/Engine.h"

namespace runner {

std::string_view DashvaleDataSpendable::TypeName(Type type) {
    switch (type) {
        case Type::CoinMagnet: return "CoinMagnet";
        case Type::SpeedBoost: return "SpeedBoost";
        case Type::FireGem: return "FireGem";
        case Type::IceGem: return "IceGem";
    }
    return {};
}

DashvaleDataSpendable::DashvaleDataSpendable(const DashvaleDataSpendable& other)
    : session::DataSpendable(other),
      PowerupType(other.PowerupType),
      Icon(other.Icon),
      Duration(other.Duration),
      FinishingDuration(other.FinishingDuration) {}

DashvaleDataSpendable& DashvaleDataSpendable::operator=(const DashvaleDataSpendable& other) {
    if (this == &other) return *this;
    session::DataSpendable::operator=(other);
    PowerupType = other.PowerupType;
    Icon = other.Icon;
    Duration = other.Duration;
    FinishingDuration = other.FinishingDuration;
    return *this;
}

DashvaleDataSpendable::~DashvaleDataSpendable() {
    // The steps run on the app-wide host and point at this asset.
    if (engine::Engine::CurrentOrNull()) ClearRoutines();
}

void DashvaleDataSpendable::Use() {
    ClearRoutines();
    // Read after ClearRoutines has raised the counter; a number read earlier would no longer
    // match, and the timer would not start.
    const int use = _use;
    if (OnStartedUse) OnStartedUse(PowerupType);
    if (use != _use) return;  // the handler started over or cancelled
    _cr = core::AsyncProcessor::StartCR(FinishingStep(use));
}

void DashvaleDataSpendable::ClearRoutines() {
    ++_use;
    if (_cr.IsRunning()) core::AsyncProcessor::StopCR(_cr);
    _cr = {};
}

engine::Routine DashvaleDataSpendable::FinishingStep(int use) {
    // With Duration 5 and FinishingDuration 0.75 this waits 3.75 seconds and FinishedStep the
    // other 1.25, so together they last Duration.
    co_await engine::WaitForSeconds{Duration * FinishingDuration};
    if (use != _use) co_return;
    if (OnFinishingUse) OnFinishingUse(PowerupType);
    if (use != _use) co_return;
    _cr = core::AsyncProcessor::StartCR(FinishedStep(use));
}

engine::Routine DashvaleDataSpendable::FinishedStep(int use) {
    co_await engine::WaitForSeconds{Duration * (1 - FinishingDuration)};
    if (use != _use) co_return;
    if (OnFinishedUse) OnFinishedUse(PowerupType);
    // Tested again because the handler may have called Use, and ClearRoutines would then cancel
    // that new use.
    if (use != _use) co_return;
    ClearRoutines();
}

}  // namespace runner
