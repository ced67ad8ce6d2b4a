#pragma once
#include <string>
#include <string_view>

namespace legacymap {

// Text rules shared by the legacy display's panels.
struct LegacyTexts {
    // A count written as a plain decimal; an empty or non-numeric text reads 0.
    static int ParseCount(std::string_view text);
    // Item names compare without regard to case (invariant casing), ties broken ordinally, so the
    // order does not depend on the device's language. <0, 0, >0.
    static int CompareNames(std::string_view a, std::string_view b);
};

}  // namespace legacymap
