#include "meta/ui/MarketplaceSpecialItemUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"

namespace meta {

MarketplaceSpecialItemUI* MarketplaceSpecialItemUI::Create(engine::Transform* parent,
                                                           const MarketplaceSpecialItemParameters& p) {
    engine::Button* button = core::PanelLayout::AddButton(parent, "Special_" + p.Id, "", p.Title, {0, 0}, {660, 220});
    auto* card = button->GetSceneObject()->AddComponent<MarketplaceSpecialItemUI>();
    card->_parameters = p;
    card->_button = button;
    button->onClick += engine::Bind(card, &MarketplaceSpecialItemUI::DoClick);
    return card;
}

void MarketplaceSpecialItemUI::DoClick() {
    std::string id = _parameters.Id;
    if (OnClicked) OnClicked(id);
}

void MarketplaceSpecialItemUI::WhenDestroyed() { OnClicked.Clear(); }

}  // namespace meta
