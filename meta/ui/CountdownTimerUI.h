#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/compat/DateTime.h"
#include "engine/compat/TimeSpan.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"

namespace meta {

// Counts down to a moment and reports the time left every few real seconds, then once that the
// moment has passed. It draws nothing: its owner formats the time left into its own text.
class CountdownTimerUI : public engine::Component {
public:
    enum class Type {
        PastToFuture = 0,     // counts down to the end time
        PresentToFuture = 1,  // counts down to the start time
    };

    struct Parameters {
        engine::compat::DateTime StartTime;
        engine::compat::DateTime EndTime;
        engine::Delegate<void(engine::compat::TimeSpan)> OnTimerUpdate;
        engine::Delegate<void()> OnTimerExpired;
        float UpdateFrequencySeconds = 0;
    };

    // Where every countdown of the running engine reads "now" and the zone of its local and
    // unmarked dates.
    struct Clock {
        // The current instant, kind Utc.
        std::function<engine::compat::DateTime()> UtcNow;
        // The zone's fixed offset from UTC; none: the machine's zone.
        std::optional<engine::compat::TimeSpan> UtcOffset;

        // A clock that reads `utcAtStart` when the engine's real time is 0 and moves on with the
        // engine's real time, so a countdown agrees with its own real-time waits (and with a
        // simulated clock). This is the default, started from the wall clock at its first read.
        static Clock FollowingRealTime(engine::compat::DateTime utcAtStart,
                                       std::optional<engine::compat::TimeSpan> utcOffset = std::nullopt);
        // The instant a date names: a Utc date as it is, a local or unmarked one in this zone.
        engine::compat::DateTime ToUtc(const engine::compat::DateTime& date) const;
    };

    // Replaces the clock of the running engine (tests fix the instant and the zone).
    static void SetClock(Clock clock);
    static const Clock& CurrentClock();

    Type TimerType = Type::PastToFuture;

    void SetTimer(const Parameters& parameters) { _parameters = parameters; }
    // The stored parameters, for owners that fill them field by field.
    Parameters& TimerParameters() { return _parameters; }
    const Parameters& TimerParameters() const { return _parameters; }

    // Starts (or restarts) the updates; nothing happens while the object is inactive.
    void StartTimer();
    void StopTimer();
    void Clear();
    bool IsTimerActive() const { return _isTimerActive; }

    // The time from now to the end time (PastToFuture) or to the start time (PresentToFuture).
    engine::compat::TimeSpan GetTimeLeft(const engine::compat::DateTime& startTime,
                                         const engine::compat::DateTime& endTime) const;

    // Clears `builder`, writes the span in words into it ("45 seconds", "1 minutes 1 seconds",
    // "26 hours 3 minutes", "## hours 0 minutes") and returns it.
    static const std::string& GetHoursMinutesStringFormat(engine::compat::TimeSpan span, std::string& builder);

    void WhenDisabled() override;

private:
    engine::Routine TimerRoutine();

    Parameters _parameters;
    engine::RoutineHandle _timerRoutine;
    bool _isTimerActive = false;
};

}  // namespace meta
