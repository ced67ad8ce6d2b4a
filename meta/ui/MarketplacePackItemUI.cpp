#include "meta/ui/MarketplacePackItemUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"

namespace meta {

MarketplacePackItemUI* MarketplacePackItemUI::Create(engine::Transform* parent,
                                                           const MarketplacePackItemParameters& p) {
    engine::Button* button = core::PanelLayout::AddButton(parent, "Pack_" + p.Id, "", p.Title, {0, 0}, {320, 320});
    auto* card = button->GetSceneObject()->AddComponent<MarketplacePackItemUI>();
    card->_parameters = p;
    card->_button = button;
    button->onClick += engine::Bind(card, &MarketplacePackItemUI::DoClick);
    return card;
}

void MarketplacePackItemUI::DoClick() {
    std::string id = _parameters.Id;
    if (OnClicked) OnClicked(id);
}

void MarketplacePackItemUI::WhenDestroyed() { OnClicked.Clear(); }

}  // namespace meta
