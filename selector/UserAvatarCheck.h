#pragma once
#include <string>

#include "engine/core/Delegate.h"

namespace selector {

// The game selector's use of the avatar data manager: the run-wide "checked" flag and one load
// of the player's avatar, whose answer decides whether the player is new (no top item, or an
// empty top id). One check at a time; starting another or cancelling silences the earlier one.
class UserAvatarCheck {
public:
    // Kept by the app's avatar data manager for the whole run.
    static bool HasAvatarChecked();
    static void SetHasAvatarChecked(bool value);

    // Loads the player's avatar through the avatar data manager (with the app's token, which the
    // selector passes here too); exactly one of the two callbacks runs later, on the main thread,
    // unless `Cancel` came first. Without a data manager, onError runs at once after an error.
    static void GetUserAvatar(const std::string& authToken, engine::Delegate<void()> onSuccess,
                              engine::Delegate<void()> onError);
    static void Cancel();
    // The player had no avatar at the last successful load.
    static bool IsNewAvatarUser();
};

}  // namespace selector
