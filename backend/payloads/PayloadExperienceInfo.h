#pragma once
#include <string>
#include <tuple>

#include "backend/payloads/Payload.h"
#include "engine/json/JsonField.h"
#include "engine/json/OrderedMap.h"

namespace backend {

// The player's experience in a game (and, under "chapters", per chapter), counted relative to
// the current level.
struct PayloadExperienceInfo : Payload {
    int level = 0;
    int currentXP = 0;       // gathered inside the current level
    int nextLevelXP = 0;     // the amount that completes the current level
    int gained = 0;          // null-tolerant; gained by the action that produced this record
    int newNextLevelXP = 0;  // the size of the next level, for the level-up step
    engine::OrderedMap<std::string, PayloadExperienceInfo> chapters;  // chapter (collectible) id -> record

    // Copies the five numbers of other; chapters stay.
    void CopyValues(const PayloadExperienceInfo& other);
    // Whether the current level is complete: a next level of 0 is the top of the ladder, never
    // reached. The rule of `Graduate` and of every level-up the screens show.
    bool LevelsUp() const { return nextLevelXP > 0 && currentXP >= nextLevelXP; }
    // Applies a pending level-up (at most one level, only for a level of some size), clears gained,
    // and graduates every chapter.
    void Graduate();

    static constexpr auto JsonFields() {
        using T = PayloadExperienceInfo;
        return engine::json::Fields<Payload>(
            engine::json::Field("level", &T::level),
            engine::json::Field("relative_current_xp", &T::currentXP),
            engine::json::Field("relative_next_level_xp", &T::nextLevelXP),
            engine::json::Field("gained", &T::gained),
            engine::json::Field("new_relative_next_level_xp", &T::newNextLevelXP),
            engine::json::Field("chapters", &T::chapters));
    }
};

}  // namespace backend
