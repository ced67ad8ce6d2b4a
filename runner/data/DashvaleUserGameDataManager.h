#pragma once
#include <string>

#include "session/data/UserGameDataManager.h"

namespace runner {

// The runner player's data: themes are unlocked by the content, not by what the player holds.
class DashvaleUserGameDataManager : public session::UserGameDataManager {
public:
    // True for a runner theme that is not locked; false for an id that names none.
    bool IsCollectibleUnlocked(const std::string& collectibleId) const override;
};

}  // namespace runner
