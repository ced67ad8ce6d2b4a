#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tutorials/FeatureTutorialText.h"
#include "tutorials/TutorialElement.h"

namespace tutorials {

// Explains a game's challenge banner; the unlock texts name the badge of the running challenge.
// Title and text are looked up on every read, so they follow the current language.
class ChallengeBannerTutorialElement : public TutorialElement {
public:
    enum class TutorialType : std::int32_t {
        TUTORIAL_CHALLENGE_BANNER_PLUMORA = 1,
        TUTORIAL_CHALLENGE_BANNER_GORILLAS = 2,
        TUTORIAL_CHALLENGE_BANNER_NIRA = 3,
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

    TutorialType _tutorial = TutorialType::TUTORIAL_CHALLENGE_BANNER_PLUMORA;
};

}  // namespace tutorials
