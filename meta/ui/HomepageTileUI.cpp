#include "meta/ui/HomepageTileUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"

namespace meta {

HomepageTileUI* HomepageTileUI::Create(engine::Transform* parent, const Parameters& parameters) {
    engine::Button* button = core::PanelLayout::AddButton(parent, "Tile_" + parameters.Id, "", "", {0, 0}, {220, 280});
    auto* tile = button->GetSceneObject()->AddComponent<HomepageTileUI>();
    tile->_button = button;
    tile->_title = button->GetComponentInChildren<engine::Text>(true);
    tile->_image = core::PanelLayout::AddImage(
        core::PanelLayout::Box(button->GetTransform(), "Image", {0, 30}, {180, 180}), engine::Color::White(), false);
    tile->_count = core::PanelLayout::Label(button->GetTransform(), "Count", "", "", 28, {0, -110}, {200, 40});
    button->onClick += engine::Bind(tile, &HomepageTileUI::DoClick);
    tile->Render(parameters);
    return tile;
}

void HomepageTileUI::Render(const Parameters& parameters) {
    _parameters = parameters;
    if (engine::Text* t = _title.Get()) t->SetText(parameters.Title);
    if (engine::Image* i = _image.Get()) i->SetSprite(parameters.Image);
    if (engine::Text* t = _count.Get()) t->SetText(parameters.Locked ? std::string() : std::to_string(parameters.CollectedCount));
}

void HomepageTileUI::DoClick() {
    std::string id = _parameters.Id;
    if (OnSelected) OnSelected(id, _parameters.Locked);
    if (_parameters.Locked) return;
    if (OnClicked) OnClicked(id);
}

void HomepageTileUI::WhenDestroyed() {
    OnClicked.Clear();
    OnSelected.Clear();
}

}  // namespace meta
