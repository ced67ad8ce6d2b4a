/*
 * Drives one row of the singles cart, where plus and minus buttons change a count. Both buttons
 * and Hide go through SetCount, which stores the number, shows it and reports it to the panel
 * given in SetData. The panel, not the row, works out costs.
 */
#include "meta/ui/MarketplaceSingleItemUI.h"

#include <algorithm>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "meta/ui/MarketplaceSinglePanelUI.h"

namespace meta {

MarketplaceSingleItemUI* MarketplaceSingleItemUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Box(parent, "MarketplaceSingleItem", {0, 0}, {640, 130});
    core::PanelLayout::AddImage(root, {0.2f, 0.2f, 0.3f, 1}, false);
    auto* row = root->AddComponent<MarketplaceSingleItemUI>();
    engine::Transform* t = root->GetTransform();
    engine::SceneObject* image = core::PanelLayout::Box(t, "Image", {-250, 0}, {110, 110});
    row->_image = core::PanelLayout::AddImage(image, engine::Color::White(), false);
    row->_textName = core::PanelLayout::Label(t, "TextName", "", "", 30, {-60, 0}, {260, 50});
    row->_buttonSubtract = core::PanelLayout::AddButton(t, "ButtonSubtract", "", "-", {120, 0}, {80, 80});
    // The label starts at "0" to match the initial _currentCount, since SetData does not write it.
    row->_textCount = core::PanelLayout::Label(t, "TextCount", "", "0", 32, {195, 0}, {70, 50});
    row->_buttonAdd = core::PanelLayout::AddButton(t, "ButtonAdd", "", "+", {270, 0}, {80, 80});
    root->SetActive(false);
    return row;
}

void MarketplaceSingleItemUI::Setup() {
    core::BaseUI::Setup();
    if (engine::Button* b = _buttonAdd.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &MarketplaceSingleItemUI::DoButtonAddPressed));
    if (engine::Button* b = _buttonSubtract.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &MarketplaceSingleItemUI::DoButtonSubtractPressed));
}

void MarketplaceSingleItemUI::Cleanup() {
    core::BaseUI::Cleanup();
    if (engine::Button* b = _buttonAdd.Get()) b->onClick.Clear();
    if (engine::Button* b = _buttonSubtract.Get()) b->onClick.Clear();
}

// Resetting through SetCount also tells the panel, so a hidden row no longer adds to the total. An
// object that is no longer alive is left untouched.
void MarketplaceSingleItemUI::Hide() {
    if (!IsAlive()) return;
    core::BaseUI::Hide();
    SetCount(0);
}

void MarketplaceSingleItemUI::SetData(const MarketplaceSingleItemParameters& parameters,
                                      MarketplaceSinglePanelUI* panel) {
    _parameters = parameters;
    // Until a panel is set here, count changes stay within the row.
    _panel = panel;
    if (engine::Image* i = _image.Get()) i->SetSprite(parameters.Icon);
    if (engine::Text* t = _textName.Get()) t->SetText(parameters.Title);
}

void MarketplaceSingleItemUI::DoButtonAddPressed() {
    // The row sets no upper limit.
    SetCount(_currentCount + 1);
}

void MarketplaceSingleItemUI::DoButtonSubtractPressed() {
    // At 0 the result would be -1, which max turns back into 0; the unchanged count is still
    // reported.
    SetCount(std::max(0, _currentCount - 1));
}

// The row's own count and text are updated before the report, so the panel's code sees the new
// value if it asks the row.
void MarketplaceSingleItemUI::SetCount(int count) {
    _currentCount = count;
    if (engine::Text* t = _textCount.Get()) t->SetText(std::to_string(count));
    if (_panel) _panel->SetCartItemCount(*this, count);
}

}  // namespace meta
