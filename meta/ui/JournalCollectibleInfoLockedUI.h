#pragma once
#include "host/localization/LocKeyLookup.h"
#include "meta/ui/JournalCollectibleInfoUI.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace meta {

// The details of a collectible not collected yet (or locked): picture, title, a fixed message.
class JournalCollectibleInfoLockedUI : public JournalCollectibleInfoUI {
public:
    static JournalCollectibleInfoLockedUI* Create(engine::Transform* parent);

    void Setup() override;
    void Init(const JournalCollectibleUI::Parameters& parameters) override;

    engine::Text* CollectibleTitle() const { return _collectibleTitle.Get(); }
    engine::Text* CollectibleDescription() const { return _collectibleDescription.Get(); }

private:
    engine::Ref<engine::Text> _collectibleTitle;
    engine::Ref<engine::Text> _collectibleDescription;
    host::LocKeyLookup _lockedMessage{"JOURNAL_COLLECTIBLE_LOCKED_MESSAGE", "collect it to learn more"};
};

}  // namespace meta
