/*
 * Records whose look the avatar wears; each load overwrites what the other one set.
 */
#include "avatar/model/InGameAvatar.h"

namespace avatar {

void InGameAvatar::LoadUserAvatar(const std::string& userName) {
    _userName = userName;
    _defaultPreset = false;
    _loaded = true;
}

void InGameAvatar::LoadDefaultPreset() {
    _userName.clear();
    _defaultPreset = true;
    _loaded = true;
}

}  // namespace avatar
