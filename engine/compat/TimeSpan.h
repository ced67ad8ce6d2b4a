#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::compat {

// A duration in 100-nanosecond ticks, as the runtime's TimeSpan.
struct TimeSpan {
    int64_t ticks = 0;

    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan FromTicks(int64_t t) { return {t}; }
    // Full tick precision (truncated toward zero); NaN or out of range logs an error and gives zero.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    // Components, truncated toward zero and signed like the whole.
    int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((ticks / TicksPerMillisecond) % 1000); }

    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    TimeSpan Duration() const { return {ticks < 0 ? -ticks : ticks}; }

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.ticks - b.ticks}; }
    friend constexpr TimeSpan operator-(TimeSpan a) { return {-a.ticks}; }
    friend constexpr bool operator==(const TimeSpan&, const TimeSpan&) = default;
    friend constexpr auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

// Standard formats: "c" (also "t", "T", empty) "[-][d.]hh:mm:ss[.fffffff]"; "g"
// "[-][d:]h:mm:ss[.FFFFFFF]"; "G" "[-]d:hh:mm:ss.fffffff". Custom: d..dddddddd, h hh, m mm,
// s ss, f..fffffff, F..FFFFFFF, 'quoted' and "quoted" literals, \x escapes, %x; every other
// character must be escaped (as in "hh\:mm\:ss"). Custom formats print no sign. A bad format logs
// "Input string was not in a correct format." and gives an empty string.
std::string ToString(const TimeSpan& value, std::string_view format = {});

}  // namespace engine::compat
