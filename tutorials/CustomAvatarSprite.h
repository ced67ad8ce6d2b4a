#pragma once
#include <memory>

namespace engine {
class Sprite;
}
namespace avatar {
class AvatarDataManager;
}

namespace tutorials {

// The player's custom avatar sprite, cut by the avatar data manager from the profile image; none
// without a manager or an image.
std::shared_ptr<engine::Sprite> GetCustomAvatarSprite(const avatar::AvatarDataManager* manager);

}  // namespace tutorials
