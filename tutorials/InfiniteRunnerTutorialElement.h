#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tutorials/FeatureTutorialText.h"
#include "tutorials/TutorialElement.h"

namespace tutorials {

// Explains a part of the runner game's screens.
// Title and text are looked up on every read, so they follow the current language.
class InfiniteRunnerTutorialElement : public TutorialElement {
public:
    enum class TutorialType : std::int32_t {
        TUTORIAL_INFINITE_RUNNER_SWIPE_LEFT = 0,
        TUTORIAL_INFINITE_RUNNER_SWIPE_RIGHT = 1,
        TUTORIAL_INFINITE_RUNNER_SWIPE_UP = 2,
        TUTORIAL_INFINITE_RUNNER_SWIPE_DOWN = 3,
        TUTORIAL_INFINITE_RUNNER_POWERUPS = 4,
        TUTORIAL_INFINITE_RUNNER_WELCOME = 5,
        TUTORIAL_INFINITE_RUNNER_THEME = 6,
        TUTORIAL_INFINITE_RUNNER_PROFILE = 7,
        TUTORIAL_INFINITE_RUNNER_FIRST_RUN = 8,
        TUTORIAL_INFINITE_RUNNER_COIN_SHOP = 9,
        TUTORIAL_INFINITE_RUNNER_NEW_THEME = 10,
        TUTORIAL_INFINITE_RUNNER_LEADERBOARD = 11,
        TUTORIAL_INFINITE_RUNNER_SPEED_BOOST = 12,
        // Marks the end of the runner's tutorial; it has no texts.
        TUTORIAL_INFINITE_RUNNER_END = 13,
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

    TutorialType _tutorial = TutorialType::TUTORIAL_INFINITE_RUNNER_SWIPE_LEFT;
};

}  // namespace tutorials
