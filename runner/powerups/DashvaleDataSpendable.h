#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"
#include "engine/json/JsonField.h"
#include "session/data/DataSpendable.h"

namespace runner {

// A runner power-up: a spendable with a duration, timed in three phases (started, finishing,
// finished) on the app-wide routine host, so the timer outlives the player's deactivation.
class DashvaleDataSpendable : public session::DataSpendable {
public:
    enum class Type : std::int32_t { CoinMagnet = 0, SpeedBoost = 1, FireGem = 2, IceGem = 3 };
    // The value's name; empty outside the enumeration.
    static std::string_view TypeName(Type type);
    static bool IsType(Type type) { return !TypeName(type).empty(); }

    DashvaleDataSpendable() = default;
    // A copy is another asset: it starts idle, with no callbacks. Assigning copies the data only;
    // the asset keeps its callbacks and its timer.
    DashvaleDataSpendable(const DashvaleDataSpendable& other);
    DashvaleDataSpendable& operator=(const DashvaleDataSpendable& other);
    ~DashvaleDataSpendable() override;

    Type PowerupType = Type::CoinMagnet;
    std::string Icon;  // kept for the screens; the runner reads nothing of it
    float Duration = 5;
    float FinishingDuration = 0.75f;  // fraction of Duration before the finishing phase

    // Assigned by the game controller at its start, replacing what they held.
    engine::Delegate<void(Type)> OnStartedUse;
    engine::Delegate<void(Type)> OnFinishingUse;
    engine::Delegate<void(Type)> OnFinishedUse;

    // Starts one use over any use in progress.
    void Use();
    // Cancels the pending timer step without raising a phase.
    void ClearRoutines();
    bool IsTiming() const { return _cr.IsRunning(); }

    static constexpr auto JsonFields() {
        using T = DashvaleDataSpendable;
        return engine::json::Fields<session::DataSpendable>(
            engine::json::Field("PowerupType", &T::PowerupType), engine::json::Field("Icon", &T::Icon),
            engine::json::Field("Duration", &T::Duration),
            engine::json::Field("FinishingDuration", &T::FinishingDuration));
    }

private:
    engine::Routine FinishingStep(int use);
    engine::Routine FinishedStep(int use);

    engine::RoutineHandle _cr;
    // Counts uses and cancellations, so a step whose phase handler started over stops there.
    int _use = 0;
};

}  // namespace runner
