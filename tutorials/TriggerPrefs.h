#pragma once
#include <string>

namespace tutorials::detail {

// Marks a trigger's key as spent in the preferences store. False when the key was spent already,
// so a key fires at most once per device. The mark is written before the tutorial shows, so it
// counts as shown even when the player skips it or leaves the scene meanwhile.
bool TrySpendKey(const std::string& key);

}  // namespace tutorials::detail
