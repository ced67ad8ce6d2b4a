#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "legacymap/LegacyCardPanel.h"

namespace engine {
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace legacymap {

// The info card of one collectible, opened from an item's info button; it spins once as it
// fades in.
class ItemInfoPanel : public LegacyCardPanel {
public:
    engine::Ref<engine::Text> text_itemName;
    engine::Ref<engine::Text> text_shortDescription;
    engine::Ref<engine::Text> text_description;
    engine::Ref<engine::Image> image_itemType;
    engine::Ref<engine::Image> image_main;
    engine::Ref<engine::Image> image_token1;
    engine::Ref<engine::Image> image_token2;
    engine::Ref<engine::Image> image_token3;

    // The card as the scene has it, hidden, under `parent`.
    static ItemInfoPanel* Create(engine::Transform* parent);

    // Each token image shows its picture, or is hidden without one.
    void Set(const std::string& itemName, const std::string& shortDescription, const std::string& description,
             std::shared_ptr<engine::Sprite> mainImage, std::shared_ptr<engine::Sprite> itemType,
             std::shared_ptr<engine::Sprite> token1 = nullptr, std::shared_ptr<engine::Sprite> token2 = nullptr,
             std::shared_ptr<engine::Sprite> token3 = nullptr);

protected:
    void WhenShown() override;
};

}  // namespace legacymap
