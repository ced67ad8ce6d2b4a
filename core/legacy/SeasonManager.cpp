/*
 * Decides which season a calendar date falls in and how many days into it the date lies. Months
 * are put on one rising scale, where a month before the season's start counts 12 higher, so a
 * season over the new year compares like one within a year. WhenStarted works out the end months
 * ahead of use; a season added later does so at its first date test or day count.
 */
#include "core/legacy/SeasonManager.h"

#include "engine/compat/DateTime.h"
#include "engine/compat/SystemClock.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"

namespace core {

namespace {
engine::compat::DateTime LocalNow() {
    return engine::compat::FromSystemClock(engine::WallClockNow(engine::Engine::Current()),
                                           engine::compat::DateTimeKind::Local);
}
}  // namespace

std::string SeasonManager::CalendarDate::ToString() const {
    return "Month: " + std::to_string(month) + " Day: " + std::to_string(day);
}

void SeasonManager::Season::Start() {
    // December to February gives 2 + 12 = 14; March to May stays 5.
    realEndMonth = endDate.month + (endDate.month < startDate.month ? 12 : 0);
}

void SeasonManager::Season::EnsureStarted() {
    if (realEndMonth < 1) Start();
}

int SeasonManager::Season::DaysOfMonth(int month) {
    return engine::compat::DateTime::DaysInMonth(LocalNow().Year(), ReMapMonth(month));
}

bool SeasonManager::Season::IsCurrentSeason() {
    CalendarDate today = GetCurrentDate();
    return DateInRange(startDate.month, startDate.day, endDate.month, endDate.day, today.month, today.day);
}

bool SeasonManager::Season::DateInRange(int startMonth, int startDay, int /*endMonth*/, int endDay, int month,
                                        int day) {
    EnsureStarted();
    // For 15 December to 10 February, 5 January becomes month 13, between 12 and 14, and is
    // inside; 11 February becomes month 14 and fails the end-day test.
    int m = month < startMonth ? month + 12 : month;
    // A season inside one month needs both ends checked.
    if (m == startMonth && m == realEndMonth) return startDay <= day && day <= endDay;
    if (m == startMonth) return day >= startDay;
    if (m == realEndMonth) return day <= endDay;
    return startMonth <= m && m <= realEndMonth;
}

int SeasonManager::Season::DaysInDuration() {
    // Dates changed after the first count do not alter the kept value.
    if (daysInDuration >= 0) return daysInDuration;
    EnsureStarted();
    if (startDate.month == realEndMonth) {
        daysInDuration = endDate.day - startDate.day;
        return daysInDuration;
    }
    int days = 0;
    for (int i = startDate.month; i <= realEndMonth; ++i) {
        // 15 December to 10 February counts 16 + 31 + 10 = 57; months past 12 are folded back in
        // DaysOfMonth.
        if (i == startDate.month)
            days += DaysOfMonth(i) - startDate.day;
        else if (i == realEndMonth)
            days += endDate.day;
        else
            days += DaysOfMonth(i);
    }
    daysInDuration = days;
    return daysInDuration;
}

int SeasonManager::Season::DayInDuration(const CalendarDate& date) {
    if (!DateInRange(startDate.month, startDate.day, endDate.month, endDate.day, date.month, date.day)) return -1;
    int m = date.month < startDate.month ? date.month + 12 : date.month;
    if (m == startDate.month) return date.day - startDate.day;
    // Counts as DaysInDuration does, so the end day gives the full duration: 5 January in a season
    // from 15 December is 16 + 5 = 21.
    int days = DaysOfMonth(startDate.month) - startDate.day;
    for (int i = startDate.month + 1; i < m; ++i) days += DaysOfMonth(i);
    return days + date.day;
}

SeasonManager::CalendarDate SeasonManager::GetCurrentDate() {
    engine::compat::DateTime now = LocalNow();
    return {now.Month(), now.Day()};
}

SeasonManager::Season SeasonManager::GetCurrentSeason() {
    for (Season& season : seasons)
        if (season.IsCurrentSeason()) return season;
    return Season(SeasonType::None);
}

SeasonManager::Season* SeasonManager::GetSeasonDef(SeasonType type) {
    // The pointer leads into the list itself, so adding or removing seasons can leave it dangling.
    for (Season& season : seasons)
        if (season.type == type) return &season;
    return nullptr;
}

void SeasonManager::WhenStarted() {
    for (Season& season : seasons) season.Start();
}

}  // namespace core
