#include "legacymap/map/MapViewManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"

namespace legacymap {

void MapViewManager::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(
        TemplateName, [](engine::SceneObject& root) { root.AddComponent<MapViewManager>(); });
}

void MapViewManager::ShowMap() {
    _isShowing = true;
    GetSceneObject()->SetActive(true);
    if (OnShowMap) OnShowMap();
}

void MapViewManager::HideMap() {
    _isShowing = false;
}

}  // namespace legacymap
