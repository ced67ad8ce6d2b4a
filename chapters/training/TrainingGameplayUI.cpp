/*
 * Shows training progress on the HUD and points the player once to a requested weapon. Score
 * changes arrive through DoDataUpdate and become a label and a bar width in SetScore. The weapon
 * request is an id stored in the preferences, read when the spendable bar reports that it is set.
 */
#include "chapters/training/TrainingGameplayUI.h"

#include "chapters/data/ILocationGameData.h"
#include "engine/compat/Format.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/services/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"
#include "location/core/UISpendableSelector.h"

namespace chapters {

namespace {
engine::Prefs& HudPrefs() { return engine::Engine::Current().GetPrefs(); }
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares LocString,
// and unique_ptr needs the complete type to delete it.
TrainingGameplayUI::TrainingGameplayUI() = default;
TrainingGameplayUI::~TrainingGameplayUI() = default;
// A copy resolves its own shield text at its set-up.
TrainingGameplayUI::TrainingGameplayUI(const TrainingGameplayUI& other)
    : NiraLocationGameplayUI(other), _tutorialProgressIndicator(other._tutorialProgressIndicator) {}

void TrainingGameplayUI::Setup() {
    NiraLocationGameplayUI::Setup();
    if (!_objectiveShieldText) _objectiveShieldText = std::make_unique<host::LocString>(ShieldTextKey, "hits blocked");
    if (location::UISpendableSelector* selector = _uiSpendableSelector.Get())
        selector->OnSpendablesSet += engine::Bind(this, &TrainingGameplayUI::HighlightWeaponOnce);
}

// The key is deleted as soon as it is read, so one request highlights once. Assigning an empty
// delegate removes every handler on it, this one included.
void TrainingGameplayUI::HighlightWeaponOnce() {
    const std::string id = HudPrefs().GetString(HighlightWeaponKey);
    if (!id.empty()) {
        HudPrefs().DeleteKey(HighlightWeaponKey);
        SpendableSelectorJumpTo(id);
        StartRoutine(ShowTapPromptLater(id));
    }
    if (location::UISpendableSelector* selector = _uiSpendableSelector.Get()) selector->OnSpendablesSet = {};
}

// The id is taken by value because the caller's string is gone before the delay ends.
engine::Routine TrainingGameplayUI::ShowTapPromptLater(std::string spendableId) {
    co_await engine::WaitForSeconds{HighlightDelay};
    ShowTapPromptOnSpendable(spendableId, true);
}

void TrainingGameplayUI::Cleanup() {
    NiraLocationGameplayUI::Cleanup();
    // A request that was not used is dropped, so it cannot highlight a weapon on a later visit.
    HudPrefs().DeleteKey(HighlightWeaponKey);
}

// Shown without the depletion check: a new player owns nothing, and nothing is spent here.
void TrainingGameplayUI::GameStart(Callback callback) { Show(std::move(callback)); }

void TrainingGameplayUI::DoDataUpdate(location::ILocationGameData* data) {
    if (data) SetScore(static_cast<float>(data->GetScore()), static_cast<float>(data->GetTotalScore()));
}

void TrainingGameplayUI::SetScore(float score, float totalScore) {
    // A zero total gives an empty bar instead of a division by zero. A score of 3 out of 5 fills
    // 0.6 of the width, and 7 out of 5 is held at the full width.
    const float fill = totalScore != 0 ? engine::Mathf::Clamp01(score / totalScore) : 0.0f;
    if (engine::Text* label = _textVictoryObjective.Get()) {
        const std::string objective =
            totalScore == 2 && _objectiveShieldText ? _objectiveShieldText->ToString() : ObjectiveText();
        label->SetText(engine::compat::Format(ScoreFormat, score, totalScore, objective));
    }
    if (engine::RectTransform* bar = _fillVictoryObjective.Get())
        bar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, fill * FillVictoryObjectiveFullWidth());
}

void TrainingGameplayUI::ToggleProgressIndicator(bool shown) {
    if (engine::SceneObject* indicator = _tutorialProgressIndicator.Get()) indicator->SetActive(shown);
}

}  // namespace chapters
