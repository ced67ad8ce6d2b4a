/*
 * Produces SHA-256 digests in three forms and writes text with its special characters escaped.
 * Every digest form starts from the same hex string of the engine's hash: one decodes it to bytes,
 * one returns it as it is, and one folds groups of its digits into single characters. Whole-text
 * and single-match escaping share one replacement table, where null means the character stays as
 * it is.
 */
#include "core/StringExtensionMethods.h"

#include "engine/core/Log.h"
#include "engine/crypto/Hash.h"

namespace core {

namespace {

// Takes either case and gives 0 for a character that is no hex digit, so a bad digit goes
// unreported. 'A' is 10 here, unlike in ParseHexDigit, where it is 0.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

// One row per escapable character, in the order the table was defined.
const char* Replacement(char c) {
    switch (c) {
        case '"':
            return "\\\\\\\"";
        case '\\':
            return "\\\\";
        case '\a':
            return "\\a";
        case '\b':
            return "\\b";
        case '\f':
            return "\\f";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        case '\v':
            return "\\v";
        case '\0':
            return "\\0";
        default:
            return nullptr;
    }
}

}  // namespace

std::vector<uint8_t> StringExtensionMethods::GetSHA256Hash(std::string_view text) {
    std::string hex = engine::crypto::Sha256Hex(text);
    std::vector<uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    // Two digits make one byte, high digit first: "3F" gives 3 * 16 + 15 = 63.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(HexValue(hex[i]) * 16 + HexValue(hex[i + 1])));
    return bytes;
}

std::string StringExtensionMethods::GetSHA256HashString(std::string_view text) {
    return engine::crypto::Sha256Hex(text);
}

std::string StringExtensionMethods::GetSHA256HashStringCompact(std::string_view text, int steps) {
    static constexpr std::string_view kAlphabet =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
    // The range is tested before the remainder, so a steps of 0 never reaches the division. Only
    // 1, 2 and 4 pass.
    if (steps < 1 || steps > 7 || 64 % steps != 0) {
        engine::Debug::LogError("GetSHA256HashStringCompact: steps must divide 64 and be at most 7, got " +
                                std::to_string(steps));
        return {};
    }
    std::string hash = GetSHA256HashString(text);
    std::string out;
    for (size_t start = 0; start < hash.size(); start += static_cast<size_t>(steps)) {
        int sum = 0;
        for (size_t i = start; i < start + static_cast<size_t>(steps) && i < hash.size(); ++i)
            sum += ParseHexDigit(hash[i]);
        // A digit adds at most 9, so a group of four reaches at most 36, inside the alphabet. With
        // steps 2, "9F" sums to 9 + 5 = 14 and picks 'e'.
        if (sum >= 0 && static_cast<size_t>(sum) < kAlphabet.size())
            out += kAlphabet[static_cast<size_t>(sum)];
    }
    return out;
}

int StringExtensionMethods::ParseHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return static_cast<int>(static_cast<unsigned char>(c)) - 65;
}

std::string StringExtensionMethods::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (const char* r = Replacement(c))
            out += r;
        else
            out += c;
    }
    return out;
}

std::string StringExtensionMethods::EscapeMatchEval(std::string_view match) {
    // Only a match of exactly one character is looked up; an empty or longer one is copied back
    // whole.
    if (match.size() == 1)
        if (const char* r = Replacement(match[0])) return r;
    return std::string(match);
}

}  // namespace core
