#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tutorials/FeatureTutorialText.h"
#include "tutorials/TutorialElement.h"

namespace tutorials {

// Explains a control of the video record panels.
// Title and text are looked up on every read, so they follow the current language.
class RecordTutorialElement : public TutorialElement {
public:
    enum class TutorialType : std::int32_t {
        TUTORIAL_RECORD_MANUAL_BUTTON = 0,
        TUTORIAL_RECORD_MANUAL_UNDO = 1,
        TUTORIAL_RECORD_MANUAL_NEXT = 2,
        TUTORIAL_RECORD_MANUAL_BACK_PLUMORA = 3,
        TUTORIAL_RECORD_MANUAL_BACK_GORILLAS = 4,
        TUTORIAL_RECORD_MANUAL_PROGRESS = 5,
        TUTORIAL_RECORD_MANUAL_PROGRESS_TIME = 6,
        TUTORIAL_RECORD_MANUAL_PROGRESS_REACTION = 7,
        TUTORIAL_RECORD_REACTION_REDO = 8,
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

    TutorialType _tutorial = TutorialType::TUTORIAL_RECORD_MANUAL_BUTTON;
};

}  // namespace tutorials
