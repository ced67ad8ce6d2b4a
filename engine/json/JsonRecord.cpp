/*
 * Converts single JSON values to C++ scalars and back, finds object members, and reports read
 * errors with their path. ParseForRead checks the nesting depth before it parses. The Read
 * functions accept numbers and booleans written as strings, and answer Value, Null with the output
 * untouched, or Error with a reason. ReadContext::Fail turns a reason and a chain of path steps
 * into a logged or collected error.
 */
#include "engine/json/JsonRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace engine::json {

namespace {

// Keys with these characters appear in a path as ['key'], as the system's reader writes them.
constexpr std::string_view kSpecialKeyChars = ".[]()'\"/\\ \t\n\r\f\b";

void AppendKey(std::string& out, std::string_view key, bool first) {
    if (key.find_first_of(kSpecialKeyChars) != std::string_view::npos) {
        out += "['";
        out += key;
        out += "']";
    } else {
        if (!first) out += '.';
        out += key;
    }
}

std::string_view Trim(std::string_view s) {
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Bytes outside A to Z pass through unchanged and no locale is consulted, so non-ASCII UTF-8
// letters match only byte for byte.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

std::string Unexpected(const Json& j, std::string_view what) {
    return "Error reading " + std::string(what) + ". Unexpected token: " + std::string(detail::KindName(j)) +
           ".";
}

std::string TooLarge(std::string_view number, std::string_view typeName) {
    return "JSON integer " + std::string(number) + " is too large or small for an " + std::string(typeName) +
           ".";
}

}  // namespace

// Steps link from the innermost value up to the root, so they are collected first and then printed
// in reverse: key items, index 2, key id gives items[2].id. A null step gives an empty path.
std::string PathText(const PathStep* step) {
    std::vector<const PathStep*> chain;
    for (; step; step = step->parent) chain.push_back(step);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->isIndex) {
            out += '[';
            out += std::to_string((*it)->index);
            out += ']';
        } else {
            AppendKey(out, (*it)->key, out.empty());
        }
    }
    return out;
}

// Records the failure and returns without throwing. The log line is built first because the error
// is moved into the caller's list at the end.
void ReadContext::Fail(const PathStep* at, std::string reason) {
    _failed = true;
    ReadError error{PathText(at), std::move(reason)};
    if (_options.logErrors) {
        Debug::LogError(error.path.empty() ? "Error parsing object: " + error.reason
                                           : error.Message() + ": " + error.reason);
    }
    if (_options.errors) _options.errors->push_back(std::move(error));
}

namespace detail {

// These names end up in the text built by Unexpected. Signed and unsigned integers share one name,
// and containers are named after their opening token.
std::string_view KindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "Null";
        case Json::value_t::boolean:
            return "Boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "Integer";
        case Json::value_t::number_float:
            return "Float";
        case Json::value_t::string:
            return "String";
        case Json::value_t::array:
            return "StartArray";
        case Json::value_t::object:
            return "StartObject";
        case Json::value_t::binary:
            return "Bytes";
        case Json::value_t::discarded:
            return "Undefined";
    }
    return "Undefined";
}

// Reads an integer from a JSON integer, a whole float or a numeric string, and checks it against
// the target's range. Both outputs are set on success; for a negative value unsignedOut is 0.
Scalar ReadInteger(const Json& j, std::int64_t min, std::uint64_t max, std::string_view typeName,
                   std::int64_t& signedOut, std::uint64_t& unsignedOut, std::string& reason) {
    // Negative values are carried as int64, others as uint64; min < 0 exactly for signed targets.
    auto accept = [&](bool negative, std::int64_t s, std::uint64_t u, std::string_view text) {
        // A target with the range 0 to 255 refuses -1 through s < min and 256 through u > max.
        // Comparing within one signedness avoids the conversion that would turn -1 into a huge
        // unsigned number.
        if (negative ? s < min : u > max) {
            reason = TooLarge(text, typeName);
            return Scalar::Error;
        }
        signedOut = negative ? s : static_cast<std::int64_t>(u);
        unsignedOut = u;
        return Scalar::Value;
    };
    switch (j.type()) {
        case Json::value_t::null:
            return Scalar::Null;
        case Json::value_t::number_integer: {
            // The parser stores non-negative integers as unsigned, but a value built in code from
            // a signed type can be non-negative here too, hence the sign test.
            auto v = j.get<std::int64_t>();
            return accept(v < 0, v, v < 0 ? 0 : static_cast<std::uint64_t>(v), j.dump());
        }
        case Json::value_t::number_unsigned:
            return accept(false, 0, j.get<std::uint64_t>(), j.dump());
        case Json::value_t::number_float: {
            double d = j.get<double>();
            // 12.0 is accepted as 12 and 12.5 is refused. Infinity equals its own truncation, so
            // it needs the separate finite test.
            if (!std::isfinite(d) || d != std::trunc(d)) {
                reason = "Input string '" + j.dump() + "' is not a valid integer.";
                return Scalar::Error;
            }
            // Bounds as exact powers of two, so the casts below are defined.
            if (d < -9223372036854775808.0 || d >= 18446744073709551616.0) {
                reason = TooLarge(j.dump(), typeName);
                return Scalar::Error;
            }
            if (d < 0) return accept(true, static_cast<std::int64_t>(d), 0, j.dump());
            return accept(false, 0, static_cast<std::uint64_t>(d), j.dump());
        }
        case Json::value_t::string: {
            const auto& text = j.get_ref<const std::string&>();
            std::string_view s = Trim(text);
            // A blank string counts as null, not as an error; ReadBool and ReadDouble do the same.
            if (s.empty()) return Scalar::Null;
            bool negative = s.front() == '-';
            // The sign is taken off by hand because from_chars into an unsigned type accepts
            // neither plus nor minus. A lone sign leaves s empty and fails the check below.
            if (s.front() == '+' || negative) s.remove_prefix(1);
            std::uint64_t magnitude = 0;
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
            bool ok = !s.empty() && ec == std::errc{} && end == s.data() + s.size();
            if (ok && negative) {
                // The magnitude may reach 2^63, one more than the largest int64, because that is
                // the size of the smallest one. Subtracting from 0 in unsigned arithmetic gets
                // there without signed overflow: 5 becomes 2^64 - 5, which casts to -5.
                if (magnitude > 9223372036854775808ULL)
                    ok = false;
                else if (accept(true, static_cast<std::int64_t>(0 - magnitude), 0, text) != Scalar::Value)
                    ok = false;
            } else if (ok) {
                ok = accept(false, 0, magnitude, text) == Scalar::Value;
            }
            if (!ok) {
                // Replaces the range message accept may have set, so a string that is out of range
                // reports the same reason as one that is not a number.
                reason = "Could not convert string to integer: " + text + ".";
                return Scalar::Error;
            }
            return Scalar::Value;
        }
        default:
            reason = Unexpected(j, "integer");
            return Scalar::Error;
    }
}

Scalar ReadBool(const Json& j, bool& out, std::string& reason) {
    switch (j.type()) {
        case Json::value_t::null:
            return Scalar::Null;
        case Json::value_t::boolean:
            out = j.get<bool>();
            return Scalar::Value;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            // Any nonzero number is true, 0.5 included. Strings are stricter: only true and false
            // are accepted, in any letter case, so "1" is an error.
            out = j.get<double>() != 0.0;
            return Scalar::Value;
        case Json::value_t::string: {
            const auto& text = j.get_ref<const std::string&>();
            std::string_view s = Trim(text);
            if (s.empty()) return Scalar::Null;
            if (EqualsIgnoreAsciiCase(s, "true"))
                out = true;
            else if (EqualsIgnoreAsciiCase(s, "false"))
                out = false;
            else {
                reason = "Could not convert string to boolean: " + text + ".";
                return Scalar::Error;
            }
            return Scalar::Value;
        }
        default:
            reason = Unexpected(j, "boolean");
            return Scalar::Error;
    }
}

Scalar ReadDouble(const Json& j, double& out, std::string& reason) {
    switch (j.type()) {
        case Json::value_t::null:
            return Scalar::Null;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            out = j.get<double>();
            return Scalar::Value;
        case Json::value_t::string: {
            const auto& text = j.get_ref<const std::string&>();
            std::string_view s = Trim(text);
            if (s.empty()) return Scalar::Null;
            if (EqualsIgnoreAsciiCase(s, "NaN"))
                out = std::numeric_limits<double>::quiet_NaN();
            else if (EqualsIgnoreAsciiCase(s, "Infinity"))
                out = std::numeric_limits<double>::infinity();
            else if (EqualsIgnoreAsciiCase(s, "-Infinity"))
                out = -std::numeric_limits<double>::infinity();
            else {
                // from_chars takes a leading minus but not a plus.
                if (s.size() > 1 && s.front() == '+') s.remove_prefix(1);
                auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
                // Both tests are needed: from_chars stops at the first character it cannot use and
                // still reports success, so "1.5x" would pass on the error code alone.
                if (ec != std::errc{} || end != s.data() + s.size()) {
                    reason = "Could not convert string to double: " + text + ".";
                    return Scalar::Error;
                }
            }
            return Scalar::Value;
        }
        default:
            reason = Unexpected(j, "double");
            return Scalar::Error;
    }
}

Scalar ReadString(const Json& j, std::string& out, std::string& reason) {
    switch (j.type()) {
        case Json::value_t::null:
            return Scalar::Null;
        case Json::value_t::string:
            // Taken as it is, without trimming, so here an empty string is a value and not null.
            out = j.get_ref<const std::string&>();
            return Scalar::Value;
        case Json::value_t::boolean:
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            // Other scalars become their JSON text, such as true or 1.5.
            out = j.dump();
            return Scalar::Value;
        default:
            reason = Unexpected(j, "string");
            return Scalar::Error;
    }
}

// JSON has no literal for these values, so they are written as the strings ReadDouble recognises.
Json WriteDouble(double v) {
    if (std::isnan(v)) return Json("NaN");
    if (std::isinf(v)) return Json(v > 0 ? "Infinity" : "-Infinity");
    return Json(v);
}

Json WriteFloat(float v) {
    if (!std::isfinite(v)) return WriteDouble(v);
    // The shortest decimal that reads back as this float, held as the double nearest to that
    // decimal: the writer's shortest double text is then the same decimal (1.4f -> 1.4, not the
    // widened 1.399999976158142).
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    // Starting from the widened value leaves a usable number should to_chars fail.
    double d = v;
    if (ec == std::errc{}) std::from_chars(buffer, end, d);
    return Json(d);
}

// An exact match anywhere in the object beats an earlier one that differs in case: with ID before
// id, asking for id finds the second, while asking for Id finds ID. The returned pointer and
// actualKey both refer into the object, so they last only as long as it stays unchanged. With no
// match, actualKey is left as it was.
const Json* FindMember(const Json::object_t& object, std::string_view key, std::string_view& actualKey) {
    for (const auto& [k, value] : object) {
        if (k == key) {
            actualKey = k;
            return &value;
        }
    }
    for (const auto& [k, value] : object) {
        if (EqualsIgnoreAsciiCase(k, key)) {
            actualKey = k;
            return &value;
        }
    }
    return nullptr;
}

namespace {
// The reader refuses documents nested deeper than this, as the system's reader does; without a
// bound, hostile input would exhaust the stack in the recursive parse and in the record reads.
constexpr int kMaxDepth = 64;

bool NestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Brackets inside strings do not nest. Skipping the character after a backslash keeps an
        // escaped quote from ending the string too early.
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // 64 open containers pass and the 65th stops the scan.
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}
}  // namespace

std::optional<Json> ParseForRead(std::string_view text, const ReadOptions& options) {
    if (NestsTooDeep(text)) {
        // Neither failure here has a position inside a record, so the path is null and the message
        // is the general one. The context is made just for this report, which still honours the
        // caller's log and error list options.
        ReadContext ctx(options);
        ctx.Fail(nullptr, "The reader's MaxDepth of " + std::to_string(kMaxDepth) + " has been exceeded.");
        return std::nullopt;
    }
    try {
        // The last two arguments turn on exceptions, caught below, and the skipping of comments.
        return Json::parse(text.data(), text.data() + text.size(), nullptr, true, true);
    } catch (const std::exception& e) {
        ReadContext ctx(options);
        ctx.Fail(nullptr, e.what());
    }
    return std::nullopt;
}

// Goes through the untyped writer, so records get the same indentation and the same handling of
// invalid UTF-8.
std::string DumpText(const Json& j, bool indented) {
    return Dump(j, indented);
}

}  // namespace detail

}  // namespace engine::json
