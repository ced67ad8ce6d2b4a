#pragma once
#include <string>
#include <variant>

#include "engine/debugconsole/DebugConsole.h"

namespace devtools {

// A console value read as the kind a page's property holds. The console hands a setter the kind
// the getter gave; other kinds are taken where they carry a number.
inline double OptionNumber(const engine::debugconsole::OptionValue& value) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    if (const float* f = std::get_if<float>(&value)) return *f;
    if (const bool* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    return 0;
}

inline int OptionInt(const engine::debugconsole::OptionValue& value) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    const double d = OptionNumber(value);
    // Out-of-range numbers saturate instead of being undefined.
    if (d >= 2147483647.0) return 2147483647;
    if (d <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(d);
}

inline float OptionFloat(const engine::debugconsole::OptionValue& value) {
    return static_cast<float>(OptionNumber(value));
}

inline std::string OptionText(const engine::debugconsole::OptionValue& value) {
    if (const std::string* s = std::get_if<std::string>(&value)) return *s;
    return {};
}

}  // namespace devtools
