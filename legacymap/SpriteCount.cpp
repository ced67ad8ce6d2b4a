/*
 * Fills a bundle's two lists, single pictures and picture groups, under one shared limit: with two
 * singles and one group held, a further Add of either kind changes nothing.
 */
#include "legacymap/SpriteCount.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace legacymap {

void SpriteCountBundle::Add(std::shared_ptr<engine::Sprite> sprite, int count, int insufficient) {
    if (ItemsCount() >= SPRITE_COUNT_MAX) return;
    items.push_back({std::move(sprite), count, insufficient});
}

void SpriteCountBundle::Add(std::vector<std::shared_ptr<engine::Sprite>> sprites, int count, int insufficient) {
    if (ItemsCount() >= SPRITE_COUNT_MAX) return;
    multiItems.push_back({std::move(sprites), count, insufficient});
}

}  // namespace legacymap
