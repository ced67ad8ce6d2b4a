/*
 * Checks a countdown timer from its text formatting up to its update and expiry callbacks. The
 * timer tests build an engine, set the static clock to a fixed noon that then moves with the
 * engine's real time, and step frames to let time pass. StartTimer performs its first step before
 * returning, later steps come from the frames, and the reports gathered from the callbacks are
 * compared with the expected seconds. The clock is static, so it must be set before dates are
 * derived from it or a timer is started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/compat/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "meta/ui/CountdownTimerUI.h"
#include "meta/ui/tests/MetaUiEnglish.h"

namespace {

using engine::compat::DateTime;
using engine::compat::DateTimeKind;
using engine::compat::TimeSpan;
using meta::CountdownTimerUI;

engine::EngineOptions CountdownOptions() {
    engine::EngineOptions o = engine::test::QuietOptions();
    // Four frames make one second, so a one-second update period is resolved to within a frame and
    // a 40 s run takes about 160 steps.
    o.frameSeconds = 0.25;
    return o;
}

// Noon UTC on a fixed day, in a zone two hours ahead.
const DateTime kNoonUtc = DateTime::FromParts(2030, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
// With this zone, noon UTC reads as 14:00 local; the Local dates below are chosen around that
// hour.
const TimeSpan kZone = TimeSpan::FromHours(2);

// Call this after the engine is built and before InSeconds, which reads the same static clock.
void FixClock() { CountdownTimerUI::SetClock(CountdownTimerUI::Clock::FollowingRealTime(kNoonUtc, kZone)); }

// The clock's instant `seconds` from now.
DateTime InSeconds(double seconds) { return CountdownTimerUI::CurrentClock().UtcNow().AddSeconds(seconds); }

// Needs a live engine to hold the scene object. The type is set here because it decides which of
// the two dates the timer counts to.
CountdownTimerUI* NewTimer(CountdownTimerUI::Type type) {
    auto* timer = engine::SceneObject::Create("Countdown")->AddComponent<CountdownTimerUI>();
    timer->TimerType = type;
    return timer;
}

// What a timer reported, in order: whole seconds left per update, -1 for the expiry.
struct Reports {
    std::vector<long long> seen;
    // The callbacks capture this object's address, so a Reports must stay in place for as long as
    // its timer can still report.
    void Attach(CountdownTimerUI::Parameters& p) {
        // Adding 0.5 before the cast rounds to the nearest second: 9.75 s left becomes 10 and 9.25
        // s becomes 9.
        p.OnTimerUpdate = [this](TimeSpan left) { seen.push_back(static_cast<long long>(left.TotalSeconds() + 0.5)); };
        p.OnTimerExpired = [this] { seen.push_back(-1); };
    }
    // An update can't be mistaken for an expiry unless it comes 1.5 s or more past the end, since
    // -1.5 + 0.5 is the first sum that truncates to -1.
    long long Expiries() const { return std::count(seen.begin(), seen.end(), -1); }
};

TEST(CountdownTimerUI, TimeTextTable) {
    engine::Engine e(CountdownOptions());
    meta::test::UseEnglishTable();
    struct Row {
        TimeSpan span;
        const char* text;
    };
    // The rows sit on the format's limits. Up to 60 s the text is in seconds, from 61 s to 60:59
    // in minutes and seconds, and from 61 minutes in hours and minutes with the seconds dropped.
    // Fractions are cut toward zero (45.9 gives 45, -0.5 gives 0), hours don't roll over into
    // days, and from 100 hours the hour number is replaced by ##.
    const Row rows[] = {
        {TimeSpan::FromSeconds(45.9), "45 seconds"},
        {TimeSpan::FromSeconds(60), "60 seconds"},
        {TimeSpan::FromSeconds(61), "1 minutes 1 seconds"},
        {TimeSpan::FromSeconds(60 * 60 + 59), "60 minutes 59 seconds"},
        {TimeSpan::FromMinutes(61), "1 hours 1 minutes"},
        {TimeSpan::FromSeconds(26 * 3600 + 3 * 60 + 40), "26 hours 3 minutes"},
        {TimeSpan::FromHours(99) + TimeSpan::FromMinutes(59), "99 hours 59 minutes"},
        {TimeSpan::FromHours(100), "## hours 0 minutes"},
        {TimeSpan::FromSeconds(-5), "-5 seconds"},
        {TimeSpan::FromSeconds(-0.5), "0 seconds"},
        {TimeSpan::Zero(), "0 seconds"},
    };
    // Starts non-empty, and later rows find the previous row's text in it, so a formatter that
    // appended instead of replacing would fail.
    std::string builder = "left over";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const std::string& text = CountdownTimerUI::GetHoursMinutesStringFormat(row.span, builder);
        EXPECT_EQ(text, row.text);
        // The result is the caller's own string, so the next call with the same builder overwrites
        // it.
        EXPECT_EQ(&text, &builder);
    }
}

TEST(CountdownTimerUI, WordsAreReadOnEveryCall) {
    engine::Engine e(CountdownOptions());
    std::string builder;
    // No table: the words fall back to empty.
    EXPECT_EQ(CountdownTimerUI::GetHoursMinutesStringFormat(TimeSpan::FromSeconds(3), builder), "3 ");
    // Installed between two identical calls: words cached by the first call would leave the second
    // one at "3 ".
    meta::test::UseEnglishTable();
    EXPECT_EQ(CountdownTimerUI::GetHoursMinutesStringFormat(TimeSpan::FromSeconds(3), builder), "3 seconds");
}

TEST(CountdownTimerUI, TimeLeftReadsDatesByKindThroughTheClocksZone) {
    engine::Engine e(CountdownOptions());
    FixClock();
    CountdownTimerUI* timer = NewTimer(CountdownTimerUI::Type::PastToFuture);
    struct Row {
        DateTime end;
        double seconds;
    };
    // An Unspecified date is read as local time: 15:00 less the two hours is 13:00 UTC, an hour
    // after the clock's noon.
    const Row rows[] = {
        {DateTime::FromParts(2030, 6, 1, 13, 0, 0, 0, DateTimeKind::Utc), 3600},
        // 13:00 local is 11:00 UTC in a zone two hours ahead.
        {DateTime::FromParts(2030, 6, 1, 13, 0, 0, 0, DateTimeKind::Local), -3600},
        {DateTime::FromParts(2030, 6, 1, 15, 0, 0, 0, DateTimeKind::Unspecified), 3600},
    };
    for (const Row& row : rows) EXPECT_DOUBLE_EQ(timer->GetTimeLeft({}, row.end).TotalSeconds(), row.seconds);
    // This type measures to the first argument, the start date, where PastToFuture measures to the
    // second.
    timer->TimerType = CountdownTimerUI::Type::PresentToFuture;
    EXPECT_DOUBLE_EQ(timer->GetTimeLeft(rows[0].end, {}).TotalSeconds(), 3600);
    // The clock moves with real time.
    e.StepSeconds(10);
    // Ten seconds off the hour leaves 3590; the tolerance is a little more than one 0.25 s frame.
    EXPECT_NEAR(timer->GetTimeLeft(rows[0].end, {}).TotalSeconds(), 3590, 0.3);
}

// The homepage banner arms its countdown (start time first) with the challenge's end and start,
// the cards with its start and end; each type counts down to the end either way.
TEST(CountdownTimerUI, BothTypesOnTheBannersDatesExpireOnceAndRestart) {
    const DateTime from = DateTime::FromParts(2030, 6, 1, 10, 0, 0, 0, DateTimeKind::Local);
    const DateTime to = DateTime::FromParts(2030, 6, 1, 14, 0, 10, 0, DateTimeKind::Local);  // 10 s ahead
    struct Row {
        CountdownTimerUI::Type type;
        DateTime start, end;
    };
    // The dates are swapped along with the type, so both rows count to the same moment, 14:00:10
    // local.
    const Row rows[] = {{CountdownTimerUI::Type::PresentToFuture, to, from},
                        {CountdownTimerUI::Type::PastToFuture, from, to}};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        // A new engine per row, with the clock set again after it, puts the second row back at
        // noon with the full 10 s to run.
        engine::Engine e(CountdownOptions());
        FixClock();
        CountdownTimerUI* timer = NewTimer(row.type);
        Reports reports;
        CountdownTimerUI::Parameters p;
        p.StartTime = row.start;
        p.EndTime = row.end;
        p.UpdateFrequencySeconds = 1;
        reports.Attach(p);
        timer->SetTimer(p);
        // Limits the loop below to 20 s of engine time, so a timer that fails to expire ends in a
        // failed check instead of a hang.
        double started = e.RealtimeSinceStartup();
        timer->StartTimer();
        ASSERT_EQ(reports.seen.size(), 1u);  // the first step runs at once
        EXPECT_EQ(reports.seen[0], 10);
        EXPECT_TRUE(timer->IsTimerActive());
        while (timer->IsTimerActive() && e.RealtimeSinceStartup() - started < 20) e.Step();
        EXPECT_EQ(reports.Expiries(), 1);
        EXPECT_EQ(reports.seen.back(), -1);
        // About one update a second, counting down.
        std::vector<long long> updates(reports.seen.begin(), reports.seen.end() - 1);
        // One report at the start and one a second after it give about ten (10, 9, ... 1); frame
        // rounding may add or lose one.
        EXPECT_GE(updates.size(), 9u);
        EXPECT_LE(updates.size(), 11u);
        // Sorted when read backwards means the values never rise; a repeated second is accepted.
        EXPECT_TRUE(std::is_sorted(updates.rbegin(), updates.rend()));
        e.StepSeconds(5);
        EXPECT_EQ(reports.Expiries(), 1);

        // Restarted on later dates, it counts again and expires once more.
        timer->TimerParameters().StartTime = row.start.AddSeconds(20);
        timer->TimerParameters().EndTime = row.end.AddSeconds(20);
        reports.seen.clear();
        timer->StartTimer();
        EXPECT_EQ(reports.seen.size(), 1u);
        // About 15 s have passed and the new target lies 30 s after noon, so some 15 s remain and
        // this run goes well beyond them.
        e.StepSeconds(30);
        EXPECT_EQ(reports.Expiries(), 1);
        EXPECT_FALSE(timer->IsTimerActive());
    }
}

TEST(CountdownTimerUI, EdgeCases) {
    engine::Engine e(CountdownOptions());
    FixClock();

    // A moment already past, and empty parameters: one expiry, no update.
    for (DateTime end : {InSeconds(-1), DateTime{}}) {
        CountdownTimerUI* timer = NewTimer(CountdownTimerUI::Type::PastToFuture);
        Reports reports;
        CountdownTimerUI::Parameters p;
        p.EndTime = end;
        reports.Attach(p);
        timer->SetTimer(p);
        timer->StartTimer();
        e.Step(4);
        EXPECT_EQ(reports.seen, std::vector<long long>{-1});
        EXPECT_FALSE(timer->IsTimerActive());
    }

    // An inactive object: nothing starts, nothing is reported.
    {
        CountdownTimerUI* timer = NewTimer(CountdownTimerUI::Type::PastToFuture);
        timer->GetSceneObject()->SetActive(false);
        Reports reports;
        reports.Attach(timer->TimerParameters());
        // A future end would normally bring an update at once, so an empty list shows that the
        // start itself was refused.
        timer->TimerParameters().EndTime = InSeconds(30);
        timer->StartTimer();
        e.Step(4);
        EXPECT_TRUE(reports.seen.empty());
        EXPECT_FALSE(timer->IsTimerActive());
    }

    // Stop, clear and deactivation end the updates silently.
    for (int way = 0; way < 3; ++way) {
        CountdownTimerUI* timer = NewTimer(CountdownTimerUI::Type::PastToFuture);
        Reports reports;
        reports.Attach(timer->TimerParameters());
        timer->TimerParameters().EndTime = InSeconds(30);
        timer->TimerParameters().UpdateFrequencySeconds = 1;
        timer->StartTimer();
        if (way == 0) timer->StopTimer();
        if (way == 1) timer->Clear();
        if (way == 2) timer->GetSceneObject()->SetActive(false);
        e.StepSeconds(40);
        // The single 30 is the first step, made inside StartTimer before the stop. The 40 s run
        // passes the end date, so an expiry left pending would show up here.
        EXPECT_EQ(reports.seen, std::vector<long long>{30}) << way;
        EXPECT_FALSE(timer->IsTimerActive()) << way;
    }

}

// A restart from the expiry handler keeps counting on the new routine, which a stop ends.
TEST(CountdownTimerUI, RestartFromTheExpiryHandler) {
    engine::Engine e(CountdownOptions());
    FixClock();
    {
        CountdownTimerUI* timer = NewTimer(CountdownTimerUI::Type::PastToFuture);
        int expiries = 0, updates = 0;
        // The end equals the clock's present moment, so the expiry handler runs inside the first
        // StartTimer call.
        timer->TimerParameters().EndTime = kNoonUtc;
        timer->TimerParameters().UpdateFrequencySeconds = 1;
        timer->TimerParameters().OnTimerUpdate = [&](TimeSpan) { ++updates; };
        timer->TimerParameters().OnTimerExpired = [&] {
            // Restarts on the first expiry alone; the nested StartTimer runs while the outer one
            // is still finishing, and the outer one must not discard the new routine.
            if (++expiries == 1) {
                timer->TimerParameters().EndTime = InSeconds(30);
                timer->StartTimer();
            }
        };
        timer->StartTimer();
        EXPECT_EQ(expiries, 1);
        EXPECT_TRUE(timer->IsTimerActive());
        e.StepSeconds(3);
        timer->StopTimer();
        int seen = updates;
        // Long enough to pass the restarted timer's 30 s end: had StopTimer missed the new
        // routine, both more updates and a second expiry would follow.
        e.StepSeconds(40);
        EXPECT_EQ(updates, seen);
        EXPECT_EQ(expiries, 1);
    }
}

}  // namespace
