#pragma once
#include <string>

#include "engine/compat/DateTime.h"

namespace avatar {

// One closed tutorial page of the avatar scene: "i/n" (the page's index and the last index), when
// the page was shown (UTC) and whether it closed through skip.
struct AvatarTutorialAnalytics {
    std::string PageIndex;
    engine::compat::DateTime StartTime;
    bool TutorialSkipped = false;
};

}  // namespace avatar
