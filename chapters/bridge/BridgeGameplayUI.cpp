/*
 * Feeds the HUD from the location's data: DoDataUpdate reads current and total values, and
 * SetHealth passes the health pair on to the bar, if there is one.
 */
#include "chapters/bridge/BridgeGameplayUI.h"

#include "chapters/core/IHealthBar.h"
#include "chapters/data/ILocationGameData.h"

namespace chapters {

// Cast anew on each call; null for a missing component or one of another type, so callers test it.
IHealthBar* BridgeGameplayUI::HealthBar() const { return dynamic_cast<IHealthBar*>(_healthSliderControl.Get()); }

void BridgeGameplayUI::Setup() {
    NiraLocationGameplayUI::Setup();
    if (IHealthBar* bar = HealthBar()) bar->Setup();
}

void BridgeGameplayUI::Cleanup() { NiraLocationGameplayUI::Cleanup(); }

void BridgeGameplayUI::DoDataUpdate(location::ILocationGameData* data) {
    if (!data) return;
    SetHealth(static_cast<float>(data->GetHealth()), static_cast<float>(data->GetTotalHealth()));
    SetScore(static_cast<float>(data->GetScore()), static_cast<float>(data->GetTotalScore()));
}

void BridgeGameplayUI::SetHealth(float health, float totalHealth) {
    if (IHealthBar* bar = HealthBar()) bar->Set(health, totalHealth);
}

}  // namespace chapters
