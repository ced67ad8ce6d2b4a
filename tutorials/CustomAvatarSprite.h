#pragma once
#include <memory>

namespace engine {
class Sprite;
}
namespace avatar {
class AvatarDataManager;
}

namespace tutorials {

// The player's custom avatar sprite from the avatar data manager, none when there is none.
// Stands in for the data manager's own lookup until the avatar data manager cuts the sprite
// from the saved profile image; until then there is never one.
std::shared_ptr<engine::Sprite> GetCustomAvatarSprite(const avatar::AvatarDataManager* manager);

}  // namespace tutorials
