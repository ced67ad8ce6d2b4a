#pragma once
#include <memory>
#include <string>

#include "engine/core/Delegate.h"

namespace backend {
class RequestAvatarLoad;
}

namespace selector {

// Stands in for the avatar data manager's fetch of the player's avatar until the avatar
// subsystem brings it: the run-wide "checked" flag and one request of the player's avatar, whose
// answer decides whether the player is new (an avatar without a top item). One check at a time;
// starting another or cancelling silences the earlier one.
class UserAvatarCheck {
public:
    // Kept for the whole run, as the avatar data manager would keep it.
    static bool HasAvatarChecked();
    static void SetHasAvatarChecked(bool value);

    // Asks the backend for the avatar with the token; exactly one of the two callbacks runs
    // later, on the main thread, unless `Cancel` came first. Success has already stored the
    // new-player flag on the app's avatar data manager (when there is one).
    static void GetUserAvatar(const std::string& authToken, engine::Delegate<void()> onSuccess,
                              engine::Delegate<void()> onError);
    static void Cancel();
    // The player had no avatar at the last successful check.
    static bool IsNewAvatarUser();
};

}  // namespace selector
