#pragma once
#include <memory>
#include <string>

#include "chapters/core/INiraLocationGameUIs.h"
#include "engine/core/Ref.h"
#include "location/core/LocationGameplayUI.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace chapters {

class HealthPotionUI;
class NiraLevelTutorialPanel;

// The chapter HUD every chapter derives its own from. It builds the spendable bar from the
// chapter's definition and the player's stock (highest count first), shows the victory objective,
// hosts the level-up tutorial panel (uses do not count down while it shows) and the health-potion
// panel, and mirrors every count into the game scene's inventory panel.
class NiraLocationGameplayUI : public location::LocationGameplayUI, public INiraLocationGameplayUI {
public:
    static constexpr const char* ScoreFormat = "{0}/{1} {2}";
    static constexpr int GuestCount = 999;

    engine::Ref<HealthPotionUI> _healthPotionUI;
    engine::Ref<NiraLevelTutorialPanel> tutorial_LevelUp;
    engine::Ref<engine::Image> _imageVictoryIcon;
    engine::Ref<engine::RectTransform> _fillVictoryObjective;
    engine::Ref<engine::Text> _textVictoryObjective;

    void Setup() override;
    void Cleanup() override;

    virtual void SetScore(float score, float totalScore);
    virtual void SetVictoryIconSprite(std::shared_ptr<engine::Sprite> sprite);

    void SetupSpendables() override;
    void SetupSpendable(const std::string& spendableId, int count) override;
    void UpdateSpendableUI(const std::string& spendableId) override;
    void SetSpendableCount(const std::string& spendableId, int count) override;

    // --- INiraLocationGameplayUI
    void ShowLevelUpTutorial(const backend::TumbraLevelUpTutorialDef& tutorial) override;
    void HideLevelUpTutorial() override;
    void ShowHealthPotionUI(engine::Delegate<void(bool used)> onDismiss) override;

    void SetupHealthPotionUI();
    void CleanupHealthPotionUI();

    bool IsMonsterTutorial() const { return _isMonsterTutorial; }
    float FillVictoryObjectiveFullWidth() const { return _fillVictoryObjectiveFullWidth; }
    const std::string& ObjectiveText() const { return _objectiveText; }

protected:
    using location::LocationGameplayUI::SetupSpendable;

private:
    void MirrorToInventoryPanel(const std::string& spendableId, int count);

    float _fillVictoryObjectiveFullWidth = 0;
    std::string _objectiveText;
    bool _isMonsterTutorial = false;
};

}  // namespace chapters
