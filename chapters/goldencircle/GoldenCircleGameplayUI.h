#pragma once
#include "chapters/core/NiraLocationGameplayUI.h"
#include "chapters/goldencircle/IGoldenCircleGameplayUI.h"
#include "engine/core/Ref.h"

namespace chapters {

class IHealthBar;

// The GoldenCircle HUD: the chapter HUD with the heroine's health bar; every data change shows
// health first, then the score.
class GoldenCircleGameplayUI : public NiraLocationGameplayUI, public IGoldenCircleGameplayUI {
public:
    // A component that is an `IHealthBar`.
    engine::Ref<engine::Component> _healthSliderControl;

    IHealthBar* HealthBar() const;

    void Setup() override;
    void Cleanup() override;
    void DoDataUpdate(location::ILocationGameData* data) override;
    void SetScore(float score, float totalScore) override { NiraLocationGameplayUI::SetScore(score, totalScore); }
    void SetHealth(float health, float totalHealth) override;
};

}  // namespace chapters
