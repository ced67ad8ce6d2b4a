/*
 * Expands a composite format such as "{0,5:F2}" in one left-to-right scan. Format copies literal
 * text and unescapes doubled braces, parses each item into index, width and item format, has
 * FormatOne turn the chosen argument into text, and pads it by the length Utf16Length reports.
 * Every failure leaves through one lambda that logs and returns the original format, so output
 * built up to then is dropped.
 */
#include "engine/compat/Format.h"

#include <variant>

#include "engine/compat/NumberFormat.h"
#include "engine/core/Log.h"

namespace engine::compat {

namespace {

constexpr size_t kIndexLimit = 1000000;  // the runtime's own limits on index and width
constexpr int kWidthLimit = 1000000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Alignment counts UTF-16 units, as the runtime's strings do, not UTF-8 bytes.
size_t Utf16Length(std::string_view s) {
    size_t units = 0;
    for (unsigned char b : s) {
        // Continuation bytes (10xxxxxx) are skipped, so a character counts once, at its lead byte.
        // A lead byte of 0xF0 or more starts a four-byte sequence, which UTF-16 stores as a
        // surrogate pair, hence the second unit.
        if ((b & 0xC0) != 0x80) {
            ++units;
        }
        if (b >= 0xF0) {
            ++units;
        }
    }
    return units;
}

bool FormatOne(const FormatArg& arg, std::string_view format, std::string& out) {
    return std::visit(
        [&](const auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            // Bools need their own case: passed on to TryToString, one would promote to int and
            // print as 1 or 0.
            if constexpr (std::is_same_v<T, bool>) {
                out = v ? "True" : "False";
                return true;
            } else if constexpr (std::is_same_v<T, std::string>) {
                out = v;
                return true;
            } else {
                return TryToString(v, format, out);
            }
        },
        arg.Get());
}

}  // namespace

std::string Format(std::string_view format, const std::vector<FormatArg>& args) {
    auto fail = [&](const char* message) {
        Debug::LogError(message);
        return std::string(format);
    };
    constexpr const char* kBadFormat = "Input string was not in a correct format.";
    std::string out;
    out.reserve(format.size() + 16);
    const size_t n = format.size();
    size_t i = 0;
    while (i < n) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return fail(kBadFormat);
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        // The index must follow the brace directly; spaces are accepted after it, not before.
        if (i >= n || !IsDigit(format[i])) {
            return fail(kBadFormat);
        }
        size_t index = 0;
        while (i < n && IsDigit(format[i])) {
            index = index * 10 + static_cast<size_t>(format[i++] - '0');
            // Checked after each digit, so index cannot overflow however long the run of digits
            // is.
            if (index >= kIndexLimit) {
                return fail(kBadFormat);
            }
        }
        while (i < n && format[i] == ' ') {
            ++i;
        }
        int width = 0;
        bool leftAlign = false;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') {
                ++i;
            }
            if (i < n && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= n || !IsDigit(format[i])) {
                return fail(kBadFormat);
            }
            while (i < n && IsDigit(format[i])) {
                width = width * 10 + (format[i++] - '0');
                if (width >= kWidthLimit) {
                    return fail(kBadFormat);
                }
            }
            while (i < n && format[i] == ' ') {
                ++i;
            }
        }
        std::string_view itemFormat;
        if (i < n && format[i] == ':') {
            size_t start = ++i;
            while (true) {
                // The first closing brace ends the item, so "}}" is not an escape in here, and an
                // opening brace is an error.
                if (i >= n || format[i] == '{') {
                    return fail(kBadFormat);
                }
                if (format[i] == '}') {
                    break;
                }
                ++i;
            }
            itemFormat = format.substr(start, i - start);
        }
        if (i >= n || format[i] != '}') {
            return fail(kBadFormat);
        }
        ++i;
        if (index >= args.size()) {
            return fail(kBadFormat);
        }
        std::string text;
        if (!FormatOne(args[index], itemFormat, text)) {
            return fail("Format specifier was invalid.");
        }
        size_t length = Utf16Length(text);
        // Width is a minimum: longer text stays whole. The comparison comes first because the
        // subtraction is unsigned. For 42, "{0,5}" puts three spaces in front and "{0,-5}" puts
        // them behind.
        size_t pad = length < static_cast<size_t>(width) ? static_cast<size_t>(width) - length : 0;
        if (!leftAlign) {
            out.append(pad, ' ');
        }
        out += text;
        if (leftAlign) {
            out.append(pad, ' ');
        }
    }
    return out;
}

}  // namespace engine::compat
