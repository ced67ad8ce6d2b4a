#pragma once
#include "session/states/GameStatesController.h"

namespace chapters {

// The chapter game's session machine: a guest previews, a signed-in player plays the first-time
// tutorial until the gift box is rewarded, and the homepage after that.
// The base's `GoToDefault` picks among them by `IsFirstTime`.
class TumbraStatesController : public session::GameStatesController {
protected:
    // While the gift box is not rewarded (not whether a chapter was ever played).
    bool IsFirstTime() override;
};

}  // namespace chapters
