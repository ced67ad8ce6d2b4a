#include "tutorials/CustomAvatarSprite.h"

namespace tutorials {

std::shared_ptr<engine::Sprite> GetCustomAvatarSprite(const avatar::AvatarDataManager* /*manager*/) {
    return nullptr;
}

}  // namespace tutorials
