#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/compat/TimeSpan.h"

namespace engine::compat {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A date and time as the runtime's DateTime: 100-ns ticks since 0001-01-01T00:00:00 (proleptic
// Gregorian) and a kind. Comparisons look at the ticks only, as the runtime's do. Local means the
// machine's time zone (localtime_r/timegm); nothing here reads the current time, the engine owns
// the clock (see FromSystemClock).
struct DateTime {
    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr int64_t MaxTicks = 3155378975999999999;  // 9999-12-31T23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621355968000000000;

    static constexpr DateTime MinValue() { return {0, DateTimeKind::Unspecified}; }
    static constexpr DateTime MaxValue() { return {MaxTicks, DateTimeKind::Unspecified}; }

    // Out-of-range parts log the runtime's message and give MinValue (with the given kind).
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);  // kind Utc; clamped to the range
    // Milliseconds since the Unix epoch of this instant; Local and Unspecified values are taken
    // as local time (as a DateTimeOffset built from them is), Utc as it is.
    int64_t ToUnixMilliseconds() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for an invalid month or year

    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    int Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000); }
    ::engine::compat::DayOfWeek DayOfWeek() const {
        return static_cast<::engine::compat::DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7);
    }
    DateTime Date() const { return {ticks - ticks % TimeSpan::TicksPerDay, kind}; }
    TimeSpan TimeOfDay() const { return {ticks % TimeSpan::TicksPerDay}; }

    // A result outside 0001..9999 logs an error and leaves the value unchanged. Fractional
    // amounts keep full tick precision (truncated toward zero).
    DateTime AddTicks(int64_t value) const;
    DateTime Add(TimeSpan value) const { return AddTicks(value.ticks); }
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;

    // Utc stays; Local and Unspecified are read as local time.
    DateTime ToUniversalTime() const;
    // Local stays; Utc and Unspecified are read as UTC.
    DateTime ToLocalTime() const;

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks <=> b.ticks;
    }
};

inline TimeSpan operator-(const DateTime& a, const DateTime& b) {
    return {a.ticks - b.ticks};
}
inline DateTime operator+(const DateTime& a, TimeSpan b) {
    return a.AddTicks(b.ticks);
}
inline DateTime operator-(const DateTime& a, TimeSpan b) {
    return a.AddTicks(-b.ticks);
}

// Invariant-culture formatting. Custom specifiers: yyyy yy y, MMMM MMM MM M, dddd ddd dd d,
// HH H hh h, mm m, ss s, f..fffffff, F..FFFFFFF (trailing zeros dropped, and a '.' right before
// them when nothing is left), tt t, z zz zzz, K, 'literal' "literal" \x %x; ':' and '/' are the
// invariant separators; other characters are literal. A one-character format is standard: d D f
// F g G m M o O r R s t T u U y Y ("o": "2024-01-01T00:00:00.0000000Z" for Utc, "+hh:mm" for
// Local, no suffix for Unspecified). Empty means "G". A bad format logs "Input string was not in
// a correct format." and gives an empty string.
std::string ToString(const DateTime& value, std::string_view format = {});

// ISO 8601 as dates arrive on the wire: "yyyy-MM-dd", then optionally 'T' (or a space) and
// "HH:mm[:ss[.fraction]]" (fractions longer than seven digits round to the tick) and an optional
// zone: "Z" gives kind Utc; "+hh:mm", "-hh:mm", "+hhmm", "+hh" give the instant converted to UTC,
// kind Utc (the runtime would hand back local time, which callers convert to UTC anyway); no zone
// gives kind Unspecified. White space around is allowed. Anything else is false.
bool TryParseIso8601(std::string_view text, DateTime& out);

// FromSystemClock: engine/compat/SystemClock.h.

}  // namespace engine::compat
