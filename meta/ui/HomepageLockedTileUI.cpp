/*
 * Builds a small tile with a grey border and a title, and fills in the title alone.
 */
#include "meta/ui/HomepageLockedTileUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tutorials/JournalTutorialElement.h"

namespace meta {

HomepageLockedTileUI* HomepageLockedTileUI::CreateTemplate(engine::Transform* parent) {
    engine::SceneObject* object = core::PanelLayout::Box(parent, "HomepageLockedTileUI", {0, 0}, {220, 280});
    auto* tile = object->AddComponent<HomepageLockedTileUI>();
    tile->_frameBorder = core::PanelLayout::AddImage(object, {0.5f, 0.5f, 0.5f, 1});
    tile->_titleText = core::PanelLayout::Label(object->GetTransform(), "Title", "", "", 28, {0, -80}, {200, 40});
    object->AddComponent<tutorials::JournalTutorialElement>();
    object->SetActive(false);
    return tile;
}

// Leaves out the base Render, whose other parts this tile never creates. RenderTitle also stores
// the id and locked flag that a click reports.
void HomepageLockedTileUI::Render(const Parameters& parameters) { RenderTitle(parameters); }

}  // namespace meta
