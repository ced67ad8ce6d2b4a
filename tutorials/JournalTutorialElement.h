#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tutorials/FeatureTutorialText.h"
#include "tutorials/TutorialElement.h"

namespace tutorials {

// Explains a part of the collection journal.
// Title and text are looked up on every read, so they follow the current language.
class JournalTutorialElement : public TutorialElement {
public:
    enum class TutorialType : std::int32_t {
        TUTORIAL_JOURNAL_BIRDS_COLLECTED = 0,
        TUTORIAL_JOURNAL_ALL_BIRDS = 1,
        TUTORIAL_JOURNAL_BIRD_CARD = 2,
        TUTORIAL_JOURNAL_GORILLAS_COLLECTED = 3,
        TUTORIAL_JOURNAL_ALL_GORILLAS = 4,
        TUTORIAL_JOURNAL_GORILLA_CARD = 5,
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

    TutorialType _tutorial = TutorialType::TUTORIAL_JOURNAL_BIRDS_COLLECTED;
};

}  // namespace tutorials
