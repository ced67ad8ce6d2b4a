#pragma once
#include <string>

#include "core/ui/panels/BaseUI.h"
#include "engine/compat/DateTime.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace meta {

class CountdownTimerUI;

// The homepage's banner of the live challenge: its name and the time until it ends. The
// countdown runs while the banner's object is enabled.
class JournalChallengesButtonUI : public core::BaseUI {
public:
    struct Parameters {
        engine::compat::DateTime DateFrom;
        engine::compat::DateTime DateTo;
        std::string ChallengeName;
    };

    // An inactive banner under `parent`, laid out as the homepage's template; its countdown
    // counts down to its start time.
    static JournalChallengesButtonUI* CreateTemplate(engine::Transform* parent);

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _textChallengeTitle;
    engine::Ref<engine::Text> _textChallengeTime;
    engine::Ref<CountdownTimerUI> _timerUI;

    engine::Delegate<void()> OnButtonSelected;

    void Setup() override;
    void Cleanup() override;
    void Hide() override;
    void WhenEnabled() override;
    // Arms the countdown with start `DateTo` and end `DateFrom` and sets the title.
    void Init(const Parameters& parameters);

    // The title's format: "{0}" is the challenge's name.
    virtual std::string CHALLENGE_TITLE_LOCALIZED() const;

    const Parameters& GetParameters() const { return _parameters; }

private:
    void DoButtonClicked();
    void DoTimerUpdate(engine::compat::TimeSpan timeLeft);

    Parameters _parameters;
    std::string _sb;
};

}  // namespace meta
