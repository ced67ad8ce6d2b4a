// The gift box reaches the right bar of the active legacy game's display.
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "legacymap/GameUI.h"
#include "legacymap/GiftboxPanel.h"
#include "legacymap/RightBarPanel.h"
#include "selector/legacy/GameSpawnManager.h"

namespace legacymap {

namespace {

// Null both without a spawn manager and without a running game; callers treat the two alike and
// stay silent.
engine::SceneObject* ActiveLegacyGame() {
    selector::GameSpawnManager* spawner = selector::GameSpawnManager::Instance();
    return spawner ? spawner->ActiveGame() : nullptr;
}

// One warning covers a missing display as well as a display without a bar.
RightBarPanel* ActiveRightBar(engine::SceneObject& game) {
    GameUI* display = game.GetComponent<GameUI>();
    RightBarPanel* bar = display ? display->RightBarPanel.Get() : nullptr;
    if (!bar) engine::Debug::LogWarning("GiftboxPanel: the active legacy game has no display with a right bar");
    return bar;
}

}  // namespace

// An empty result makes `FlyToken` end before it shows its token.
std::optional<engine::Vector3> GiftboxPanel::GetInventoryButtonPosition() {
    engine::SceneObject* game = ActiveLegacyGame();
    if (!game) return std::nullopt;
    if (RightBarPanel* bar = ActiveRightBar(*game)) {
        const auto position = bar->GetInventoryButtonPosition();
        // Depth is dropped, since the flight works in x and y.
        return engine::Vector3{position.x, position.y, 0};
    }
    return std::nullopt;
}

// Looks the game up afresh, because it may have changed or ended during the flight; then the punch
// goes elsewhere or is skipped.
void GiftboxPanel::PunchScaleInventoryButton(float duration, int repeatCount) {
    if (engine::SceneObject* game = ActiveLegacyGame())
        if (RightBarPanel* bar = ActiveRightBar(*game)) bar->PunchScaleInventoryButton(duration, repeatCount);
}

}  // namespace legacymap
