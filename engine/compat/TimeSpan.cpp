/*
 * Builds durations from fractional units and prints them in standard or custom formats. The From
 * methods share Interval, which scales the value to ticks and checks the range. ToString works on
 * the magnitude split into days and the time within a day, and adds a sign only in the standard
 * formats. It handles those formats itself and passes longer ones to FormatCustom; a refusal there
 * is logged and the partly built text is dropped.
 */
#include "engine/compat/TimeSpan.h"

#include <cmath>

#include "engine/compat/CustomFormatText.h"
#include "engine/core/Log.h"

namespace engine::compat {

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";

TimeSpan Interval(double value, double scale) {
    if (std::isnan(value)) {
        Debug::LogError("TimeSpan does not accept floating point Not-a-Number values.");
        return {};
    }
    double ticks = value * scale;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // The bound is 2^63 because a double holds it exactly, which is not true of INT64_MAX.
    if (ticks > kLimit || ticks < -kLimit) {
        Debug::LogError("TimeSpan overflowed because the duration is too long.");
        return {};
    }
    // Casting 2^63 to int64_t would be undefined, so this one product becomes the largest tick
    // count. -2^63 fits and goes through the cast below.
    if (ticks == kLimit) {
        return {INT64_MAX};
    }
    return {static_cast<int64_t>(ticks)};
}

// Negates in unsigned arithmetic, so that INT64_MIN, which has no positive int64_t counterpart,
// yields 2^63 without overflow.
uint64_t Magnitude(int64_t v) {
    return v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// The width is a minimum: longer numbers are written in full, so 12 days under "d" prints "12".
void AppendPadded(std::string& out, uint64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) {
        out.append(static_cast<size_t>(width) - digits.size(), '0');
    }
    out += digits;
}

// Fraction digits of a second: `fixed` keeps all `digits`, otherwise trailing zeros go.
void AppendFraction(std::string& out, uint64_t fractionTicks, int digits, bool fixed) {
    uint64_t f = fractionTicks;
    // Cuts to the requested digits without rounding. Half a second is 5000000 ticks, and for two
    // digits five divisions leave 50.
    for (int k = digits; k < 7; ++k) {
        f /= 10;
    }
    if (!fixed) {
        // Lowering the digit count with each dropped zero keeps the leading zeros right: 700000
        // ticks at seven digits ends as 7 with a width of 2 and prints "07". A zero fraction
        // prints nothing.
        while (digits > 0 && f % 10 == 0) {
            f /= 10;
            --digits;
        }
        if (digits == 0) {
            return;
        }
    }
    AppendPadded(out, f, digits);
}

using detail::RepeatCount;

// Appends to out as it scans, so on false the text may be partial and the caller has to discard
// it.
bool FormatCustom(const TimeSpan& value, std::string_view f, std::string& out) {
    const uint64_t mag = Magnitude(value.ticks);
    const uint64_t days = mag / TimeSpan::TicksPerDay;
    const uint64_t time = mag % TimeSpan::TicksPerDay;
    for (size_t i = 0; i < f.size();) {
        char ch = f[i];
        size_t len = 1;
        switch (ch) {
            case 'h':
            case 'm':
            case 's': {
                len = RepeatCount(f, i);
                if (len > 2) {
                    return false;
                }
                // Hours need no modulo because time is already less than a day; whole days appear
                // only through 'd'.
                uint64_t part = ch == 'h'   ? time / TimeSpan::TicksPerHour
                                : ch == 'm' ? time / TimeSpan::TicksPerMinute % 60
                                            : time / TimeSpan::TicksPerSecond % 60;
                AppendPadded(out, part, static_cast<int>(len));
                break;
            }
            case 'f':
            case 'F':
                len = RepeatCount(f, i);
                if (len > 7) {
                    return false;
                }
                AppendFraction(out, time % TimeSpan::TicksPerSecond, static_cast<int>(len), ch == 'f');
                break;
            case 'd':
                len = RepeatCount(f, i);
                if (len > 8) {
                    return false;
                }
                AppendPadded(out, days, static_cast<int>(len));
                break;
            case '\'':
            case '"':
                if (!detail::AppendQuotedLiteral(f, i, out, len)) {
                    return false;
                }
                break;
            case '%':
                // "%h" is the one-letter custom format "h" (a lone letter would be standard).
                if (i + 1 >= f.size() || f[i + 1] == '%') {
                    return false;
                }
                // Passes on exactly one character, and "%%" was refused above, so the recursion
                // goes no deeper than one level.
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
                return false;  // every literal must be quoted or escaped
        }
        i += len;
    }
    return true;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, TicksPerDay);
}

std::string ToString(const TimeSpan& value, std::string_view format) {
    std::string out;
    const uint64_t mag = Magnitude(value.ticks);
    const uint64_t days = mag / TimeSpan::TicksPerDay;
    const uint64_t time = mag % TimeSpan::TicksPerDay;
    const uint64_t hours = time / TimeSpan::TicksPerHour;
    const uint64_t minutes = time / TimeSpan::TicksPerMinute % 60;
    const uint64_t seconds = time / TimeSpan::TicksPerSecond % 60;
    const uint64_t fraction = time % TimeSpan::TicksPerSecond;
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        if (value.ticks < 0) {
            out += '-';
        }
        if (days) {
            out += std::to_string(days) + '.';
        }
        AppendPadded(out, hours, 2);
        out += ':';
        AppendPadded(out, minutes, 2);
        out += ':';
        AppendPadded(out, seconds, 2);
        if (fraction) {
            out += '.';
            AppendFraction(out, fraction, 7, true);
        }
        return out;
    }
    if (format == "g" || format == "G") {
        bool full = format == "G";
        if (value.ticks < 0) {
            out += '-';
        }
        if (days || full) {
            out += std::to_string(days) + ':';
        }
        AppendPadded(out, hours, full ? 2 : 1);
        out += ':';
        AppendPadded(out, minutes, 2);
        out += ':';
        AppendPadded(out, seconds, 2);
        if (fraction || full) {
            out += '.';
            AppendFraction(out, fraction, 7, full);
        }
        return out;
    }
    // A single letter that matched no standard format is refused before the custom parser sees it,
    // which is why "h" fails while "%h" prints the hours.
    if (format.size() == 1 || !FormatCustom(value, format, out)) {
        Debug::LogError(kBadFormat);
        // Returns a fresh empty string instead of out: for "hh:mm" the hours have already been
        // appended when the bare ':' is refused.
        return {};
    }
    return out;
}

}  // namespace engine::compat
