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

// A card that recaps a collected item, closed by its OK button.
class QuickRecapPanel : public LegacyCardPanel {
public:
    engine::Ref<engine::Text> text_itemName;
    engine::Ref<engine::Text> text_quickRecap;
    engine::Ref<engine::Text> text_youCollected;
    engine::Ref<engine::Text> text_description;
    engine::Ref<engine::Text> text_ok;
    engine::Ref<engine::Image> image_item;

    // The card as the scene has it, hidden, under `parent`; its OK button is "ButtonOk".
    static QuickRecapPanel* Create(engine::Transform* parent);

    void SetLocalizationText(const std::string& quickRecap, const std::string& youCollected,
                             const std::string& description, const std::string& ok);
    void Set(const std::string& itemName, const std::string& description, std::shared_ptr<engine::Sprite> itemImage);
    // The OK button: hides the card with its fade.
    void OnOkClicked();
};

}  // namespace legacymap
