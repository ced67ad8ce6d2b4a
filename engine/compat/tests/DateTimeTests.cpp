/*
 * Checks date, clock, ISO 8601 and duration code against fixed tick counts and exact strings. The
 * DateTime tests share a fixture that sets the process-wide time zone before and after each test,
 * so a test may switch zones without affecting the next. Where a call is expected to log, a
 * LogCapture is created first, and the test checks the logged errors along with the fallback
 * result. Formats and parsing are driven by tables whose text is printed when a case fails.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/compat/DateTime.h"
#include "engine/compat/SystemClock.h"
#include "engine/compat/tests/LogCapture.h"

using namespace engine::compat;
using engine::compat::testing::LogCapture;

namespace {

// Local time depends on the machine's zone: each test pins it (a POSIX TZ string needs no zone
// database) and puts UTC back afterwards.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override { UseZone("UTC"); }
    void TearDown() override { UseZone("UTC"); }
    static void UseZone(const char* tz) {
        // The last argument overwrites an existing TZ, and tzset makes the C library read the new
        // value. Both act on the whole process, so these tests must not run on parallel threads.
        setenv("TZ", tz, 1);
        tzset();
    }
};

// Midnight on 1 January 2024 in ticks. It equals DateTime::UnixEpochTicks plus 1704067200000 Unix
// milliseconds times 10000, the relation that the first test checks from both sides.
constexpr int64_t kTicks2024 = 638396640000000000;

DateTime At(int y, int M, int d, int h, int m, int s, int ms, DateTimeKind kind = DateTimeKind::Unspecified) {
    return DateTime::FromParts(y, M, d, h, m, s, ms, kind);
}

}  // namespace

TEST_F(DateTimeTest, TicksAndParts) {
    EXPECT_EQ(At(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).ticks, kTicks2024);
    EXPECT_EQ(At(1970, 1, 1, 0, 0, 0, 0).ticks, DateTime::UnixEpochTicks);
    // The parts stop at whole milliseconds. One millisecond is 10000 ticks, so 999 ms leaves the
    // result 9999 ticks short of the maximum.
    EXPECT_EQ(At(9999, 12, 31, 23, 59, 59, 999).ticks, DateTime::MaxTicks - 9999);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1704067200000).ticks, kTicks2024);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0).kind, DateTimeKind::Utc);
    // 12345 ticks are 1.2345 ms, and the part below a millisecond is dropped.
    EXPECT_EQ((DateTime{kTicks2024 + 12345, DateTimeKind::Utc}.ToUnixMilliseconds()), 1704067200001);

    DateTime d = At(2024, 2, 29, 13, 45, 30, 123);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 123);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime::MinValue().DayOfWeek(), DayOfWeek::Monday);
    // 31 + 28 + 1 = 60; a leap year would give 61. Together with 2000 below, this covers both
    // sides of the century rule.
    EXPECT_EQ(At(2100, 3, 1, 0, 0, 0, 0).DayOfYear(), 60);  // 2100 is not a leap year
    EXPECT_EQ(At(2000, 12, 31, 0, 0, 0, 0).DayOfYear(), 366);

    LogCapture log;
    // 2023 has no 29 February, and hour 24 is outside the day. Both calls give zero ticks and log
    // one error apiece.
    EXPECT_EQ(At(2023, 2, 29, 0, 0, 0, 0).ticks, 0);
    EXPECT_EQ(At(2024, 1, 1, 24, 0, 0, 0).ticks, 0);
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(DateTimeTest, ArithmeticAndComparison) {
    DateTime a = At(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    DateTime b = a.AddDays(1).AddSeconds(1.5).AddMilliseconds(0.25);
    // 1.5 s is 15000000 ticks and 0.25 ms is 2500, so fractional arguments must not be cut to
    // whole seconds or milliseconds.
    EXPECT_EQ(b.ticks - a.ticks, TimeSpan::TicksPerDay + 15000000 + 2500);
    EXPECT_EQ(b.kind, DateTimeKind::Utc);
    EXPECT_DOUBLE_EQ((b - a).TotalSeconds(), 86401.50025);
    EXPECT_EQ(a + TimeSpan::FromSeconds(60), a.AddTicks(TimeSpan::TicksPerMinute));
    EXPECT_LT(a, b);
    EXPECT_EQ(a, (DateTime{a.ticks, DateTimeKind::Local}));  // kind is not compared

    LogCapture log;
    // Stepping past either end of the range leaves the value at that end and logs an error.
    EXPECT_EQ(DateTime::MaxValue().AddTicks(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(DateTimeTest, CustomAndStandardFormats) {
    struct Case {
        DateTime value;
        const char* format;
        const char* expected;
    };
    const DateTime t = At(2024, 3, 5, 7, 8, 9, 120);
    // The "FFF" rows show that trailing zeros go but leading ones stay: 120 ms prints "12", 7 ms
    // prints "007" and 0 ms prints nothing, taking the '.' before it along. The "fff" row keeps
    // its zeros. "d" and "%d" differ because a lone letter is a standard format, while the percent
    // sign makes it a custom one.
    const Case cases[] = {
        {t, "yyyyMMddHHmmssFFF", "2024030507080912"},
        {At(2024, 3, 5, 7, 8, 9, 0), "yyyyMMddHHmmssFFF", "20240305070809"},
        {At(2024, 3, 5, 7, 8, 9, 7), "yyyyMMddHHmmssFFF", "20240305070809007"},
        {At(2024, 3, 5, 7, 8, 9, 0), "HH:mm:ss.FFF", "07:08:09"},
        {At(2024, 3, 5, 7, 8, 9, 0), "ss.fff", "09.000"},
        {t, "yyyy-MM-ddTHH:mm:ss", "2024-03-05T07:08:09"},
        {t, "s", "2024-03-05T07:08:09"},
        {t, "o", "2024-03-05T07:08:09.1200000"},
        {At(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), "o", "2024-01-01T00:00:00.0000000Z"},
        {At(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), "zzz", "+00:00"},
        {t, "hh:mm tt", "07:08 AM"},
        {At(2024, 3, 5, 13, 5, 0, 0), "h:mm tt", "1:05 PM"},
        {At(2024, 3, 5, 0, 30, 0, 0), "h t", "12 A"},
        {t, "H:m:s", "7:8:9"},
        {t, "dddd, dd MMMM yyyy", "Tuesday, 05 March 2024"},
        {t, "ddd d MMM yy", "Tue 5 Mar 24"},
        {t, "'Day' d \"of\" M", "Day 5 of 3"},
        {t, "\\d d", "d 5"},
        {t, "%d", "5"},
        {t, "d", "03/05/2024"},
        {t, "", "03/05/2024 07:08:09"},
        {t, "y", "2024 March"},
        {t, "r", "Tue, 05 Mar 2024 07:08:09 GMT"},
        {t, "u", "2024-03-05 07:08:09Z"},
        {t, "T", "07:08:09"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.format;
    }

    LogCapture log;
    for (const char* bad : {"ffffffff", "'open", "Q", "%", "\\", "ab\\"}) {
        EXPECT_EQ(ToString(t, bad), "") << bad;
    }
    // The count of 6 has to follow the list of bad formats above. Comparing whole messages also
    // proves that each bad format logs just once.
    EXPECT_EQ(log.Errors(), std::vector<std::string>(6, "Input string was not in a correct format."));
}

TEST_F(DateTimeTest, LocalTimeFollowsMachineZone) {
    // POSIX offsets count westward, so a zone ahead of UTC has a negative number here.
    UseZone("XXX-2");  // two hours east of UTC, no daylight saving
    DateTime utc = At(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.kind, DateTimeKind::Local);
    EXPECT_EQ(local.ticks, utc.ticks + 2 * TimeSpan::TicksPerHour);
    EXPECT_EQ(ToString(local, "o"), "2024-01-01T02:00:00.0000000+02:00");
    EXPECT_EQ(ToString(local, "z|zz|zzz|K"), "+2|+02|+02:00|+02:00");
    EXPECT_EQ(local.ToUniversalTime().ticks, utc.ticks);
    // A Local value is taken back to UTC before the milliseconds are counted, so the result is
    // that of midnight UTC, not of 02:00.
    EXPECT_EQ(local.ToUnixMilliseconds(), 1704067200000);
    EXPECT_EQ(utc.ToUniversalTime().ticks, utc.ticks);  // Utc stays
    // Unspecified reads as local when going to UTC and as UTC when going to local.
    DateTime unspecified{utc.ticks, DateTimeKind::Unspecified};
    EXPECT_EQ(unspecified.ToUniversalTime().ticks, utc.ticks - 2 * TimeSpan::TicksPerHour);
    EXPECT_EQ(unspecified.ToLocalTime().ticks, utc.ticks + 2 * TimeSpan::TicksPerHour);

    // One hour ahead of UTC in winter and two in summer, from the last Sunday of March to the last
    // Sunday of October. Noon local time is therefore 10:00 UTC in July but 11:00 in January. The
    // expected values carry no kind, which works because equality compares ticks alone.
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(At(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Local).ToUniversalTime(),
              At(2024, 7, 1, 10, 0, 0, 0));
    EXPECT_EQ(At(2024, 1, 15, 12, 0, 0, 0, DateTimeKind::Local).ToUniversalTime(),
              At(2024, 1, 15, 11, 0, 0, 0));
    // These two instants are one second apart, on either side of the spring change: the local
    // clock goes from 01:59:59 straight to 03:00:00.
    EXPECT_EQ(At(2024, 3, 31, 0, 59, 59, 0, DateTimeKind::Utc).ToLocalTime(), At(2024, 3, 31, 1, 59, 59, 0));
    EXPECT_EQ(At(2024, 3, 31, 1, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(), At(2024, 3, 31, 3, 0, 0, 0));
}

TEST_F(DateTimeTest, FromSystemClock) {
    using namespace std::chrono;
    system_clock::time_point tp{seconds{1704067200}};
    // 1234567 ns are 12345.67 ticks, and the expected value drops the remainder. The cast is
    // needed because the unit of system_clock differs between platforms and may be coarser than a
    // nanosecond.
    tp += duration_cast<system_clock::duration>(nanoseconds{1234567});
    DateTime utc = FromSystemClock(tp, DateTimeKind::Utc);
    EXPECT_EQ(utc.ticks, kTicks2024 + 12345);
    EXPECT_EQ(utc.kind, DateTimeKind::Utc);
    UseZone("XXX-2");
    DateTime local = FromSystemClock(tp, DateTimeKind::Local);
    EXPECT_EQ(local.kind, DateTimeKind::Local);
    EXPECT_EQ(local.ticks, utc.ticks + 2 * TimeSpan::TicksPerHour);
}

TEST_F(DateTimeTest, Iso8601Parsing) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    const DateTime noon = At(2024, 1, 1, 12, 30, 45, 0);
    // Text without a zone gives Unspecified; a 'Z' or an offset gives Utc, with the offset
    // subtracted: 12:30:45+02:00 is 10:30:45, and 00:30+0100 falls back into the previous year.
    // Digits past the seventh round to the nearest tick, so .123456789 becomes 1234568.
    const Case ok[] = {
        {"2024-01-01", At(2024, 1, 1, 0, 0, 0, 0)},
        {"2024-01-01T12:30:45", noon},
        {"2024-01-01 12:30", At(2024, 1, 1, 12, 30, 0, 0)},
        {"2024-01-01T12:30:45Z", DateTime{noon.ticks, DateTimeKind::Utc}},
        {"2024-01-01T12:30:45.1234567Z", DateTime{noon.ticks + 1234567, DateTimeKind::Utc}},
        {"2024-01-01T12:30:45.5", DateTime{noon.ticks + 5000000, DateTimeKind::Unspecified}},
        {"2024-01-01T12:30:45.123456789Z", DateTime{noon.ticks + 1234568, DateTimeKind::Utc}},
        {"2024-01-01T12:30:45+02:00", At(2024, 1, 1, 10, 30, 45, 0, DateTimeKind::Utc)},
        {"2024-01-01T00:30:00-01:30", At(2024, 1, 1, 2, 0, 0, 0, DateTimeKind::Utc)},
        {"2024-01-01T00:30:00+0100", At(2023, 12, 31, 23, 30, 0, 0, DateTimeKind::Utc)},
        {"  2024-02-29T23:59:59Z  ", At(2024, 2, 29, 23, 59, 59, 0, DateTimeKind::Utc)},
    };
    for (const auto& c : ok) {
        DateTime d;
        // ASSERT rather than EXPECT, because after a failed parse the checks on d below would mean
        // nothing.
        ASSERT_TRUE(TryParseIso8601(c.text, d)) << c.text;
        // Ticks and kind are compared separately, since comparing the two values directly would
        // let a wrong kind pass.
        EXPECT_EQ(d.ticks, c.expected.ticks) << c.text;
        EXPECT_EQ(d.kind, c.expected.kind) << c.text;
    }
    // Besides malformed text, this holds well-formed values that are out of range: an offset of 15
    // hours, and a first day of year 1 whose offset would move it before tick zero.
    const char* bad[] = {"",
                         "garbage",
                         "2024-1-1",
                         "2024-13-01",
                         "2023-02-29",
                         "2024-01-01T25:00:00",
                         "2024-01-01T12:60",
                         "2024-01-01T12:30:45+",
                         "2024-01-01T12:30:45.",
                         "2024-01-01T12",
                         "2024-01-01T12:30:45Zx",
                         "2024-01-01T12:30:45+15:00",
                         "0001-01-01T00:00:00+01:00"};
    for (const char* text : bad) {
        // Starts from a non-zero value so that the check below proves a failed parse resets the
        // output.
        DateTime d{5, DateTimeKind::Utc};
        EXPECT_FALSE(TryParseIso8601(text, d)) << text;
        EXPECT_EQ(d.ticks, 0) << text;
    }
}

TEST(TimeSpan, PartsAndTotals) {
    // 86400 + 7200 + 180 + 4.5 = 93784.5 seconds, times 10000000 ticks.
    const TimeSpan t{937845000000};  // 1.02:03:04.5
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 500);
    EXPECT_DOUBLE_EQ(t.TotalSeconds(), 93784.5);
    EXPECT_DOUBLE_EQ(t.TotalMilliseconds(), 93784500);

    const TimeSpan n = TimeSpan::FromSeconds(-90.5);
    // Every component carries the sign of the whole: -1 minute, -30 seconds and -500 ms add up to
    // -90.5 seconds.
    EXPECT_EQ(n.Minutes(), -1);
    EXPECT_EQ(n.Seconds(), -30);
    EXPECT_EQ(n.Milliseconds(), -500);
    EXPECT_EQ(n.Duration(), TimeSpan::FromMilliseconds(90500));
    // 0.00015 ms is 1.5 ticks, cut to 1.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00015).ticks, 1);  // full tick precision, truncated

    LogCapture log;
    // NaN and a value far beyond the tick range take separate error paths, and both end at zero.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::Zero());
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(TimeSpan, Formats) {
    struct Case {
        TimeSpan value;
        const char* format;
        const char* expected;
    };
    const TimeSpan t{937845000000};  // 1.02:03:04.5
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds.
    const TimeSpan hms = TimeSpan::FromSeconds(3723);
    // "g" trims the fraction and the zero of the hours, while "G" always prints days and seven
    // fraction digits, even for zero. The custom rows print only what they name, so "mm\:ss" on
    // 3723 seconds loses the hour.
    const Case cases[] = {
        {t, "c", "1.02:03:04.5000000"},
        {t, "", "1.02:03:04.5000000"},
        {t, "g", "1:2:03:04.5"},
        {t, "G", "1:02:03:04.5000000"},
        {hms, "c", "01:02:03"},
        {hms, "g", "1:02:03"},
        {TimeSpan{}, "c", "00:00:00"},
        {TimeSpan{}, "g", "0:00:00"},
        {TimeSpan{}, "G", "0:00:00:00.0000000"},
        {TimeSpan::FromSeconds(-90), "c", "-00:01:30"},
        {TimeSpan::FromSeconds(-90), "g", "-0:01:30"},
        {TimeSpan{1}, "c", "00:00:00.0000001"},
        {hms, "hh\\:mm\\:ss", "01:02:03"},
        {hms, "mm\\:ss", "02:03"},
        {TimeSpan::FromSeconds(-90), "mm\\:ss", "01:30"},  // custom formats carry no sign
        {hms, "%h", "1"},
        {t, "d\\.hh", "1.02"},
        {t, "'at 'ss\\.FF", "at 04.5"},
        {t, "ss\\.ff", "04.50"},
        {t, "dddd", "0001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.format;
    }

    LogCapture log;
    // In order: an unescaped ':', too many h's, too many f's, a lone letter that is no standard
    // format, an unclosed quote, and a lone backslash, which is refused by its length of one
    // before the custom parser runs.
    for (const char* bad : {"hh:mm", "hhh", "ffffffff", "x", "'open", "\\"}) {
        EXPECT_EQ(ToString(t, bad), "") << bad;
    }
    EXPECT_EQ(log.Errors().size(), 6u);
}
