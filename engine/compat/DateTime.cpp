/*
 * Converts between tick counts and calendar dates, clock times, text, Unix time and time zones. A
 * value is a count of 100 ns ticks from 1 January of year 1 plus a kind that says how to read it;
 * Split derives the calendar fields from the ticks when asked. ToString turns a standard letter
 * into a pattern and hands it to FormatCustom, while TryParseIso8601 reads text back. Zone
 * conversions go through UtcOffsetAt, which asks the C library. Out-of-range arithmetic logs an
 * error, whereas the parser just returns false.
 */
#include "engine/compat/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/compat/CustomFormatText.h"
#include "engine/compat/SystemClock.h"
#include "engine/core/Log.h"

namespace engine::compat {

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
// 400 x 365 plus 97 leap days; a century that doesn't end in a leap year has 24 and four years
// have one.
constexpr int64_t kDaysPer400Years = 146097;
constexpr int64_t kDaysPer100Years = 36524;
constexpr int64_t kDaysPer4Years = 1461;
// Days before each month, counted from January at index 0. The thirteenth entry closes the year,
// so entry m minus entry m - 1 is the length of month m.
constexpr int kDaysToMonth365[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kDayAbbrev[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kMonthAbbrev[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Days before 1 January of the year, with the leap days of the years already finished: 1970 gives
// 718685 + 492 - 19 + 4 = 719162.
int64_t DaysToYear(int year) {
    int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

// Rounds down where C++ division rounds towards zero: -1 / 10 gives -1, which puts instants before
// 1970 in the right second.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t Clamp(int64_t ticks) {
    return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

struct DateParts {
    int year, month, day, dayOfYear;
};

// Peels off 400-, 100-, 4- and 1-year blocks from the day count, leaving n as the zero-based day
// of the year. Ticks must not be negative.
DateParts Split(int64_t ticks) {
    int64_t n = ticks / TimeSpan::TicksPerDay;
    int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int64_t y100 = n / kDaysPer100Years;
    // The last day of a 400-year cycle, day 146096, divides to 4 because the fourth century is a
    // day longer. It belongs to that century, so the index goes back to 3.
    if (y100 == 4) {
        y100 = 3;
    }
    n -= y100 * kDaysPer100Years;
    int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int64_t y1 = n / 365;
    // Likewise, 31 December of a leap year is day 1460 of its four-year block and belongs to the
    // fourth year.
    if (y1 == 4) {
        y1 = 3;
    }
    n -= y1 * 365;
    DateParts p{};
    p.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    p.dayOfYear = static_cast<int>(n) + 1;
    // The fourth year of a block is leap, except in the last block of a century (y4 of 24), where
    // it is the century year: 1900 is not leap, 2000 is.
    bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    int m = 1;
    // Day 59 of a common year passes 31 and 59, stops at month 3 and gives 59 - 59 + 1, the 1st of
    // March.
    while (n >= days[m]) {
        ++m;
    }
    p.month = m;
    p.day = static_cast<int>(n) - days[m - 1] + 1;
    return p;
}

// Offset of the machine's zone from UTC at a UTC instant, in seconds.
int64_t UtcOffsetAt(int64_t utcSeconds) {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) {
        return 0;
    }
    // Reading the local fields back as if they were UTC leaves the offset as the difference: at
    // UTC+1, instant 0 shows 01:00, which reads as 3600.
    return static_cast<int64_t>(timegm(&local)) - utcSeconds;
}

int64_t UnixSeconds(int64_t ticks) {
    return FloorDiv(ticks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
}

// Local wall-clock ticks to UTC ticks: the offset is looked up at the instant it produces, so
// the step across a daylight-saving change lands on the right side.
int64_t LocalToUtcTicks(int64_t localTicks) {
    int64_t wall = UnixSeconds(localTicks);
    // The first lookup treats the wall time as UTC and may fall on the wrong side of a change; the
    // second corrects it. If +1 becomes +2 at 01:00 UTC, wall time 01:30 first finds +2, then
    // looks at 23:30 UTC and finds +1.
    int64_t offset = UtcOffsetAt(wall - UtcOffsetAt(wall));
    // Subtracting from the original ticks keeps the part below a second.
    return localTicks - offset * TimeSpan::TicksPerSecond;
}

int64_t LocalOffsetTicks(const DateTime& value) {
    switch (value.kind) {
        case DateTimeKind::Utc:
            return 0;
        // Unspecified values are taken as local time, as in ToUniversalTime.
        default:
            return value.ticks - LocalToUtcTicks(value.ticks);
    }
}

// Pads but never cuts: a value wider than the width is written whole.
void AppendPadded(std::string& out, int64_t value, size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) {
        out.append(width - digits.size(), '0');
    }
    out += digits;
}

// For an offset of five and a half hours, one letter gives +5, two give +05 and three or more give
// +05:30.
void AppendOffset(std::string& out, int64_t offsetTicks, size_t tokenLen) {
    out += offsetTicks < 0 ? '-' : '+';
    int64_t minutesTotal = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / TimeSpan::TicksPerMinute;
    int64_t hours = minutesTotal / 60, minutes = minutesTotal % 60;
    if (tokenLen <= 1) {
        out += std::to_string(hours);
    } else {
        AppendPadded(out, hours, 2);
        if (tokenLen >= 3) {
            out += ':';
            AppendPadded(out, minutes, 2);
        }
    }
}

// Unspecified values add nothing, so the text makes no claim about a zone.
void AppendKind(std::string& out, const DateTime& value) {
    if (value.kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (value.kind == DateTimeKind::Local) {
        AppendOffset(out, LocalOffsetTicks(value), 3);
    }
}

using detail::RepeatCount;

// Takes a run of equal letters as one token, with len as the number of pattern characters used up.
// On false, text already appended stays in the output, so the caller must discard it.
bool FormatCustom(const DateTime& value, std::string_view f, std::string& out) {
    const DateParts date = Split(value.ticks);
    for (size_t i = 0; i < f.size();) {
        const char ch = f[i];
        size_t len = RepeatCount(f, i);
        switch (ch) {
            case 'g':
                out += "A.D.";
                break;
            case 'h': {
                int h = value.Hour() % 12;
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                AppendPadded(out, h == 0 ? 12 : h, len == 1 ? 1 : 2);
                break;
            }
            case 'H':
                AppendPadded(out, value.Hour(), len == 1 ? 1 : 2);
                break;
            case 'm':
                AppendPadded(out, value.Minute(), len == 1 ? 1 : 2);
                break;
            case 's':
                AppendPadded(out, value.Second(), len == 1 ? 1 : 2);
                break;
            case 'f':
            case 'F': {
                if (len > 7) {
                    return false;
                }
                int64_t fraction = value.ticks % TimeSpan::TicksPerSecond;
                // Cuts the seven-digit fraction down without rounding: 1234567 under "fff" gives
                // 123.
                for (size_t k = len; k < 7; ++k) {
                    fraction /= 10;
                }
                size_t digits = len;
                if (ch == 'F') {
                    // Drops trailing zeros but keeps leading ones: 0500000 under "FFF" becomes
                    // 050, then 5 with two digits left, written as 05.
                    while (digits > 0 && fraction % 10 == 0) {
                        fraction /= 10;
                        --digits;
                    }
                    if (digits == 0) {
                        // Nothing to show: a decimal point written just before goes too.
                        if (!out.empty() && out.back() == '.') {
                            out.pop_back();
                        }
                        break;
                    }
                }
                AppendPadded(out, fraction, digits);
                break;
            }
            case 't': {
                const char* designator = value.Hour() < 12 ? "AM" : "PM";
                out += len == 1 ? std::string(1, designator[0]) : std::string(designator);
                break;
            }
            case 'd':
                if (len <= 2) {
                    AppendPadded(out, date.day, len);
                } else {
                    out += (len == 3 ? kDayAbbrev : kDayNames)[static_cast<int>(value.DayOfWeek())];
                }
                break;
            case 'M':
                if (len <= 2) {
                    AppendPadded(out, date.month, len);
                } else {
                    out += (len == 3 ? kMonthAbbrev : kMonthNames)[date.month - 1];
                }
                break;
            case 'y':
                if (len <= 2) {
                    // One or two letters show the year within its century, so 2005 gives 5 or 05;
                    // longer runs pad the full year, 02005 for five.
                    AppendPadded(out, date.year % 100, len);
                } else {
                    AppendPadded(out, date.year, len);
                }
                break;
            case 'z':
                AppendOffset(out, LocalOffsetTicks(value), len);
                break;
            case 'K':
                AppendKind(out, value);
                // Uses up one letter despite the run length, so each K in a run is written on its
                // own.
                len = 1;
                break;
            case ':':
            case '/':
                out += ch;  // the invariant culture's time and date separators
                len = 1;
                break;
            case '\'':
            case '"':
                if (!detail::AppendQuotedLiteral(f, i, out, len)) {
                    return false;
                }
                break;
            case '%':
                // "%d" is the one-letter custom format "d" (a lone letter would be standard).
                if (i + 1 >= f.size() || f[i + 1] == '%') {
                    return false;
                }
                // Passes on just the next character, so in "%dd" the second d starts a token of
                // its own.
                if (!FormatCustom(value, f.substr(i + 1, 1), out)) {
                    return false;
                }
                len = 2;
                break;
            case '\\':
                if (i + 1 >= f.size()) {
                    return false;
                }
                out += f[i + 1];
                len = 2;
                break;
            default:
                out += ch;
                len = 1;
                break;
        }
        i += len;
    }
    return true;
}

// The invariant culture's patterns behind the one-letter formats; empty when the letter is none.
std::string_view StandardPattern(char c) {
    // Quoted parts are copied as they stand, so the GMT of 'r' and the Z of 'u' are plain text and
    // convert nothing. 'U' shares its pattern with 'F', and ToString does the conversion.
    switch (c) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'U':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            return {};
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads exactly `count` digits.
bool ReadDigits(std::string_view s, size_t& i, size_t count, int& value) {
    // The position moves only on success, and a short or non-digit field fails.
    if (i + count > s.size()) {
        return false;
    }
    value = 0;
    for (size_t k = 0; k < count; ++k) {
        if (!IsDigit(s[i + k])) {
            return false;
        }
        value = value * 10 + (s[i + k] - '0');
    }
    i += count;
    return true;
}

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12 || year < 1 || year > 9999) {
        // Zero makes any positive day too large, which is how the parser rejects a bad month.
        return 0;
    }
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             DateTimeKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        Debug::LogError("Year, Month, and Day parameters describe an un-representable DateTime.");
        // Bad parts give the first instant of year 1 in the requested kind, so callers can't tell
        // failure from that date by the value.
        return {0, kind};
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        Debug::LogError("Hour, Minute, and Second parameters describe an un-representable DateTime.");
        return {0, kind};
    }
    if (millisecond < 0 || millisecond > 999) {
        Debug::LogError("Valid values are between 0 and 999, inclusive.");
        return {0, kind};
    }
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    // For 1 March 2000: 730119 days before the year, 60 before the month and 0 within it.
    int64_t n = DaysToYear(year) + days[month - 1] + day - 1;
    int64_t t = n * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                millisecond * TimeSpan::TicksPerMillisecond;
    return {t, kind};
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    constexpr int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (milliseconds < kMin || milliseconds > kMax) {
        Debug::LogError("Valid values are between -62135596800000 and 253402300799999, inclusive.");
        // Out-of-range input is pulled to the nearest limit, unlike AddTicks, which leaves the
        // value unchanged.
        milliseconds = milliseconds < kMin ? kMin : kMax;
    }
    return {UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc};
}

int64_t DateTime::ToUnixMilliseconds() const {
    int64_t utc = ToUniversalTime().ticks;
    // Both terms are divided before subtracting; being non-negative they round down, so half a
    // millisecond before 1970 gives -1 and not 0.
    return utc / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

int DateTime::Year() const {
    return Split(ticks).year;
}
int DateTime::Month() const {
    return Split(ticks).month;
}
int DateTime::Day() const {
    return Split(ticks).day;
}
int DateTime::DayOfYear() const {
    return Split(ticks).dayOfYear;
}

DateTime DateTime::AddTicks(int64_t value) const {
    // Compares with the room left on either side, so the addition itself can't overflow.
    if (value > MaxTicks - ticks || value < -ticks) {
        Debug::LogError("The added or subtracted value results in an un-representable DateTime.");
        return *this;
    }
    return {ticks + value, kind};
}

namespace {
DateTime AddUnits(const DateTime& d, double value, int64_t ticksPerUnit) {
    constexpr double kMaxTicks = static_cast<double>(DateTime::MaxTicks);
    // Must come before the casts below, since converting NaN, infinity or a too large double to an
    // integer is undefined.
    if (std::isnan(value) || std::fabs(value) * static_cast<double>(ticksPerUnit) > kMaxTicks) {
        Debug::LogError("The added or subtracted value results in an un-representable DateTime.");
        return d;
    }
    // Whole units are multiplied as integers to stay exact; the rest is cut to a tick. 1.5 seconds
    // gives 10,000,000 + 5,000,000.
    double whole = std::trunc(value);
    auto ticks = static_cast<int64_t>(whole) * ticksPerUnit;
    ticks += static_cast<int64_t>((value - whole) * static_cast<double>(ticksPerUnit));
    return d.AddTicks(ticks);
}
}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddUnits(*this, value, TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddUnits(*this, value, TimeSpan::TicksPerSecond);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddUnits(*this, value, TimeSpan::TicksPerMinute);
}
DateTime DateTime::AddHours(double value) const {
    return AddUnits(*this, value, TimeSpan::TicksPerHour);
}
DateTime DateTime::AddDays(double value) const {
    return AddUnits(*this, value, TimeSpan::TicksPerDay);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) {
        return *this;
    }
    // An unspecified value is read as local here but as UTC in ToLocalTime. The clamp covers
    // offsets that would cross either end of the range.
    return {Clamp(LocalToUtcTicks(ticks)), DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) {
        return *this;
    }
    int64_t offset = UtcOffsetAt(UnixSeconds(ticks));
    return {Clamp(ticks + offset * TimeSpan::TicksPerSecond), DateTimeKind::Local};
}

std::string ToString(const DateTime& value, std::string_view format) {
    std::string out;
    DateTime v = value;
    std::string_view pattern = format.empty() ? std::string_view("MM/dd/yyyy HH:mm:ss") : format;
    // One character is a standard format, so an unknown letter yields an empty pattern and ends in
    // the error below.
    if (format.size() == 1) {
        pattern = StandardPattern(format[0]);
        if (format[0] == 'U') {
            v = v.ToUniversalTime();
        }
    }
    if (pattern.empty() || !FormatCustom(v, pattern, out)) {
        Debug::LogError(kBadFormat);
        return {};
    }
    return out;
}

bool TryParseIso8601(std::string_view text, DateTime& out) {
    // Reset first, so a failed parse leaves the default value.
    out = {};
    std::string_view s = text;
    while (!s.empty() && IsWhite(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsWhite(s.back())) {
        s.remove_suffix(1);
    }
    size_t i = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(s, i, 4, year) || i >= s.size() || s[i++] != '-' || !ReadDigits(s, i, 2, month) ||
        i >= s.size() || s[i++] != '-' || !ReadDigits(s, i, 2, day)) {
        return false;
    }
    // Checked before FromParts, which would log an error; text that fails to parse stays silent.
    if (year < 1 || day < 1 || day > DateTime::DaysInMonth(year, month)) {
        return false;
    }
    int64_t ticks = DateTime::FromParts(year, month, day).ticks;
    DateTimeKind kind = DateTimeKind::Unspecified;
    if (i < s.size()) {
        if (s[i] != 'T' && s[i] != 't' && s[i] != ' ') {
            return false;
        }
        ++i;
        if (!ReadDigits(s, i, 2, hour) || i >= s.size() || s[i++] != ':' || !ReadDigits(s, i, 2, minute)) {
            return false;
        }
        int64_t fraction = 0;
        if (i < s.size() && s[i] == ':') {
            ++i;
            if (!ReadDigits(s, i, 2, second)) {
                return false;
            }
            if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
                ++i;
                size_t digits = 0;
                bool roundUp = false;
                for (; i < s.size() && IsDigit(s[i]); ++i, ++digits) {
                    // Seven digits fill a tick fraction, the eighth decides rounding, and later
                    // ones are read but ignored: .12345678 gives 1234568.
                    if (digits < 7) {
                        fraction = fraction * 10 + (s[i] - '0');
                    } else if (digits == 7) {
                        roundUp = s[i] >= '5';
                    }
                }
                if (digits == 0) {
                    return false;
                }
                // Scales short fractions up to ticks: .5 becomes 5,000,000.
                for (size_t k = digits; k < 7; ++k) {
                    fraction *= 10;
                }
                if (roundUp) {
                    // May reach a full second, which carries correctly because the fraction is
                    // added to the ticks.
                    ++fraction;
                }
            }
        }
        if (hour > 23 || minute > 59 || second > 59) {
            return false;
        }
        ticks += hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                 second * TimeSpan::TicksPerSecond + fraction;
        if (i < s.size()) {
            if (s[i] == 'Z' || s[i] == 'z') {
                ++i;
                kind = DateTimeKind::Utc;
            } else if (s[i] == '+' || s[i] == '-') {
                bool negative = s[i++] == '-';
                int offHours = 0, offMinutes = 0;
                if (!ReadDigits(s, i, 2, offHours)) {
                    return false;
                }
                // Accepts +02, +0230 and +02:30; a colon with no minutes after it fails.
                if (i < s.size()) {
                    if (s[i] == ':') {
                        ++i;
                    }
                    if (!ReadDigits(s, i, 2, offMinutes)) {
                        return false;
                    }
                }
                if (offHours > 14 || offMinutes > 59) {
                    return false;
                }
                int64_t offset = offHours * TimeSpan::TicksPerHour + offMinutes * TimeSpan::TicksPerMinute;
                // Local time is ahead of UTC for a positive offset, so 12:00+02:00 becomes 10:00
                // UTC. The offset itself isn't kept.
                ticks -= negative ? -offset : offset;
                kind = DateTimeKind::Utc;
            }
        }
        // Anything left over fails the parse, including a zone written after a bare date.
        if (i != s.size()) {
            return false;
        }
    }
    // An offset or a rounded fraction can push a valid date outside the range, such as
    // 0001-01-01T00:00+01:00.
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        return false;
    }
    out = {ticks, kind};
    return true;
}

DateTime FromSystemClock(std::chrono::system_clock::time_point time, DateTimeKind kind) {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    // Rounds down to whole ticks, also before 1970, whatever the clock's own precision.
    int64_t since = std::chrono::floor<Ticks>(time.time_since_epoch()).count();
    DateTime utc{Clamp(DateTime::UnixEpochTicks + since), DateTimeKind::Utc};
    switch (kind) {
        case DateTimeKind::Local:
            return utc.ToLocalTime();
        case DateTimeKind::Unspecified:
            // Keeps the UTC ticks and changes just the label.
            return {utc.ticks, DateTimeKind::Unspecified};
        default:
            return utc;
    }
}

}  // namespace engine::compat
