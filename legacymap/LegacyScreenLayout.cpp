/*
 * Builds a full-screen object that is switched off before its canvas group and fader go on, so
 * that nothing on it runs until the caller activates it.
 */
#include "legacymap/LegacyScreenLayout.h"

#include "core/ui/controls/CanvasFader.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace legacymap {

engine::SceneObject* InactiveFadedScreen(engine::Transform* parent, const std::string& name) {
    engine::SceneObject* object = core::PanelLayout::FullScreen(parent, name);
    object->SetActive(false);
    object->AddComponent<engine::CanvasGroup>();
    object->AddComponent<core::CanvasFader>();
    return object;
}

}  // namespace legacymap
