// The gift box reaches the right bar of the active legacy game's display.
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "legacymap/GameUI.h"
#include "legacymap/GiftboxPanel.h"
#include "selector/legacy/GameSpawnManager.h"
#if __has_include("legacymap/RightBarPanel.h")
#include "legacymap/RightBarPanel.h"
#define LEGACYMAP_HAS_RIGHT_BAR 1
#endif

namespace legacymap {

namespace {

engine::SceneObject* ActiveLegacyGame() {
    selector::GameSpawnManager* spawner = selector::GameSpawnManager::Instance();
    return spawner ? spawner->ActiveGame() : nullptr;
}

#ifdef LEGACYMAP_HAS_RIGHT_BAR
RightBarPanel* ActiveRightBar(engine::SceneObject& game) {
    GameUI* display = game.GetComponent<GameUI>();
    RightBarPanel* bar = display ? display->RightBarPanel.Get() : nullptr;
    if (!bar) engine::Debug::LogWarning("GiftboxPanel: the active legacy game has no display with a right bar");
    return bar;
}
#endif

}  // namespace

std::optional<engine::Vector3> GiftboxPanel::GetInventoryButtonPosition() {
    engine::SceneObject* game = ActiveLegacyGame();
    if (!game) return std::nullopt;
#ifdef LEGACYMAP_HAS_RIGHT_BAR
    if (RightBarPanel* bar = ActiveRightBar(*game)) {
        const auto position = bar->GetInventoryButtonPosition();
        return engine::Vector3{position.x, position.y, 0};
    }
#else
    engine::Debug::LogWarning("GiftboxPanel: the active legacy game has no display with a right bar");
#endif
    return std::nullopt;
}

void GiftboxPanel::PunchScaleInventoryButton([[maybe_unused]] float duration, [[maybe_unused]] int repeatCount) {
#ifdef LEGACYMAP_HAS_RIGHT_BAR
    if (engine::SceneObject* game = ActiveLegacyGame())
        if (RightBarPanel* bar = ActiveRightBar(*game)) bar->PunchScaleInventoryButton(duration, repeatCount);
#endif
}

}  // namespace legacymap
