#pragma once
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/math/AnimationCurve.h"

namespace core {

// The seasonal looks of the older scenes (winter snow, the new-year festival), by calendar date.
class SeasonManager : public Singleton<SeasonManager> {
public:
    enum class SeasonType { Winter = 0, ChineseNewYear = 1, None = 2 };

    struct CalendarDate {
        int month = 1;  // 1 to 12
        int day = 1;    // 1 to 31
        std::string ToString() const;
    };

    // A span of the calendar; one that runs over the new year ends in month 13 or later.
    struct Season {
        SeasonType type = SeasonType::None;
        CalendarDate startDate;
        CalendarDate endDate;
        int realEndMonth = 0;  // the end month, plus 12 over the new year
        int daysInDuration = -1;

        Season() = default;
        explicit Season(SeasonType seasonType) : type(seasonType) {}

        void Start();
        // Whether today lies in the season.
        bool IsCurrentSeason();
        // Days after the start day up to and including the end day; computed once, then kept.
        int DaysInDuration();
        // The date's day within the season (the start day is 0), or -1 outside it.
        int DayInDuration(const CalendarDate& date);
        // The season's own real end month stands in for the end month, which is not read.
        bool DateInRange(int startMonth, int startDay, int endMonth, int endDay, int month, int day);
        static int ReMapMonth(int month) { return (month - 1) % 12 + 1; }

    private:
        void EnsureStarted();
        static int DaysOfMonth(int month);
    };

    std::vector<Season> seasons;
    engine::AnimationCurve snowAccumulation;

    // Today in the device's local time.
    static CalendarDate GetCurrentDate();
    // The first season containing today, else a new season of type None.
    Season GetCurrentSeason();
    // The first season of that type; null when none.
    Season* GetSeasonDef(SeasonType type);

    // Every season's real end month.
    void WhenStarted() override;
};

}  // namespace core
