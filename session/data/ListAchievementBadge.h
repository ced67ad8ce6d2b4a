#pragma once
#include "backend/payloads/AchievementBadge.h"
#include "session/data/ListData.h"

namespace session {

// The achievement badge definitions of a game.
class ListAchievementBadge : public ListData<backend::AchievementBadge> {
public:
    using ListData::ListData;
};

}  // namespace session
