#include "engine/core/Log.h"
#include "legacymap/GiftboxPanel.h"
#include "selector/legacy/GameSpawnManager.h"

namespace legacymap {

std::optional<engine::Vector3> GiftboxPanel::GetInventoryButtonPosition() {
    selector::GameSpawnManager* spawner = selector::GameSpawnManager::Instance();
    if (!spawner || !spawner->ActiveGame()) return std::nullopt;
    engine::Debug::LogWarning("GiftboxPanel: the active legacy game has no right bar");
    return std::nullopt;
}

void GiftboxPanel::PunchScaleInventoryButton(float, int) {}

}  // namespace legacymap
