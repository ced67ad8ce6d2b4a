#pragma once
#include <memory>

namespace engine {

class Sprite;

// The sprites a selectable swaps to per state (none: its image's own sprite).
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

}  // namespace engine
