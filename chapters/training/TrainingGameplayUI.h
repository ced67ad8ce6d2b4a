#pragma once
#include <memory>
#include <string>

#include "chapters/core/NiraLocationGameplayUI.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
namespace host {
class LocString;
}

namespace chapters {

// What the Training gameplay asks of its HUD beyond the chapter HUD's.
class ITrainingGameplayUI {
public:
    virtual ~ITrainingGameplayUI() = default;
    virtual void ToggleProgressIndicator(bool shown) = 0;
};

// The Training HUD: its uses cost nothing, so counts never fall and it never reports the bar
// depleted; the objective shows the tutorial's progress (hits, then blocks). It highlights the
// weapon the chapter game asked for once the bar is set.
class TrainingGameplayUI : public NiraLocationGameplayUI, public ITrainingGameplayUI {
public:
    static constexpr const char* HighlightWeaponKey = "Training_HighlightWeapon";
    static constexpr const char* ShieldTextKey = "NIRA_PROGRESS_TRAINING_SHIELD";
    static constexpr float HighlightDelay = 0.5f;

    engine::Ref<engine::SceneObject> _tutorialProgressIndicator;
    std::unique_ptr<host::LocString> _objectiveShieldText;

    TrainingGameplayUI();
    TrainingGameplayUI(const TrainingGameplayUI& other);
    ~TrainingGameplayUI() override;

    void Setup() override;
    void Cleanup() override;
    void GameStart(Callback callback) override;
    void UpdateSpendableUI(const std::string&) override {}
    bool HaveEnoughSpendables(const std::string&) const override { return true; }
    void DoDataUpdate(location::ILocationGameData* data) override;
    void SetScore(float score, float totalScore) override;
    void ToggleProgressIndicator(bool shown) override;

private:
    void HighlightWeaponOnce();
    engine::Routine ShowTapPromptLater(std::string spendableId);
};

}  // namespace chapters
