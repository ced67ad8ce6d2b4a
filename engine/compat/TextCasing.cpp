/*
 * Changes letter case in UTF-8 text by range arithmetic, and compares strings with or without
 * regard to case. Case mapping and case-blind equality both read through NextUnit, which decodes
 * ASCII and two-byte sequences and hands other bytes back raw, so they agree on which letters
 * count as the same. Ordinal comparison decodes whole code points instead and orders them by their
 * UTF-16 units.
 */
#include "engine/compat/TextCasing.h"

#include <cstdint>

namespace engine::compat {

namespace {

char32_t UpperOf(char32_t c) {
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') ? c - 32 : c;
    }
    if (c < 0x100) {
        if (c == 0xB5) {
            return 0x39C;  // micro sign -> capital mu
        }
        if (c == 0xFF) {
            return 0x178;
        }
        if (c >= 0xE0 && c <= 0xFE && c != 0xF7) {
            return c - 32;
        }
        return c;
    }
    if (c <= 0x17F) {
        if (c == 0x17F) {
            return 'S';  // long s
        }
        // Capital and small letters alternate here with the capital on the even code, so U+0101
        // goes to U+0100.
        if ((c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
            return (c & 1) ? c - 1 : c;
        }
        // The parity is reversed in these two runs: the capital is odd, so U+013A goes to U+0139.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
            return (c & 1) ? c : c - 1;
        }
        return c;  // includes U+0131 dotless i, which the invariant culture keeps
    }
    if (c >= 0x3AC && c <= 0x3CE) {
        // Has to be tested before the range below, where subtracting 32 would give 0x3A2, which is
        // not a letter.
        if (c == 0x3C2) {
            return 0x3A3;  // final sigma
        }
        if (c >= 0x3B1 && c <= 0x3CB) {
            return c - 32;
        }
        if (c == 0x3AC) {
            return 0x386;
        }
        // The accented letters do not follow the offset of 32; 0x3AD - 37 is 0x388, and LowerOf
        // adds the same 37 back.
        if (c >= 0x3AD && c <= 0x3AF) {
            return c - 37;
        }
        if (c == 0x3CC) {
            return 0x38C;
        }
        if (c >= 0x3CD) {
            return c - 63;
        }
        return c;
    }
    if (c >= 0x430 && c <= 0x44F) {
        return c - 32;
    }
    if (c >= 0x450 && c <= 0x45F) {
        return c - 80;
    }
    return c;
}

char32_t LowerOf(char32_t c) {
    if (c < 0x80) {
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    }
    if (c < 0x100) {
        return (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 32 : c;
    }
    if (c <= 0x17F) {
        if (c == 0x178) {
            return 0xFF;
        }
        if ((c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
            return (c & 1) ? c : c + 1;
        }
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
            return (c & 1) ? c + 1 : c;
        }
        return c;  // includes U+0130 dotted capital I
    }
    if (c >= 0x386 && c <= 0x3AB) {
        // Skips 0x3A2, which is unassigned; adding 32 to it would produce the final sigma.
        if ((c >= 0x391 && c <= 0x3A1) || c >= 0x3A3) {
            return c + 32;
        }
        if (c == 0x386) {
            return 0x3AC;
        }
        if (c >= 0x388 && c <= 0x38A) {
            return c + 37;
        }
        if (c == 0x38C) {
            return 0x3CC;
        }
        if (c == 0x38E || c == 0x38F) {
            return c + 63;
        }
        return c;
    }
    if (c >= 0x410 && c <= 0x42F) {
        return c + 32;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 80;
    }
    return c;
}

// Walks text as units: a code point for ASCII and two-byte sequences (the only ones that map),
// a raw byte for anything else, which is never changed.
struct Unit {
    char32_t value;
    bool raw;
};

Unit NextUnit(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // Two-byte sequences start at 0xC2, because 0xC0 and 0xC1 could only encode ASCII in overlong
    // form. Bytes 0xC3 0xA9 give (3 << 6) | 0x29 = 0xE9.
    if (b >= 0xC2 && b <= 0xDF && i + 1 < s.size()) {
        auto b2 = static_cast<unsigned char>(s[i + 1]);
        if ((b2 & 0xC0) == 0x80) {
            i += 2;
            return {static_cast<char32_t>(((b & 0x1F) << 6) | (b2 & 0x3F)), false};
        }
    }
    ++i;
    // The flag separates a stray byte 0xE9 from the decoded letter U+00E9, which has the same
    // value but may be mapped. A three-byte character comes out as three raw units.
    return {b, b >= 0x80};
}

void Append(std::string& out, Unit u) {
    if (u.raw || u.value < 0x80) {
        out += static_cast<char>(u.value);
    } else {
        out += static_cast<char>(0xC0 | (u.value >> 6));
        out += static_cast<char>(0x80 | (u.value & 0x3F));
    }
}

template <class Map>
std::string MapText(std::string_view text, Map map) {
    std::string out;
    // Enough for the whole result: no mapping lengthens a letter's encoding, and long s to 'S'
    // shortens it.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        Unit u = NextUnit(text, i);
        if (!u.raw) {
            u.value = map(u.value);
        }
        Append(out, u);
    }
    return out;
}

// Full UTF-8 decoding for ordinal order; an invalid byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80                   ? 1
              : (b >= 0xC2 && b <= 0xDF) ? 2
              : (b >= 0xE0 && b <= 0xEF) ? 3
              : (b >= 0xF0 && b <= 0xF4) ? 4
                                         : 0;
    if (len == 1) {
        ++i;
        return b;
    }
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte: for a length of 3 the mask is 0x7F >> 3 = 0x0F.
    char32_t cp = b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Indexed by sequence length, the smallest code point that needs that many bytes. It rejects
    // overlong forms such as 0xE0 0x80 0x80, which decodes to 0.
    const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        // Moves on by one byte rather than by the claimed length, so a valid character that starts
        // inside the broken sequence is still read.
        ++i;
        return 0xFFFD;
    }
    i += static_cast<size_t>(len);
    return cp;
}

// The first UTF-16 unit decides the order; for supplementary characters it is a high surrogate,
// which sorts below U+E000..U+FFFF. Returns (first unit, second unit or 0).
std::pair<uint32_t, uint32_t> Utf16Units(char32_t cp) {
    if (cp < 0x10000) {
        return {cp, 0};
    }
    // For U+1F600, v is 0xF600, which gives the pair 0xD83D, 0xDE00.
    char32_t v = cp - 0x10000;
    return {0xD800 + (v >> 10), 0xDC00 + (v & 0x3FF)};
}

}  // namespace

std::string ToUpperInvariant(std::string_view text) {
    return MapText(text, UpperOf);
}
std::string ToLowerInvariant(std::string_view text) {
    return MapText(text, LowerOf);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        Unit x = NextUnit(a, i), y = NextUnit(b, j);
        if (x.raw != y.raw) {
            return false;
        }
        // Raw bytes must match exactly, while letters match when their capitals do, so long s
        // equals 's'.
        if (x.raw ? x.value != y.value : UpperOf(x.value) != UpperOf(y.value)) {
            return false;
        }
    }
    return i == a.size() && j == b.size();
}

int CompareOrdinal(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        auto x = Utf16Units(NextCodePoint(a, i));
        auto y = Utf16Units(NextCodePoint(b, j));
        if (x.first != y.first) {
            return x.first < y.first ? -1 : 1;
        }
        if (x.second != y.second) {
            return x.second < y.second ? -1 : 1;
        }
    }
    // One text is a prefix of the other once the loop ends without a difference, and the shorter
    // one sorts first.
    if (i < a.size()) {
        return 1;
    }
    if (j < b.size()) {
        return -1;
    }
    return 0;
}

}  // namespace engine::compat
