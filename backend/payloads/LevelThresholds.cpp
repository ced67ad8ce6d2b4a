/*
 * Orders ladder steps by name and reports reads of an unset spendable type.
 */
#include "backend/payloads/LevelThresholds.h"

#include "engine/compat/TextCasing.h"
#include "engine/core/Log.h"

namespace backend {

int LevelThresholds::ThresholdDef::CompareTo(const ThresholdDef& other) const {
    // Digits compare as characters, so "Level 10" comes before "Level 9".
    return engine::compat::CompareOrdinal(displayName, other.displayName);
}

const std::string& LevelThresholds::SpendableType() const {
    // Setting "" counts as unset too.
    if (_spendableType.empty()) engine::Debug::LogError("Trying to use an undefined SpendableType.");
    return _spendableType;
}

}  // namespace backend
