/*
 * Pins down season dates, a latitude and longitude box and the screen settings. The season tests
 * first build an engine whose wall clock stands at a chosen day, because the current season and
 * the length of a range depend on that date. Make then fills in a season and starts it by hand,
 * with no component involved, while the manager test hands such seasons to a real component.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/legacy/LatitudeLongitudeHelper.h"
#include "core/legacy/ScreenSizeManager.h"
#include "core/legacy/SeasonManager.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/input/Screen.h"

namespace core {
namespace {

using Season = SeasonManager::Season;
using Type = SeasonManager::SeasonType;

// Both dates go in before Start, so anything Start derives from them sees the final range.
Season Make(Type type, int startMonth, int startDay, int endMonth, int endDay) {
    Season s(type);
    s.startDate = {startMonth, startDay};
    s.endDate = {endMonth, endDay};
    s.Start();
    return s;
}

// Noon UTC on the day, so the local date is the same in every usual zone.
engine::EngineOptions At(int year, unsigned month, unsigned day) {
    engine::EngineOptions o = engine::test::QuietOptions();
    auto date = std::chrono::sys_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day));
    // The day is captured by value, since the clock is read long after this function has returned.
    o.wallClock = [date] { return std::chrono::system_clock::time_point(date + std::chrono::hours(12)); };
    return o;
}

TEST(LegacySeasons, DatesInRange) {
    struct Case {
        int startMonth, startDay, endMonth, endDay, month, day;
        bool in;
    };
    // Both ends belong to the range: 12/20 and 1/10 are in, 12/19 and 1/11 are out. A start month
    // above the end month wraps over the new year, so 11/15 to 2/1 holds 12/31 but not 3/1.
    const Case cases[] = {
        {12, 20, 1, 10, 12, 25, true},  {12, 20, 1, 10, 1, 5, true},   {12, 20, 1, 10, 1, 11, false},
        {12, 20, 1, 10, 12, 19, false}, {12, 20, 1, 10, 12, 20, true}, {12, 20, 1, 10, 1, 10, true},
        {11, 15, 2, 1, 12, 31, true},   {11, 15, 2, 1, 3, 1, false},   {2, 1, 2, 15, 2, 10, true},
        {2, 1, 2, 15, 2, 20, false},    {2, 1, 2, 15, 1, 31, false},   {2, 1, 2, 15, 3, 1, false},
    };
    engine::Engine e(At(2023, 6, 1));
    for (const Case& c : cases) {
        Season s = Make(Type::Winter, c.startMonth, c.startDay, c.endMonth, c.endDay);
        EXPECT_EQ(s.DateInRange(c.startMonth, c.startDay, c.endMonth, c.endDay, c.month, c.day), c.in)
            << s.startDate.ToString() << " to " << s.endDate.ToString() << " on " << c.month << "/" << c.day;
    }
}

TEST(LegacySeasons, LengthAndDayIndexAcrossTheNewYear) {
    engine::Engine e(At(2024, 1, 5));
    Season s = Make(Type::Winter, 12, 20, 1, 10);
    // January of the following year counts as month 1 + 12 = 13, which keeps the end after the
    // December start.
    EXPECT_EQ(s.realEndMonth, 13);
    // 11 days lead from December 20 to 31 and 10 more to January 10. The first day has index 0, so
    // the last has index 21, equal to the length.
    EXPECT_EQ(s.DaysInDuration(), 21);
    EXPECT_EQ(s.DayInDuration({12, 20}), 0);
    EXPECT_EQ(s.DayInDuration({1, 10}), 21);
    EXPECT_EQ(s.DayInDuration({1, 11}), -1);
    EXPECT_TRUE(s.IsCurrentSeason());
    EXPECT_EQ(Make(Type::Winter, 2, 1, 2, 15).DaysInDuration(), 14);
    EXPECT_EQ(Make(Type::Winter, 1, 30, 3, 1).DaysInDuration(), 1 + 29 + 1);  // 2024 is a leap year
}

TEST(LegacySeasons, CurrentSeasonOfTheManager) {
    engine::Engine e(At(2023, 2, 20));
    auto* manager = engine::SceneObject::Create("Seasons")->AddComponent<SeasonManager>();
    // February 20 lies in both ChineseNewYear ranges and after the winter one. The range starting
    // on the 15th, listed first, is expected.
    manager->seasons = {Make(Type::Winter, 12, 1, 2, 10), Make(Type::ChineseNewYear, 2, 15, 2, 25),
                        Make(Type::ChineseNewYear, 2, 1, 3, 1)};
    EXPECT_EQ(manager->GetCurrentSeason().type, Type::ChineseNewYear);
    EXPECT_EQ(manager->GetCurrentSeason().startDate.day, 15);
    ASSERT_NE(manager->GetSeasonDef(Type::Winter), nullptr);
    EXPECT_EQ(manager->GetSeasonDef(Type::None), nullptr);

    manager->seasons = {Make(Type::Winter, 12, 1, 2, 10)};
    // With no matching range the result is still a Season, marked by type None and a length of -1.
    Season none = manager->GetCurrentSeason();
    EXPECT_EQ(none.type, Type::None);
    EXPECT_EQ(none.daysInDuration, -1);
}

TEST(LegacyLatLng, BoxAroundACoordinate) {
    // The size is added on both sides of the centre: 10.5 ± 0.5 gives latitudes 10 and 11, so the
    // box is one degree wide.
    auto box = LatitudeLongitudeHelper::GetLatLngBox(LatLng(10.5, -20.0), 0.5);
    ASSERT_TRUE(box.has_value());
    EXPECT_DOUBLE_EQ(box->first.Lat, 10.0);
    EXPECT_DOUBLE_EQ(box->first.Lng, -20.5);
    EXPECT_DOUBLE_EQ(box->second.Lat, 11.0);
    EXPECT_DOUBLE_EQ(box->second.Lng, -19.5);
    EXPECT_FALSE(LatitudeLongitudeHelper::GetLatLngBox(std::nullopt, 1.0).has_value());
}

TEST(LegacyScreenSize, RatiosAndFrameSettingsOnStart) {
    engine::Engine e(engine::test::QuietOptions());
    engine::Screen::SetResolution(1500, 667);
    auto* manager = engine::SceneObject::Create("Screen")->AddComponent<ScreenSizeManager>();
    e.Step(1);
    // The ratios correspond to a base of 750 by 1334: 1500 / 750 = 2 and 667 / 1334 = 0.5.
    EXPECT_FLOAT_EQ(manager->ScreenRatioX(), 2.0f);
    EXPECT_FLOAT_EQ(manager->ScreenRatioY(), 0.5f);
    EXPECT_EQ(e.TargetFrameRate(), ScreenSizeManager::FPS);
    EXPECT_EQ(e.VSyncCount(), 0);
    EXPECT_FLOAT_EQ(e.FixedDeltaTime(), ScreenSizeManager::FIXED_TIME_STEP);
    EXPECT_EQ(engine::Screen::SleepTimeout(), engine::SleepTimeout::NeverSleep);
}

}  // namespace
}  // namespace core
