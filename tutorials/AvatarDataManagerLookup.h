#pragma once

namespace avatar {
class AvatarDataManager;
}

namespace tutorials {

// The avatar data manager the app data manager hands out, reached through the app controller;
// null while either is missing.
avatar::AvatarDataManager* FindAvatarDataManager();

}  // namespace tutorials
