#include "backend/payloads/PayloadExperienceInfo.h"

#include <cstdint>

namespace backend {

namespace {
// The game's integer arithmetic wraps on overflow instead of trapping.
int WrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int WrappingSub(int a, int b) {
    return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
}  // namespace

void PayloadExperienceInfo::CopyValues(const PayloadExperienceInfo& other) {
    level = other.level;
    currentXP = other.currentXP;
    nextLevelXP = other.nextLevelXP;
    gained = other.gained;
    newNextLevelXP = other.newNextLevelXP;
}

void PayloadExperienceInfo::Graduate() {
    // The offline store keeps a size of 0 past the last level; counting that as reached would
    // raise the level again on every load.
    if (LevelsUp()) {
        level = WrappingAdd(level, 1);
        currentXP = WrappingSub(currentXP, nextLevelXP);
        nextLevelXP = newNextLevelXP;
    }
    gained = 0;
    for (auto& [id, chapter] : chapters) chapter.Graduate();
}

}  // namespace backend
