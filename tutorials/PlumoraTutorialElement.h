#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tutorials/FeatureTutorialText.h"
#include "tutorials/TutorialElement.h"

namespace tutorials {

// Explains a part of the Plumora game.
// Title and text are looked up on every read, so they follow the current language.
class PlumoraTutorialElement : public TutorialElement {
public:
    enum class TutorialType : std::int32_t {
        TUTORIAL_PLUMORA_WELCOME = -2,
        TUTORIAL_PLUMORA_MAP_IDLE = -1,
        TUTORIAL_PLUMORA_MAP_COLLECTIBLE = 0,
        TUTORIAL_PLUMORA_MAP_SPENDABLE = 1,
        TUTORIAL_PLUMORA_FOOD_TOSS = 2,
        TUTORIAL_PLUMORA_FIRST_COLLECTIBLE = 3,
        TUTORIAL_PLUMORA_CHALLENGES = 4,
        TUTORIAL_PLUMORA_MAP_RECORD = 5,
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

    TutorialType _tutorial = TutorialType::TUTORIAL_PLUMORA_MAP_COLLECTIBLE;
};

}  // namespace tutorials
