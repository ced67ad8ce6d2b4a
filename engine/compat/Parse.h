#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::compat {

// Invariant-culture parsing as the managed runtime's TryParse does it. Each returns false and
// leaves `out` at its type's default (false, 0) when the text does not parse.

// "true"/"false" in any case, with white space around.
bool TryParseBool(std::string_view text, bool& out);
std::string BoolToString(bool value);  // "True" / "False"

// Optional white space, optional sign, ASCII digits, optional white space; no fraction, no
// group separators; out of range is false.
bool TryParseInt(std::string_view text, int32_t& out);
bool TryParseLong(std::string_view text, int64_t& out);

// Optional white space and sign, digits with an optional '.' fraction, an optional exponent
// ("1e-5", "2.5E+3"); also "NaN", "Infinity", "-Infinity" in any case. Group separators are
// refused ("1,000" is false). Correctly rounded at the target precision, so the shortest text of
// a value reads back to it; a magnitude beyond the type's range gives an infinity, as the
// runtime does.
bool TryParseFloat(std::string_view text, float& out);
bool TryParseDouble(std::string_view text, double& out);

}  // namespace engine::compat
