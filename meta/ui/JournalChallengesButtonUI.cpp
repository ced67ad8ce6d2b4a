/*
 * Builds and runs a clickable banner that names a challenge and shows a ticking time text.
 * CreateTemplate lays out an inactive object and hands its parts to the banner's fields; Init then
 * fills in the title and arms the timer, and enabling the banner starts it. The timer calls back
 * into DoTimerUpdate, which rewrites the time text. Setup and Cleanup pair up to attach and detach
 * the click handler, which passes clicks on through OnButtonSelected.
 */
#include "meta/ui/JournalChallengesButtonUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/Format.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/localization/LocTranslations.h"
#include "meta/ui/CountdownTimerUI.h"

namespace meta {

JournalChallengesButtonUI* JournalChallengesButtonUI::CreateTemplate(engine::Transform* parent) {
    engine::Button* button = core::PanelLayout::AddButton(parent, "JournalChallengesButtonUI", "", "", {0, 0}, {680, 300});
    engine::SceneObject* object = button->GetSceneObject();
    auto* banner = object->AddComponent<JournalChallengesButtonUI>();
    banner->_button = button;
    // Looked up before the time label is added below, so the search for a text under the button
    // cannot return that label instead.
    banner->_textChallengeTitle = button->GetComponentInChildren<engine::Text>(true);
    banner->_textChallengeTime = core::PanelLayout::Label(object->GetTransform(), "Time", "", "", 32, {0, -80}, {640, 50});
    auto* timer = object->AddComponent<CountdownTimerUI>();
    timer->TimerType = CountdownTimerUI::Type::PresentToFuture;
    banner->_timerUI = timer;
    object->SetActive(false);
    return banner;
}

// AddOnce keeps a repeated Setup from attaching the handler twice, which would raise
// OnButtonSelected twice for one click.
void JournalChallengesButtonUI::Setup() {
    core::BaseUI::Setup();
    if (engine::Button* b = _button.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &JournalChallengesButtonUI::DoButtonClicked));
}

void JournalChallengesButtonUI::Cleanup() {
    core::BaseUI::Cleanup();
    _sb.clear();
    // The handler is removed through a freshly made binding, so this relies on bindings of the
    // same object and method comparing equal.
    if (engine::Button* b = _button.Get()) b->onClick -= engine::Bind(this, &JournalChallengesButtonUI::DoButtonClicked);
}

void JournalChallengesButtonUI::Hide() {
    core::BaseUI::Hide();
    if (CountdownTimerUI* timer = _timerUI.Get()) timer->Clear();
}

void JournalChallengesButtonUI::WhenEnabled() {
    core::BaseUI::WhenEnabled();
    if (CountdownTimerUI* timer = _timerUI.Get()) timer->StartTimer();
}

void JournalChallengesButtonUI::Init(const Parameters& parameters) {
    if (CountdownTimerUI* timer = _timerUI.Get()) {
        CountdownTimerUI::Parameters armed;
        armed.StartTime = parameters.DateTo;
        armed.EndTime = parameters.DateFrom;
        armed.OnTimerUpdate = engine::Bind(this, &JournalChallengesButtonUI::DoTimerUpdate);
        // One update a second, each of which rewrites the time text through DoTimerUpdate.
        armed.UpdateFrequencySeconds = 1;
        timer->SetTimer(armed);
    }
    _parameters = parameters;
    // With the format "{0} is live!" and the name "Owl Week" the title reads "Owl Week is live!".
    if (engine::Text* t = _textChallengeTitle.Get())
        t->SetText(engine::compat::Format(CHALLENGE_TITLE_LOCALIZED(), parameters.ChallengeName));
    // Puts the banner at its parent's origin, whatever offset it had before.
    if (engine::Transform* t = GetTransform()) t->SetLocalPosition(engine::Vector3::Zero());
}

std::string JournalChallengesButtonUI::CHALLENGE_TITLE_LOCALIZED() const {
    return host::LocTranslations::GetTranslation("CHALLENGE_BANNER_TITLE", "{0} is live!");
}

// _sb is a member so that the formatter gets the same string on each tick; Cleanup empties it.
void JournalChallengesButtonUI::DoTimerUpdate(engine::compat::TimeSpan timeLeft) {
    if (engine::Text* t = _textChallengeTime.Get()) t->SetText(CountdownTimerUI::GetHoursMinutesStringFormat(timeLeft, _sb));
}

void JournalChallengesButtonUI::DoButtonClicked() {
    if (OnButtonSelected) OnButtonSelected();
}

}  // namespace meta
