#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tutorials/FeatureTutorialText.h"
#include "tutorials/TutorialElement.h"

namespace tutorials {

// Explains an entry of the inventory and navigation menus.
// Title and text are looked up on every read, so they follow the current language.
class InventoryTutorialElement : public TutorialElement {
public:
    enum class TutorialType : std::int32_t {
        TUTORIAL_INVENTORY_PROFILE = 0,
        TUTORIAL_INVENTORY_NAVIGATION = 1,
        TUTORIAL_INVENTORY_PLUMORA_MARKET = 2,
        TUTORIAL_INVENTORY_ZARVO_SHOP = 3,
        TUTORIAL_INVENTORY_PLUMORA_JOURNAL = 4,
        TUTORIAL_INVENTORY_GORILLAS_JOURNAL = 5,
        TUTORIAL_INVENTORY_GORILLAS_MARKET = 6,
        TUTORIAL_INVENTORY_NIRA_MARKET = 7,
    };
    using TextMap = detail::TutorialTextMap<TutorialType>;

    TutorialType Tutorial() const { return _tutorial; }
    void SetTutorial(TutorialType value) { _tutorial = value; }

    std::string Title() const override;
    std::string Text() const override;

    // The English title and text of every type that has them.
    static const TextMap& Mapping();
    // The type's name, which its localization keys start with; empty outside the enumeration.
    static std::string_view TypeName(TutorialType type);

private:
    static std::string Localize(TutorialType type, bool provideTitle);

    TutorialType _tutorial = TutorialType::TUTORIAL_INVENTORY_PROFILE;
};

}  // namespace tutorials
