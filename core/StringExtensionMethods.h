#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct StringExtensionMethods {
    // The 32-byte SHA-256 digest of the text's UTF-8 bytes.
    static std::vector<uint8_t> GetSHA256Hash(std::string_view text);
    // That digest as 64 upper-case hex digits (names the cache files).
    static std::string GetSHA256HashString(std::string_view text);
    // 64 / steps characters: each group of `steps` hex digits of the digest, its digit values
    // added up (see ParseHexDigit), picks one character of a 63-character alphabet. steps must
    // divide 64 and be at most 7; other values log an error and give "".
    static std::string GetSHA256HashStringCompact(std::string_view text, int steps);
    // "0"-"9" give their digit; any other character its code minus 65 ("A"-"F" give 0-5).
    static int ParseHexDigit(char c);
    // Quotes, backslashes and control characters written as escapes: a double quote becomes
    // three backslashes and the quote, a backslash two backslashes, bell \a, backspace \b, form
    // feed \f, line feed \n, carriage return \r, tab \t, vertical tab \v, NUL \0.
    static std::string Escape(std::string_view text);
    // The replacement for one matched text; text with no replacement comes back unchanged.
    static std::string EscapeMatchEval(std::string_view match);
};

}  // namespace core
