#include "meta/ui/InsufficientSpendablesPackItemUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"

namespace meta {

InsufficientSpendablesPackItemUI* InsufficientSpendablesPackItemUI::Create(engine::Transform* parent,
                                                                           const Parameters& parameters) {
    engine::Button* button = core::PanelLayout::AddButton(parent, "Pack_" + parameters.Id, "", parameters.Title,
                                                          {0, 0}, {600, 120});
    auto* item = button->GetSceneObject()->AddComponent<InsufficientSpendablesPackItemUI>();
    item->_parameters = parameters;
    item->_button = button;
    button->onClick += engine::Bind(item, &InsufficientSpendablesPackItemUI::DoClick);
    return item;
}

void InsufficientSpendablesPackItemUI::DoClick() {
    std::string id = _parameters.Id;
    if (OnClicked) OnClicked(id);
}

void InsufficientSpendablesPackItemUI::WhenDestroyed() { OnClicked.Clear(); }

}  // namespace meta
