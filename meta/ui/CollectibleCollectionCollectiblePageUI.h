#pragma once
#include <memory>
#include <string>

#include "meta/ui/CollectibleCollectionPageUI.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace meta {

// The flow's first page: the collected item's picture and name.
class CollectibleCollectionCollectiblePageUI : public CollectibleCollectionPageUI {
public:
    engine::Ref<engine::Image> _collectibleImage;
    engine::Ref<engine::Text> _collectibleTitle;

    static CollectibleCollectionCollectiblePageUI* Create(engine::Transform* parent);

    void Init(std::shared_ptr<engine::Sprite> sprite, const std::string& title);
};

}  // namespace meta
