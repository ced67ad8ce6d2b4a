/*
 * Parses counts and orders names by rules that do not depend on the device's locale.
 */
#include "legacymap/LegacyTexts.h"

#include <charconv>

#include "engine/compat/TextCasing.h"

namespace legacymap {

int LegacyTexts::ParseCount(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12a" stops at 'a' and gives 0, as does a number too large
    // for int, while "-5" gives -5.
    if (ec != std::errc() || ptr != end) return 0;
    return value;
}

int LegacyTexts::CompareNames(std::string_view a, std::string_view b) {
    int folded = engine::compat::CompareOrdinal(engine::compat::ToLowerInvariant(a), engine::compat::ToLowerInvariant(b));
    return folded != 0 ? folded : engine::compat::CompareOrdinal(a, b);
}

}  // namespace legacymap
