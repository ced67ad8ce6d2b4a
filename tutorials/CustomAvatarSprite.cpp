/*
 * Turns a null manager into a null sprite, so the renderers can pass theirs unchecked.
 */
#include "tutorials/CustomAvatarSprite.h"

#include "avatar/model/AvatarDataManager.h"

namespace tutorials {

std::shared_ptr<engine::Sprite> GetCustomAvatarSprite(const avatar::AvatarDataManager* manager) {
    return manager ? manager->GetCustomAvatarSprite() : nullptr;
}

}  // namespace tutorials
