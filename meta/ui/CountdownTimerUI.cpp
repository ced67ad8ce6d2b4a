#include "meta/ui/CountdownTimerUI.h"

#include "engine/compat/SystemClock.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "host/localization/ScriptLocalization.h"

namespace meta {

using engine::compat::DateTime;
using engine::compat::DateTimeKind;
using engine::compat::TimeSpan;

namespace {

// The engine's countdown clock; unset until a test sets one or the first countdown reads it.
struct CountdownClockEntry {
    std::optional<CountdownTimerUI::Clock> clock;
};

}  // namespace

CountdownTimerUI::Clock CountdownTimerUI::Clock::FollowingRealTime(DateTime utcAtStart,
                                                                   std::optional<TimeSpan> utcOffset) {
    Clock clock;
    clock.UtcNow = [utcAtStart] {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        DateTime now = utcAtStart.AddSeconds(e ? e->RealtimeSinceStartup() : 0.0);
        now.kind = DateTimeKind::Utc;
        return now;
    };
    clock.UtcOffset = utcOffset;
    return clock;
}

DateTime CountdownTimerUI::Clock::ToUtc(const DateTime& date) const {
    if (date.kind == DateTimeKind::Utc) return date;
    if (!UtcOffset) return date.ToUniversalTime();
    DateTime utc = date.AddTicks(-UtcOffset->ticks);
    utc.kind = DateTimeKind::Utc;
    return utc;
}

void CountdownTimerUI::SetClock(Clock clock) {
    engine::Engine::Current().GetRegistry().Get<CountdownClockEntry>().clock = std::move(clock);
}

const CountdownTimerUI::Clock& CountdownTimerUI::CurrentClock() {
    engine::Engine& e = engine::Engine::Current();
    CountdownClockEntry& entry = e.GetRegistry().Get<CountdownClockEntry>();
    if (!entry.clock) {
        // Read the wall clock once and move on with real time: the headless host steps a
        // simulated clock, and a countdown that read the wall clock at each update would stand
        // still while its real-time waits run. Reading the wall clock each time was the
        // alternative; it follows a device clock changed mid-session, which this does not.
        DateTime wall = engine::compat::FromSystemClock(engine::WallClockNow(e), DateTimeKind::Utc);
        entry.clock = Clock::FollowingRealTime(wall.AddSeconds(-e.RealtimeSinceStartup()));
    }
    return *entry.clock;
}

void CountdownTimerUI::StartTimer() {
    engine::SceneObject* object = GetSceneObject();
    if (!object || !object->ActiveInHierarchy()) return;
    if (_timerRoutine) StopRoutine(_timerRoutine);
    _timerRoutine = {};
    _isTimerActive = true;
    // The first step runs inside StartRoutine and may already have expired (or been restarted
    // from the expiry handler, which then holds the newer routine).
    engine::RoutineHandle started = StartRoutine(TimerRoutine());
    if (_isTimerActive && !_timerRoutine) _timerRoutine = started;
}

void CountdownTimerUI::StopTimer() {
    if (_timerRoutine) StopRoutine(_timerRoutine);
    _timerRoutine = {};
    _isTimerActive = false;
}

void CountdownTimerUI::Clear() { StopTimer(); }

void CountdownTimerUI::WhenDisabled() {
    // Deactivation ends the routine; a component merely disabled keeps counting.
    engine::SceneObject* object = GetSceneObject();
    if (!object || !object->ActiveInHierarchy()) {
        _timerRoutine = {};
        _isTimerActive = false;
    }
}

TimeSpan CountdownTimerUI::GetTimeLeft(const DateTime& startTime, const DateTime& endTime) const {
    const Clock& clock = CurrentClock();
    DateTime target = clock.ToUtc(TimerType == Type::PastToFuture ? endTime : startTime);
    DateTime now = clock.UtcNow ? clock.UtcNow() : DateTime{};
    return target - now;
}

engine::Routine CountdownTimerUI::TimerRoutine() {
    while (_isTimerActive) {
        TimeSpan left = GetTimeLeft(_parameters.StartTime, _parameters.EndTime);
        if (left.ticks <= 0) {
            // Marked inactive before the report, so an owner that restarts the timer from its
            // handler gets a fresh routine rather than one this step would end.
            _isTimerActive = false;
            _timerRoutine = {};
            // Raised from copies: a handler may replace the parameters that hold them.
            if (engine::Delegate<void()> expired = _parameters.OnTimerExpired) expired();
            co_return;
        }
        if (engine::Delegate<void(TimeSpan)> update = _parameters.OnTimerUpdate) update(left);
        co_await engine::WaitForSecondsRealtime{_parameters.UpdateFrequencySeconds};
    }
}

const std::string& CountdownTimerUI::GetHoursMinutesStringFormat(TimeSpan span, std::string& builder) {
    std::string hours = host::ScriptLocalization::CORE_HOURS();
    std::string minutes = host::ScriptLocalization::CORE_MINUTES();
    std::string seconds = host::ScriptLocalization::CORE_SECONDS();
    builder.clear();
    const int64_t s = span.ticks / TimeSpan::TicksPerSecond;  // truncated toward zero
    auto write = [&builder](int64_t first, const std::string& firstWord, int64_t second,
                            const std::string& secondWord) {
        if (first >= 100)
            builder += "##";
        else
            builder += std::to_string(first);
        builder += ' ';
        builder += firstWord;
        builder += ' ';
        builder += std::to_string(second);
        builder += ' ';
        builder += secondWord;
    };
    if (s < 61) {
        builder += std::to_string(s);
        builder += ' ';
        builder += seconds;
    } else if (s / 60 < 61) {
        write(s / 60, minutes, s % 60, seconds);
    } else {
        write(s / 3600, hours, s / 60 % 60, minutes);
    }
    return builder;
}

}  // namespace meta
