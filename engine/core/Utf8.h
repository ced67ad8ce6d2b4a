/*
 * Converts text between UTF-8 bytes and code points. Decoding walks the bytes by lead byte and
 * steps on by one after a bad one; encoding appends each code point's bytes to a growing string. A
 * bad byte becomes U+FFFD, which encodes as EF BF BD, so malformed text does not survive a round
 * trip.
 */
#pragma once
// UTF-8 decoding and encoding shared by the engine (typed text, file text conversion).
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

// Decodes to code points; malformed bytes become U+FFFD.
inline std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte tell how many continuation bytes follow; -1 marks a byte
        // that cannot start a sequence, such as a stray continuation byte.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three extra
        // bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<size_t>(k) >= s.size()) {
                ok = false;
                break;
            }
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so a good character right after a cut sequence is
            // still read. E2 82 at the end of the text gives two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The value picks the length, and each byte after the first carries six bits: U+20AC becomes E2 82
// AC.
inline void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

inline std::string EncodeUtf8(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t c : cps) AppendUtf8(out, c);
    return out;
}

}  // namespace engine::detail
