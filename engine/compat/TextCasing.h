#pragma once
#include <string>
#include <string_view>

namespace engine::compat {

// Invariant casing of UTF-8 text by simple (one-to-one) case mapping, for ASCII, Latin-1
// Supplement, Latin Extended-A, basic Greek and basic Cyrillic letters; everything else is left
// as it is ("ß" stays, dotless and dotted I stay, as on the runtime's invariant culture). Bytes
// that are not valid UTF-8 pass through one by one.
std::string ToUpperInvariant(std::string_view text);
std::string ToLowerInvariant(std::string_view text);

// Ordinal comparison ignoring case with the same mapping (the runtime's OrdinalIgnoreCase).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Ordinal comparison by UTF-16 code units, as the runtime's strings compare (this differs from
// UTF-8 byte order only between U+E000..U+FFFF and supplementary characters). Returns <0, 0, >0.
int CompareOrdinal(std::string_view a, std::string_view b);

}  // namespace engine::compat
