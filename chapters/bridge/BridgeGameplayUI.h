#pragma once
#include "chapters/bridge/IBridgeGameplayUI.h"
#include "chapters/core/NiraLocationGameplayUI.h"
#include "engine/core/Ref.h"

namespace chapters {

class IHealthBar;

// The Bridge HUD: the chapter HUD with a health bar.
class BridgeGameplayUI : public NiraLocationGameplayUI, public IBridgeGameplayUI {
public:
    // A component that is an `IHealthBar`; none leaves the health unshown.
    engine::Ref<engine::Component> _healthSliderControl;

    IHealthBar* HealthBar() const;

    void Setup() override;
    void Cleanup() override;
    void DoDataUpdate(location::ILocationGameData* data) override;
    void SetHealth(float health, float totalHealth) override;
};

}  // namespace chapters
