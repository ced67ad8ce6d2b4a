#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace legacymap {

// A picture with its count; `insufficient` above 0 marks a spendable the player lacks.
struct SpriteCount {
    std::shared_ptr<engine::Sprite> sprite;
    int count = 0;
    int insufficient = 0;
};

// Several pictures that share one count.
struct SpriteGroupCount {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    int count = 0;
    int insufficient = 0;
};

// At most `SPRITE_COUNT_MAX` entries over both lists together; further ones are ignored.
class SpriteCountBundle {
public:
    static constexpr int SPRITE_COUNT_MAX = 3;

    void Add(std::shared_ptr<engine::Sprite> sprite, int count, int insufficient);
    void Add(std::vector<std::shared_ptr<engine::Sprite>> sprites, int count, int insufficient);

    const std::vector<SpriteCount>& Items() const { return items; }
    const std::vector<SpriteGroupCount>& MultiItems() const { return multiItems; }
    int ItemsCount() const { return static_cast<int>(items.size() + multiItems.size()); }

private:
    std::vector<SpriteCount> items;
    std::vector<SpriteGroupCount> multiItems;
};

struct TokenImageCountBundle {
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> image;
    int count = 0;
};

}  // namespace legacymap
