#pragma once
#include "meta/ui/JournalCollectibleInfoUI.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace meta {

// The details of a collected collectible: picture, title, description, count and the icons of
// the spendables it needs.
class JournalCollectibleInfoUnlockedUI : public JournalCollectibleInfoUI {
public:
    static JournalCollectibleInfoUnlockedUI* Create(engine::Transform* parent);

    void Init(const JournalCollectibleUI::Parameters& parameters) override;

    engine::Text* CollectibleTitle() const { return _collectibleTitle.Get(); }
    engine::Text* DescriptionText() const { return _descriptionText.Get(); }
    engine::Text* CollectedCountText() const { return _collectedCountText.Get(); }
    engine::Transform* SpendablesNeededContainer() const { return _spendablesNeededContainer.Get(); }

private:
    engine::Ref<engine::Text> _collectibleTitle;
    engine::Ref<engine::Image> _lockImage;
    engine::Ref<engine::Transform> _spendablesNeededContainer;
    engine::Ref<engine::Text> _descriptionText;
    engine::Ref<engine::Text> _collectedCountText;
};

}  // namespace meta
