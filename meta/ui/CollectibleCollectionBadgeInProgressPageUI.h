#pragma once
#include <memory>

#include "meta/ui/CollectibleCollectionPageUI.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace meta {

// The flow's last page when no badge was awarded: the collected item's picture.
class CollectibleCollectionBadgeInProgressPageUI : public CollectibleCollectionPageUI {
public:
    engine::Ref<engine::Image> _collectibleImage;

    static CollectibleCollectionBadgeInProgressPageUI* Create(engine::Transform* parent);

    void Init(std::shared_ptr<engine::Sprite> sprite);
};

}  // namespace meta
