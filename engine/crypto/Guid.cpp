/*
 * Creates, prints and reads 16-byte identifiers whose bytes stand in the same order as the hex
 * digits of their text. NewGuid takes its bytes from RandomBytes and then fixes six bits, while
 * ToString and Parse are inverses over the dashed 36-character form. Parse reports bad input as an
 * empty optional.
 */
#include "engine/crypto/Guid.h"

#include <algorithm>

#include "engine/crypto/RandomBytes.h"

namespace engine::crypto {

namespace {

// Text offsets of the dashes. The first four bytes take digits 0 to 7, so the first dash falls at
// 8.
constexpr size_t kDashes[] = {8, 13, 18, 23};

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

Guid Guid::NewGuid() {
    std::vector<uint8_t> random = RandomBytes(16);
    std::array<uint8_t, 16> bytes{};
    std::copy_n(random.begin(), 16, bytes.begin());
    // A random 0xB7 becomes 0x47: the low digit stays random.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 10xx
    return Guid(bytes);
}

std::string Guid::ToString() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out += '-';
        }
        out += kHex[_bytes[i] >> 4];
        out += kHex[_bytes[i] & 0xF];
    }
    return out;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    // Braces come off after the outer white space, so white space inside them is refused.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
        text = text.substr(1, 36);
    }
    if (text.size() != 36) {
        return std::nullopt;
    }
    std::array<uint8_t, 16> bytes{};
    size_t b = 0;
    for (size_t i = 0; i < 36;) {
        if (std::find(std::begin(kDashes), std::end(kDashes), i) != std::end(kDashes)) {
            if (text[i] != '-') {
                return std::nullopt;
            }
            ++i;
            continue;
        }
        // Each digit group has an even length, so a pair never straddles a dash and i + 1 is at
        // most 35.
        int hi = HexValue(text[i]), lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        bytes[b++] = static_cast<uint8_t>(hi << 4 | lo);
        i += 2;
    }
    return Guid(bytes);
}

}  // namespace engine::crypto
