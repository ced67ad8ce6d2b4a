#pragma once
// Pieces shared by the custom date and time-span format strings.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::compat::detail {

// How many times the character at `i` repeats from there ("yyyy" gives 4).
inline size_t RepeatCount(std::string_view f, size_t i) {
    size_t n = 1;
    while (i + n < f.size() && f[i + n] == f[i]) ++n;
    return n;
}

// Appends the quoted literal that starts at `i` ('…' or "…", a backslash escaping the next
// character) and sets `len` to its length with the quotes; false when it is not closed.
inline bool AppendQuotedLiteral(std::string_view f, size_t i, std::string& out, size_t& len) {
    const char quote = f[i];
    size_t k = i + 1;
    while (k < f.size()) {
        char c = f[k++];
        if (c == quote) {
            len = k - i;
            return true;
        }
        if (c == '\\' && k < f.size()) c = f[k++];
        out += c;
    }
    return false;
}

}  // namespace engine::compat::detail
