/*
 * Declares the state and rules of the herb search, which is won at three landed herbs and lost
 * when time runs out first. Overrides of the base gameplay's steps prepare and finish the play,
 * while the public handlers receive events from the herbs and the HUD and update what CheckWin and
 * CheckLose read. Take-offs and landings have separate counters because a herb spends time in the
 * air between them.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "chapters/core/NiraLocationGameplay.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
}

namespace chapters {

class ForestFX;
class ForestGameplayUI;

// The Forest's play: three herbs hidden among candidate places, revealed by the Lens and tapped
// into the cauldron within 60 s; no heroine and no enemies.
class ForestGameplay : public NiraLocationGameplay {
public:
    // Also the least number of candidate places, and the divisor that spreads the herbs over them.
    static constexpr int HERBS_TO_COLLECT = 3;
    static constexpr float LENS_ACTIVATION_DURATION = 15.0f;
    static constexpr const char* ForestAccomplishmentId = "68d7edfe-b2f1-4ce3-a107-06e9b5a79708";
    static constexpr float HintInterval = 0.1f;
    static constexpr float HerbHintDelay = 5.0f;
    static constexpr float MonkeyKingLensLineDelay = 3.0f;
    static constexpr float LineSeconds = 5.0f;

    // Indexed by take-off order; a missing or null entry is logged and the flight goes on without
    // sound.
    std::vector<std::shared_ptr<engine::AudioClip>> clip_Herbs;
    // Runs ahead of _herbsCollected while a herb is in the air.
    int timesHerbsFlewToCauldron = 0;
    std::string Template_Herb;
    // The member shares its class's name, so the type is written with chapters:: here.
    engine::Ref<chapters::ForestFX> ForestFX;

    bool Solved() const { return _solved; }
    int HerbsCollected() const { return _herbsCollected; }
    bool CountdownHasElapsed() const { return _countdownHasElapsed; }
    float TotalSolveDuration() const;
    ForestGameplayUI* ForestUI() const;

    bool CanShowNewLevelTutorials() const override { return false; }
    std::string AccomplishmentId() const override { return ForestAccomplishmentId; }

    void Setup() override;
    void Cleanup() override;
    void SetupLens() override;
    engine::Task<void> ShowSpendablesTutorial() override;
    void TutorialOver(Callback callback) override;
    bool CheckWin() override;
    bool CheckLose() override;
    void Win() override;
    void Lose() override;

    void HerbFlyingToCauldron(engine::Transform* herb);
    void HerbEnteredCauldron();
    void CountdownElapsed();
    void ExecuteSpendableAbilityDo(const std::string& spendableAbilityType);

protected:
    void DataSetup() override;
    void UISetup() override;
    void InteractablesSetup() override;

private:
    void SetupHerbs();
    int LensUses() const;
    engine::Routine LensHint();

    bool _solved = false;
    int _herbsCollected = 0;
    bool _countdownHasElapsed = false;
    std::vector<engine::Ref<engine::Transform>> _herbs;
};

}  // namespace chapters
