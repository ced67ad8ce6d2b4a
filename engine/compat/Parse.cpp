/*
 * Turns text into bool, integer and floating-point values, and bool back into text, without
 * consulting the locale. The public functions are thin wrappers: the numeric ones pass their
 * output reference to one of two templates, which trim the text, take off one sign and then check
 * the remaining characters. Outputs are reset before parsing starts, so a failed call leaves zero
 * or false behind, and the return value alone separates that from a parsed zero or false.
 */
#include "engine/compat/Parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine::compat {

namespace {

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Leading and trailing white space go; so do trailing NULs, which the runtime tolerates.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) {
        s.remove_prefix(1);
    }
    // One loop handles both kinds, so NULs and white space may alternate at the end. A NUL at the
    // front stays and makes the parse fail.
    while (!s.empty() && (IsWhite(s.back()) || s.back() == '\0')) {
        s.remove_suffix(1);
    }
    return s;
}

bool EqualsAsciiIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x + 32);
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y + 32);
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Accumulates digits in the unsigned type, where the magnitude of the most negative value still
// fits. A blank after the sign, a group separator or a decimal point fails the digit test.
template <class T>
bool ParseInteger(std::string_view text, T& out) {
    out = 0;
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) {
        return false;
    }
    using U = std::make_unsigned_t<T>;
    const U limit = negative ? U(std::numeric_limits<T>::max()) + 1 : U(std::numeric_limits<T>::max());
    U value = 0;
    for (char c : s) {
        if (!IsDigit(c)) {
            return false;
        }
        U d = static_cast<U>(c - '0');
        // Tests value * 10 + d <= limit without computing the product, which could wrap. For
        // int32_t, 214748364 followed by 8 passes when negative, as (2147483648 - 8) / 10 is
        // 214748364, but fails when positive, where the quotient is 214748363.
        if (value > (limit - d) / 10) {
            return false;
        }
        value = static_cast<U>(value * 10 + d);
    }
    // Negating in U avoids signed overflow for the minimum value.
    out = negative ? static_cast<T>(U(0) - value) : static_cast<T>(value);
    return true;
}

// Rebuilds the number as significant digits plus one decimal exponent and lets from_chars round
// it: "0.050e1" becomes "50e-2".
template <class T>
bool ParseFloating(std::string_view text, T& out) {
    out = 0;
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (EqualsAsciiIgnoreCase(s, "NaN")) {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if (EqualsAsciiIgnoreCase(s, "Infinity") || s == "\xE2\x88\x9E") {
        out = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    // digits [ '.' digits ] [ e [sign] digits ], at least one mantissa digit.
    std::string mantissa;
    long long fractionDigits = 0;
    size_t i = 0;
    bool anyDigit = false;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        anyDigit = true;
        // Leading zeros are dropped so that mantissa.size() gives the position of the leading
        // digit, needed on overflow. An empty mantissa then means zero.
        if (!mantissa.empty() || s[i] != '0') {
            mantissa += s[i];
        }
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            anyDigit = true;
            if (!mantissa.empty() || s[i] != '0') {
                mantissa += s[i];
            }
            ++fractionDigits;  // counted for leading zeros too: they move the point
        }
    }
    if (!anyDigit) {
        return false;
    }
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            expNegative = s[j++] == '-';
        }
        if (j >= s.size() || !IsDigit(s[j])) {
            return false;
        }
        for (; j < s.size() && IsDigit(s[j]); ++j) {
            // Stops growing at nine significant digits, yet the loop still consumes the rest so
            // that the end check passes.
            if (exponent < 100000000) {
                exponent = exponent * 10 + (s[j] - '0');  // saturates
            }
        }
        if (expNegative) {
            exponent = -exponent;
        }
        i = j;
    }
    if (i != s.size()) {
        return false;
    }
    T value = 0;
    if (!mantissa.empty()) {
        long long exp10 = exponent - fractionDigits;
        std::string normal = mantissa + "e" + std::to_string(exp10);
        auto res = std::from_chars(normal.data(), normal.data() + normal.size(), value);
        // from_chars leaves value unchanged here, so the direction must be worked out: "1e400"
        // gives 400 + 1 > 0, infinity; "1e-400" gives -399, zero.
        if (res.ec == std::errc::result_out_of_range) {
            // Out of range one way or the other: the position of the leading digit decides.
            bool huge = exp10 + static_cast<long long>(mantissa.size()) > 0;
            value = huge ? std::numeric_limits<T>::infinity() : T(0);
        } else if (res.ec != std::errc() || res.ptr != normal.data() + normal.size()) {
            return false;
        }
    }
    // Applying the sign last keeps "-0" as negative zero.
    out = negative ? -value : value;
    return true;
}

}  // namespace

bool TryParseBool(std::string_view text, bool& out) {
    out = false;
    std::string_view s = Trim(text);
    if (EqualsAsciiIgnoreCase(s, "true")) {
        out = true;
        return true;
    }
    return EqualsAsciiIgnoreCase(s, "false");
}

std::string BoolToString(bool value) {
    return value ? "True" : "False";
}

bool TryParseInt(std::string_view text, int32_t& out) {
    return ParseInteger(text, out);
}
bool TryParseLong(std::string_view text, int64_t& out) {
    return ParseInteger(text, out);
}
bool TryParseFloat(std::string_view text, float& out) {
    return ParseFloating(text, out);
}
bool TryParseDouble(std::string_view text, double& out) {
    return ParseFloating(text, out);
}

}  // namespace engine::compat
