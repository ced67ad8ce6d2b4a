/*
 * Formats integers and floating-point values as text, for standard specifiers such as "F2" and
 * custom patterns such as "#,##0.0". The TryToString and ToString overloads lead to FormatFloating
 * or FormatInteger, where ParseSpecifier decides between the two kinds of format. Where digits
 * must be rounded or laid out, the value first becomes a NumberBuffer, which RoundNumber cuts
 * before the Append functions print it; CustomFormat does its own rounding. A rejected specifier
 * travels back as false, and ToString turns that into a log entry and an empty string.
 */
#include "engine/compat/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine::compat {

namespace {

constexpr int kMaxPrecision = 999;            // the runtime allows more; we refuse giant outputs
constexpr int kDoubleShortestMinDigits = 15;  // shortest texts stay positional up to this many digits
constexpr int kFloatShortestMinDigits = 7;
constexpr int kDoubleCustomDigits = 15;  // custom patterns see the value at this precision
constexpr int kFloatCustomDigits = 7;
constexpr const char* kInvalidSpecifier = "Format specifier was invalid.";
constexpr const char* kCurrencySymbol = "\xC2\xA4";  // invariant culture's generic currency sign
constexpr const char* kPerMille = "\xE2\x80\xB0";

// A decimal number as a digit string: value = 0.d1d2d3... x 10^scale. No leading or trailing
// zeros; zero has no digits. `floating` keeps the sign of a value that rounds to zero ("-0").
struct NumberBuffer {
    // Empty digits are the test for zero throughout. Since trailing zeros are stripped, scale
    // alone tells the magnitude: 1200 is "12" with scale 4, and 0.05 is "5" with scale -1.
    std::string digits;
    int scale = 0;
    bool negative = false;
    bool floating = false;
};

// Just enough of an unsigned big integer to expand a double exactly.
class BigUint {
public:
    explicit BigUint(uint64_t v) {
        _limbs.push_back(static_cast<uint32_t>(v));
        _limbs.push_back(static_cast<uint32_t>(v >> 32));
        Trim();
    }
    void MultiplySmall(uint32_t m) {
        uint64_t carry = 0;
        for (auto& limb : _limbs) {
            // The largest product plus the largest carry still fits in 64 bits, so nothing is
            // lost.
            uint64_t p = static_cast<uint64_t>(limb) * m + carry;
            limb = static_cast<uint32_t>(p);
            carry = p >> 32;
        }
        if (carry) {
            _limbs.push_back(static_cast<uint32_t>(carry));
        }
    }
    void MultiplyPow5(int n) {
        constexpr uint32_t kPow5_13 = 1220703125u;  // 5^13, the largest power of five in 32 bits
        // Steps of 13 mean fewer passes over the limbs: 5^30 takes two multiplications by 5^13 and
        // one by 5^4.
        for (; n >= 13; n -= 13) {
            MultiplySmall(kPow5_13);
        }
        uint32_t rest = 1;
        for (; n > 0; --n) {
            rest *= 5;
        }
        if (rest != 1) {
            MultiplySmall(rest);
        }
    }
    void ShiftLeft(int bits) {
        int words = bits / 32, rem = bits % 32;
        // Whole words are handled apart because shifting a 32-bit value by 32 is undefined, which
        // is what rem 0 would ask for below. For 70 bits, rem is 6 and two zero limbs go in at the
        // low end.
        if (rem) {
            uint32_t carry = 0;
            for (auto& limb : _limbs) {
                uint32_t next = limb >> (32 - rem);
                limb = (limb << rem) | carry;
                carry = next;
            }
            if (carry) {
                _limbs.push_back(carry);
            }
        }
        _limbs.insert(_limbs.begin(), static_cast<size_t>(words), 0u);
    }
    std::string ToDecimal() const {
        std::vector<uint32_t> n = _limbs;
        std::vector<uint32_t> chunks;  // base 10^9, least significant first
        while (!n.empty()) {
            uint64_t rem = 0;
            // Long division by 10^9 from the top limb down; the remainder is the next nine decimal
            // digits. rem stays below 10^9, so each quotient fits in a limb.
            for (size_t i = n.size(); i-- > 0;) {
                uint64_t cur = (rem << 32) | n[i];
                n[i] = static_cast<uint32_t>(cur / 1000000000u);
                rem = cur % 1000000000u;
            }
            chunks.push_back(static_cast<uint32_t>(rem));
            while (!n.empty() && n.back() == 0) {
                n.pop_back();
            }
        }
        std::string out = chunks.empty() ? "0" : std::to_string(chunks.back());
        for (size_t i = chunks.size() - 1; i-- > 0;) {
            std::string part = std::to_string(chunks[i]);
            // to_string drops leading zeros, which matter in every chunk below the top one:
            // 5000000012 splits into 5 and 12 and must join as "5" and "000000012".
            out.append(9 - part.size(), '0');
            out += part;
        }
        return out;
    }

private:
    void Trim() {
        while (!_limbs.empty() && _limbs.back() == 0) {
            _limbs.pop_back();
        }
    }
    // Base 2^32, least significant limb first. The constructor trims high zero limbs and the
    // operations add a top limb only for a nonzero carry, so the top limb of a nonzero value stays
    // nonzero.
    std::vector<uint32_t> _limbs;
};

void StripTrailingZeros(std::string& d) {
    while (!d.empty() && d.back() == '0') {
        d.pop_back();
    }
}

// Every digit of a finite double's binary value (a double is m * 2^e, so it is a finite decimal).
NumberBuffer ExactDigits(double v) {
    NumberBuffer n;
    n.floating = true;
    n.negative = std::signbit(v);
    double a = std::fabs(v);
    if (a == 0) {
        return n;
    }
    int exp = 0;
    double frac = std::frexp(a, &exp);
    // frac lies in [0.5, 1) and a double has at most 53 significant bits, so frac * 2^53 is a
    // whole number and the cast is exact. Taking 53 off exp keeps a equal to mant * 2^exp.
    auto mant = static_cast<uint64_t>(std::ldexp(frac, 53));
    exp -= 53;
    // Removing factors of two keeps the power of five needed below small; the loop ends because
    // mant is nonzero. 0.375 becomes 3 * 2^-3, then 3 * 5^3 = 375 with pointShift -3, so digits
    // are "375" and scale is 0.
    while ((mant & 1u) == 0) {
        mant >>= 1;
        ++exp;
    }
    BigUint big(mant);
    int pointShift = 0;
    if (exp > 0) {
        big.ShiftLeft(exp);
    } else if (exp < 0) {
        big.MultiplyPow5(-exp);  // m * 2^-k = m * 5^k / 10^k
        pointShift = exp;
    }
    n.digits = big.ToDecimal();
    // Must come before the zeros are stripped, as it needs the full digit count: 1500 has four
    // digits, then keeps "15" with scale 4.
    n.scale = static_cast<int>(n.digits.size()) + pointShift;
    StripTrailingZeros(n.digits);
    return n;
}

// Shortest round-trip digits; `scientific` text from to_chars is "d.ddde+XX".
template <class T>
NumberBuffer ShortestDigits(T v) {
    NumberBuffer n;
    n.floating = true;
    n.negative = std::signbit(v);
    if (v == 0) {
        return n;
    }
    char buf[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same T. That is
    // why float has its own instance: 0.1f is "1e-01" as a float but has a long tail once widened.
    // Text such as "1.5e+02" becomes "15" with scale 3.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.') {
            n.digits += text[i];
        }
    }
    int exponent = 0;
    std::string_view expText = text.substr(e + 1);
    // from_chars does not accept a leading plus sign; a minus sign it reads itself.
    if (!expText.empty() && expText[0] == '+') {
        expText.remove_prefix(1);
    }
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    n.scale = exponent + 1;
    StripTrailingZeros(n.digits);
    return n;
}

NumberBuffer IntegerDigits(uint64_t magnitude, bool negative) {
    NumberBuffer n;
    n.negative = negative;
    if (magnitude == 0) {
        n.negative = false;
        return n;
    }
    n.digits = std::to_string(magnitude);
    n.scale = static_cast<int>(n.digits.size());
    StripTrailingZeros(n.digits);
    return n;
}

// Keeps `pos` digits, rounding half up on the digits, which are exact, so it is half away from
// zero on the exact value.
void RoundNumber(NumberBuffer& n, int pos) {
    std::string& d = n.digits;
    const int len = static_cast<int>(d.size());
    // The test i == pos fails for a negative pos, which therefore drops the whole value without
    // looking at a digit, and for a pos past the end, which changes nothing. With pos 0 the first
    // digit still decides, so 0.7 rounded to no decimals becomes 1.
    int i = pos < 0 ? 0 : std::min(pos, len);
    if (i == pos && i < len && d[static_cast<size_t>(i)] >= '5') {
        // Nines before the rounding point would turn into zeros, which this form does not store,
        // so they are dropped. 9.96 held as "996" and cut to 2 digits walks back to i = 0 and ends
        // as "1" with scale 2, which is 10.
        while (i > 0 && d[static_cast<size_t>(i - 1)] == '9') {
            --i;
        }
        if (i > 0) {
            ++d[static_cast<size_t>(i - 1)];
        } else {
            ++n.scale;
            d[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && d[static_cast<size_t>(i - 1)] == '0') {
            --i;
        }
    }
    if (i == 0) {
        // Integers have no negative zero; floating point keeps its sign ("-0").
        if (!n.floating) {
            n.negative = false;
        }
        // A leftover scale would put the decimal point of a zero in the wrong place, and
        // CustomFormat tests for scale 0 when it places the minus sign.
        n.scale = 0;
    }
    d.resize(static_cast<size_t>(i));
}

// Past the stored digits the answer is '0', which is how stripped trailing zeros come back in the
// output.
char DigitAt(const NumberBuffer& n, size_t& cur) {
    return cur < n.digits.size() ? n.digits[cur++] : '0';
}

// minDigits is a minimum: an exponent of 5 prints as E+005 with 3 and E+05 with 2, and longer
// exponents are printed whole.
void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += '-';
        value = -value;
    } else if (positiveSign) {
        out += '+';
    }
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    }
    out += digits;
}

// Expects n to be rounded to the wanted decimals already, since digits beyond them are simply not
// printed.
void AppendFixed(std::string& out, const NumberBuffer& n, int decimals, bool group) {
    int digPos = n.scale;
    size_t cur = 0;
    if (digPos > 0) {
        std::string whole;
        for (int k = 0; k < digPos; ++k) {
            whole += DigitAt(n, cur);
        }
        if (group) {
            for (size_t k = 0; k < whole.size(); ++k) {
                // A comma goes wherever a multiple of three digits remains: for 1234567 at k = 1
                // (six left) and k = 4 (three left), giving 1,234,567.
                if (k > 0 && (whole.size() - k) % 3 == 0) {
                    out += ',';
                }
                out += whole[k];
            }
        } else {
            out += whole;
        }
        digPos = 0;
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        // A negative digPos counts the zeros between the point and the first digit. 0.05 is "5"
        // with scale -1, so three decimals give one zero, the 5 and a filler zero: 0.050. The cap
        // stops a tiny value from printing more places than asked for.
        if (digPos < 0) {
            int zeros = std::min(-digPos, decimals);
            out.append(static_cast<size_t>(zeros), '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) {
            out += DigitAt(n, cur);
        }
    }
}

// nMaxDigits includes the digit before the point, so 1 prints no point. As the buffer means
// 0.d1d2..., the exponent is scale - 1: "123" with scale 4 and 3 digits prints 1.23E+003.
void AppendScientific(std::string& out, const NumberBuffer& n, int nMaxDigits, char expChar) {
    size_t cur = 0;
    out += DigitAt(n, cur);
    if (nMaxDigits != 1) {
        out += '.';
    }
    while (--nMaxDigits > 0) {
        out += DigitAt(n, cur);
    }
    int e = n.digits.empty() ? 0 : n.scale - 1;
    AppendExponent(out, e, expChar, 3, true);
}

void AppendGeneral(std::string& out, const NumberBuffer& n, int nMaxDigits, char expChar) {
    int digPos = n.scale;
    bool scientific = false;
    // Positional as long as the whole part fits nMaxDigits and at most three zeros follow the
    // point: 0.0001234 has scale -3 and prints as it is, 0.00001234 has scale -4 and becomes
    // 1.234E-05.
    if (digPos > nMaxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    size_t cur = 0;
    if (digPos > 0) {
        for (; digPos > 0; --digPos) {
            out += DigitAt(n, cur);
        }
    } else {
        out += '0';
    }
    if (cur < n.digits.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) {
            out += '0';
        }
        while (cur < n.digits.size()) {
            out += n.digits[cur++];
        }
    }
    if (scientific) {
        AppendExponent(out, n.scale - 1, expChar, 2, true);
    }
}

// ---- custom patterns ----

bool IsPerMille(std::string_view f, size_t at) {
    // The sign takes three bytes in UTF-8, so callers that have read the first byte step over two
    // more after a match.
    return f.substr(at, 3) == kPerMille;
}

// Start of section 1 (negative) or 2 (zero); 0 when the pattern has no such section.
size_t FindSection(std::string_view f, int section) {
    if (section == 0) {
        return 0;
    }
    size_t src = 0;
    while (src < f.size()) {
        char ch = f[src++];
        switch (ch) {
            case '\'':
            case '"':
                // Quoted text is skipped, like an escaped character below, so that a semicolon
                // inside it does not split the pattern.
                while (src < f.size() && f[src++] != ch) {
                }
                break;
            case '\\':
                if (src < f.size()) {
                    ++src;
                }
                break;
            case ';':
                if (--section != 0) {
                    break;
                }
                // An empty section counts as absent, so "0.0;;" uses its first section for
                // negatives too. Returning 0 for that is unambiguous, because a later section
                // starts after at least one semicolon.
                if (src < f.size() && f[src] != ';') {
                    return src;
                }
                return 0;
            default:
                break;
        }
    }
    return 0;
}

std::string CustomFormat(NumberBuffer& n, std::string_view f) {
    size_t section = FindSection(f, n.digits.empty() ? 2 : n.negative ? 1 : 0);
    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount = 0, scaleAdjust;
    bool scientific, thousandSeps;
    // Measures the section before anything is written: where the point falls, which zeros are
    // forced, how the value is scaled and grouped. It repeats when rounding leaves zero and
    // another section applies; digits are empty by then, so the second round is the last.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        size_t src = section;
        while (src < f.size()) {
            char ch = f[src++];
            if (ch == ';') {
                break;
            }
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    if (firstDigit == 0x7FFFFFFF) {
                        firstDigit = digitCount;
                    }
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) {
                        decimalPos = digitCount;
                    }
                    break;
                case ',':
                    if (digitCount > 0 && decimalPos < 0) {
                        // Commas count only after a placeholder and before the point. Repeats at
                        // one spot are tallied for scaling; commas at two different spots mean
                        // that the earlier ones group digits.
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < f.size() && f[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < f.size()) {
                        ++src;
                    }
                    break;
                case 'E':
                case 'e':
                    // E starts an exponent only when a zero, or a sign and a zero, follows; in "0
                    // EUR" it is plain text. The zeros are passed over here so that they are not
                    // counted as digit placeholders.
                    if ((src < f.size() && f[src] == '0') ||
                        (src + 1 < f.size() && (f[src] == '+' || f[src] == '-') && f[src + 1] == '0')) {
                        while (++src < f.size() && f[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (IsPerMille(f, src - 1)) {
                        scaleAdjust += 3;
                        src += 2;
                    }
                    break;
            }
        }
        if (decimalPos < 0) {
            decimalPos = digitCount;
        }
        if (thousandPos >= 0) {
            // Commas right before the decimal point divide by a thousand each ("0,," = millions).
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (!n.digits.empty()) {
            // Scaling comes before rounding, so the places kept are those of the printed number:
            // 0.256 with "0%" goes from scale 0 to 2, pos is 2 + 1 - 1 = 2, and the result is 26%.
            n.scale += scaleAdjust;
            int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
            RoundNumber(n, pos);
            if (n.digits.empty()) {
                size_t zeroSection = FindSection(f, 2);
                // The section was chosen by the unrounded value, so it is chosen again here:
                // -0.004 with "0.0;(0.0);zero" starts in the negative section, rounds to nothing
                // and prints "zero". Without a zero section the search gives 0, the first section.
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (!n.floating) {
                n.negative = false;
            }
            n.scale = 0;
        }
        break;
    }

    // From here on both are measured from the decimal point: firstDigit is the number of integer
    // places that must show, lastDigit is minus the number of forced decimals. "#,##0" gives 1 and
    // 0, "0.0#" gives 1 and -1.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos counts down through the places: positive for integer digits, 0 for the first
        // decimal. adjust is how many integer digits the value has beyond the placeholders, or
        // lacks if negative: 1234567 with "#,##0" gives 3, 7 with "000" gives -2.
        digPos = n.scale > decimalPos ? n.scale : decimalPos;
        adjust = n.scale - decimalPos;
    }

    // Where group separators go, counted in digits left of the decimal point.
    std::vector<int> sepPos;
    if (thousandSeps) {
        int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        // Padding zeros are grouped too, so the larger of the forced places and the value's own
        // digits counts: 7 with "0,000" prints 0,007.
        int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        for (int total = 3; numDigits > total; total += 3) {
            sepPos.push_back(total);
        }
    }
    int sepCtr = static_cast<int>(sepPos.size()) - 1;
    auto maybeSeparator = [&](std::string& out) {
        // Runs after a digit is written but before digPos moves, hence the + 1: in 1234567 the 1
        // is written at digPos 7 and its comma is listed as 6.
        if (thousandSeps && digPos > 1 && sepCtr >= 0 && digPos == sepPos[static_cast<size_t>(sepCtr)] + 1) {
            out += ',';
            --sepCtr;
        }
    };

    std::string out;
    // Only the first section gets an automatic sign; a negative section supplies its own marks.
    // Scale 0 is left to the check at the end, which therefore also handles values such as -0.5.
    if (n.negative && section == 0 && n.scale != 0) {
        out += '-';
    }
    bool decimalWritten = false;
    size_t cur = 0;
    size_t src = section;
    while (src < f.size()) {
        char ch = f[src++];
        if (ch == ';') {
            break;
        }
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: the first placeholder takes them all.
            while (adjust > 0) {
                out += DigitAt(n, cur);
                maybeSeparator(out);
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char c;
                if (adjust < 0) {
                    ++adjust;
                    // A place the value does not reach prints a zero from the first '0'
                    // placeholder onwards and nothing before it, so 7 gives "007" with "000" but
                    // "7" with "###".
                    c = digPos <= firstDigit ? '0' : '\0';
                } else {
                    c = cur < n.digits.size() ? n.digits[cur++] : digPos > lastDigit ? '0' : '\0';
                }
                if (c) {
                    out += c;
                    maybeSeparator(out);
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) {
                    break;
                }
                // The point is left out when no decimal would follow it: "0.##" prints 5 as "5"
                // and 5.2 as "5.2".
                if (lastDigit < 0 || (decimalPos < digitCount && cur < n.digits.size())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case '%':
                out += '%';
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < f.size() && f[src] != ch) {
                    out += f[src++];
                }
                if (src < f.size()) {
                    ++src;
                }
                break;
            case '\\':
                if (src < f.size()) {
                    out += f[src++];
                }
                break;
            case 'E':
            case 'e': {
                if (!scientific) {
                    out += ch;
                    if (src < f.size()) {
                        if (f[src] == '+' || f[src] == '-') {
                            out += f[src++];
                        }
                        while (src < f.size() && f[src] == '0') {
                            out += f[src++];
                        }
                    }
                    break;
                }
                bool positiveSign = false;
                int zeros = 0;
                if (src < f.size() && f[src] == '0') {
                    ++zeros;
                } else if (src + 1 < f.size() && f[src] == '+' && f[src + 1] == '0') {
                    positiveSign = true;
                } else if (src + 1 < f.size() && f[src] == '-' && f[src + 1] == '0') {
                } else {
                    out += ch;
                    break;
                }
                while (++src < f.size() && f[src] == '0') {
                    ++zeros;
                }
                zeros = std::min(zeros, 10);
                // Placeholders before the point use up decimalPos digits, which lowers the
                // exponent: 1234.5 prints 1.23E+03 with "0.00E+00" and 12.3E+02 with "00.0E+00".
                int exp = n.digits.empty() ? 0 : n.scale - decimalPos;
                AppendExponent(out, exp, ch, zeros, positiveSign);
                // A further E in the same section is copied as text, along with its sign and
                // zeros.
                scientific = false;
                break;
            }
            default:
                if (IsPerMille(f, src - 1)) {
                    out += kPerMille;
                    src += 2;
                } else {
                    out += ch;
                }
                break;
        }
    }
    // A value that rounded to zero shows its sign only when something was printed ("#" -> "").
    if (n.negative && section == 0 && n.scale == 0 && !out.empty()) {
        out.insert(out.begin(), '-');
    }
    return out;
}

// ---- standard specifiers ----

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A standard specifier is one letter and at most nine digits; anything else is a custom pattern.
// precision: -1 when absent, -2 when beyond what we accept.
bool ParseSpecifier(std::string_view f, char& fmt, int& precision) {
    precision = -1;
    if (f.empty()) {
        fmt = 'G';
        return true;
    }
    if (!IsAsciiLetter(f[0])) {
        return false;
    }
    std::string_view rest = f.substr(1);
    if (rest.size() > 9 || !std::all_of(rest.begin(), rest.end(), IsDigit)) {
        return false;
    }
    fmt = f[0];
    if (!rest.empty()) {
        long long p = 0;
        for (char c : rest) {
            p = p * 10 + (c - '0');
        }
        // A separate -2 lets callers tell a refused precision from a missing one: "F1000" fails,
        // while "F" gets its default.
        precision = p > kMaxPrecision ? -2 : static_cast<int>(p);
    }
    return true;
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// The specifiers shared by integers and floating point once the digits are known.
bool FormatCommon(NumberBuffer& n, char fmt, int precision, std::string& out) {
    switch (Upper(fmt)) {
        case 'E': {
            if (precision < 0) {
                precision = 6;
            }
            int digits = precision + 1;
            RoundNumber(n, digits);
            if (n.negative) {
                out += '-';
            }
            AppendScientific(out, n, digits, fmt == 'e' ? 'e' : 'E');
            return true;
        }
        case 'F':
        case 'N': {
            if (precision < 0) {
                precision = 2;
            }
            // pos counts from the first digit, so the decimals are added to scale: 1234.567 has
            // scale 4 and F2 keeps six digits, 1234.57. The sign is read after this call, since
            // RoundNumber settles it; a double that rounds to zero keeps its sign, so -0.001
            // prints -0.00.
            RoundNumber(n, n.scale + precision);
            if (n.negative) {
                out += '-';
            }
            AppendFixed(out, n, precision, Upper(fmt) == 'N');
            return true;
        }
        case 'P': {
            if (precision < 0) {
                precision = 2;
            }
            // Multiplying by 100 just moves the decimal point, and doing it before rounding makes
            // precision apply to the percentage: 0.1234 prints as 12.34 %.
            if (!n.digits.empty()) {
                n.scale += 2;
            }
            RoundNumber(n, n.scale + precision);
            if (n.negative) {
                out += '-';
            }
            AppendFixed(out, n, precision, true);
            out += " %";
            return true;
        }
        case 'C': {
            if (precision < 0) {
                precision = 2;
            }
            RoundNumber(n, n.scale + precision);
            // Parentheses stand in for the minus sign and enclose the symbol too: -1234.5 gives
            // (¤1,234.50).
            if (n.negative) {
                out += '(';
            }
            out += kCurrencySymbol;
            AppendFixed(out, n, precision, true);
            if (n.negative) {
                out += ')';
            }
            return true;
        }
        default:
            // Reaches the caller as an invalid specifier, which is how "D" and "X" are refused for
            // floating point.
            return false;
    }
}

bool FormatFloating(double value, bool single, std::string_view format, std::string& out) {
    out.clear();
    if (std::isnan(value)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out = value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    auto shortest = [&]() {
        // Widening a float to double is exact, so narrowing it back gives the original value and
        // its short text.
        return single ? ShortestDigits(static_cast<float>(value)) : ShortestDigits(value);
    };
    char fmt = 0;
    int precision = -1;
    if (!ParseSpecifier(format, fmt, precision)) {
        NumberBuffer n = ExactDigits(value);
        // Hides binary noise from the pattern: 0.1f is really 0.10000000149..., but cut to 7
        // digits it prints 0.1000000000 with ten forced decimals.
        RoundNumber(n, single ? kFloatCustomDigits : kDoubleCustomDigits);
        out = CustomFormat(n, format);
        return true;
    }
    if (precision == -2) {
        return false;
    }
    switch (Upper(fmt)) {
        case 'R':
        case 'G': {
            char expChar = (fmt == 'g' || fmt == 'r') ? 'e' : 'E';
            NumberBuffer n;
            int nMaxDigits;
            if (Upper(fmt) == 'R' || precision <= 0) {
                n = shortest();
                // The larger of the two keeps every shortest digit, while big round numbers still
                // turn scientific: 1E+15 has one digit but scale 16, over 15, whereas
                // 123456789012345 has scale 15 and prints in full.
                nMaxDigits = std::max(static_cast<int>(n.digits.size()),
                                      single ? kFloatShortestMinDigits : kDoubleShortestMinDigits);
            } else {
                // An explicit precision rounds the exact value, not its shortest text: 1234.5 with
                // G4 gives 1235.
                n = ExactDigits(value);
                RoundNumber(n, precision);
                nMaxDigits = precision;
            }
            if (n.negative) {
                out += '-';
            }
            AppendGeneral(out, n, nMaxDigits, expChar);
            return true;
        }
        default: {
            NumberBuffer n = ExactDigits(value);
            return FormatCommon(n, fmt, precision, out);
        }
    }
}

// magnitude/negative give the value; `raw` and `hexDigits` its two's complement for "X".
bool FormatInteger(uint64_t magnitude, bool negative, uint64_t raw, int hexDigits, std::string_view format,
                   std::string& out) {
    out.clear();
    char fmt = 0;
    int precision = -1;
    if (!ParseSpecifier(format, fmt, precision)) {
        NumberBuffer n = IntegerDigits(magnitude, negative);
        out = CustomFormat(n, format);
        return true;
    }
    if (precision == -2) {
        return false;
    }
    switch (Upper(fmt)) {
        case 'G':
            if (precision <= 0) {
                if (negative) {
                    out += '-';
                }
                out += std::to_string(magnitude);
                return true;
            } else {
                // Fewer digits than the number has lead to an exponent: 1234567 with G3 is cut to
                // "123" with scale 7 and prints 1.23E+06.
                NumberBuffer n = IntegerDigits(magnitude, negative);
                RoundNumber(n, precision);
                if (n.negative) {
                    out += '-';
                }
                AppendGeneral(out, n, precision, fmt == 'g' ? 'e' : 'E');
                return true;
            }
        case 'D': {
            std::string digits = std::to_string(magnitude);
            if (negative) {
                out += '-';
            }
            // Padding counts digits and not the sign, so -5 with D3 is -005. A missing precision
            // is -1 and pads nothing.
            if (static_cast<int>(digits.size()) < precision) {
                out.append(static_cast<size_t>(precision) - digits.size(), '0');
            }
            out += digits;
            return true;
        }
        case 'X': {
            const char* alphabet = fmt == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
            // Keeps only the bits of the value's own width. Sixteen digits skip the mask because
            // shifting a 64-bit value by 64 is undefined.
            if (hexDigits < 16) {
                raw &= (uint64_t{1} << (hexDigits * 4)) - 1;
            }
            std::string digits;
            // The test comes last so that zero still yields one digit.
            do {
                digits.insert(digits.begin(), alphabet[raw & 0xF]);
                raw >>= 4;
            } while (raw != 0);
            if (static_cast<int>(digits.size()) < precision) {
                out.append(static_cast<size_t>(precision) - digits.size(), '0');
            }
            out += digits;
            return true;
        }
        default: {
            NumberBuffer n = IntegerDigits(magnitude, negative);
            return FormatCommon(n, fmt, precision, out);
        }
    }
}

uint64_t Magnitude(int64_t v) {
    // Negating in unsigned arithmetic avoids the overflow that -v has for the smallest int64_t,
    // whose magnitude 2^63 fits only the unsigned type.
    return v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

std::string OrLog(bool ok, std::string text) {
    if (ok) {
        return text;
    }
    Debug::LogError(kInvalidSpecifier);
    return {};
}

}  // namespace

bool TryToString(double value, std::string_view format, std::string& out) {
    return FormatFloating(value, false, format, out);
}
bool TryToString(float value, std::string_view format, std::string& out) {
    return FormatFloating(static_cast<double>(value), true, format, out);
}
bool TryToString(int32_t value, std::string_view format, std::string& out) {
    // The width of 8 makes "X" of -1 print eight F's, where the int64_t overload prints sixteen.
    return FormatInteger(Magnitude(value), value < 0, static_cast<uint32_t>(value), 8, format, out);
}
bool TryToString(int64_t value, std::string_view format, std::string& out) {
    return FormatInteger(Magnitude(value), value < 0, static_cast<uint64_t>(value), 16, format, out);
}
bool TryToString(uint64_t value, std::string_view format, std::string& out) {
    return FormatInteger(value, false, value, 16, format, out);
}

std::string ToString(double value, std::string_view format) {
    std::string out;
    // Kept as its own statement: inside the OrLog call, the order of the arguments is unspecified
    // and out could be moved from before it is filled.
    bool ok = TryToString(value, format, out);
    return OrLog(ok, std::move(out));
}
std::string ToString(float value, std::string_view format) {
    std::string out;
    bool ok = TryToString(value, format, out);
    return OrLog(ok, std::move(out));
}
std::string ToString(int32_t value, std::string_view format) {
    std::string out;
    bool ok = TryToString(value, format, out);
    return OrLog(ok, std::move(out));
}
std::string ToString(uint32_t value, std::string_view format) {
    std::string out;
    // Goes to FormatInteger directly to keep 32-bit hex width; an unsigned value serves as its own
    // magnitude and raw bits.
    bool ok = FormatInteger(value, false, value, 8, format, out);
    return OrLog(ok, std::move(out));
}
std::string ToString(int64_t value, std::string_view format) {
    std::string out;
    bool ok = TryToString(value, format, out);
    return OrLog(ok, std::move(out));
}
std::string ToString(uint64_t value, std::string_view format) {
    std::string out;
    bool ok = TryToString(value, format, out);
    return OrLog(ok, std::move(out));
}

}  // namespace engine::compat
