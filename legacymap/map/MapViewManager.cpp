#include "legacymap/map/MapViewManager.h"

#include "engine/core/SceneObject.h"

namespace legacymap {

void MapViewManager::ShowMap() {
    _isShowing = true;
    GetSceneObject()->SetActive(true);
    if (OnShowMap) OnShowMap();
}

void MapViewManager::HideMap() {
    _isShowing = false;
}

}  // namespace legacymap
