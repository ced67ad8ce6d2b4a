#include "meta/ui/MarketplaceSingleItemUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"

namespace meta {

MarketplaceSingleItemUI* MarketplaceSingleItemUI::Create(engine::Transform* parent,
                                                         const MarketplaceSingleItemParameters& p) {
    engine::SceneObject* row = core::PanelLayout::Box(parent, "Single_" + p.Id, {0, 0}, {660, 140});
    auto* item = row->AddComponent<MarketplaceSingleItemUI>();
    item->_parameters = p;
    engine::Text* title = core::PanelLayout::Label(row->GetTransform(), "Title", "", "", 34, {-160, 0}, {320, 60});
    title->SetText(p.Title);
    item->_remove = core::PanelLayout::AddButton(row->GetTransform(), "ButtonRemove", "", "-", {120, 0}, {80, 80});
    item->_quantityText = core::PanelLayout::Label(row->GetTransform(), "Quantity", "", "", 34, {200, 0}, {80, 60});
    item->_add = core::PanelLayout::AddButton(row->GetTransform(), "ButtonAdd", "", "+", {280, 0}, {80, 80});
    item->_add.Get()->onClick += engine::Bind(item, &MarketplaceSingleItemUI::Add);
    item->_remove.Get()->onClick += engine::Bind(item, &MarketplaceSingleItemUI::Remove);
    item->WriteQuantity();
    return item;
}

std::string MarketplaceSingleItemUI::SpendableId() const {
    for (const auto& entry : _parameters.Spendable) return entry.first;
    return {};
}

void MarketplaceSingleItemUI::Add() {
    ++_quantity;
    WriteQuantity();
}

void MarketplaceSingleItemUI::Remove() {
    if (_quantity > 0) --_quantity;
    WriteQuantity();
}

void MarketplaceSingleItemUI::ResetQuantity() {
    _quantity = 0;
    WriteQuantity();
}

void MarketplaceSingleItemUI::WriteQuantity() {
    if (engine::Text* t = _quantityText.Get()) t->SetText(std::to_string(_quantity));
}

void MarketplaceSingleItemUI::WhenDestroyed() {
    if (engine::Button* b = _add.Get()) b->onClick.Clear();
    if (engine::Button* b = _remove.Get()) b->onClick.Clear();
}

}  // namespace meta
