/*
 * Fills and runs one row that offers a pack for coins. Create builds an inactive template, Init
 * puts a pack's data into a row and keeps its id, and a press on the purchase button passes that
 * id to OnPackSelected, so one handler can serve several rows.
 */
#include "meta/ui/InsufficientSpendablesPackItemUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"

namespace meta {

InsufficientSpendablesPackItemUI* InsufficientSpendablesPackItemUI::Create(engine::Transform* parent) {
    engine::SceneObject* root =
        core::PanelLayout::Box(parent, "InsufficientSpendablesPackItem", {0, 0}, {640, 130});
    core::PanelLayout::AddImage(root, {0.2f, 0.2f, 0.3f, 1}, false);
    auto* row = root->AddComponent<InsufficientSpendablesPackItemUI>();
    engine::Transform* t = root->GetTransform();
    engine::SceneObject* image = core::PanelLayout::Box(t, "Image", {-250, 0}, {110, 110});
    row->_image = core::PanelLayout::AddImage(image, engine::Color::White(), false);
    row->_textPackName = core::PanelLayout::Label(t, "TextPackName", "", "", 30, {-40, 20}, {300, 45});
    row->_textCost = core::PanelLayout::Label(t, "TextCost", "", "", 26, {-40, -25}, {300, 40});
    row->_buttonPurchase = core::PanelLayout::AddButton(t, "ButtonPurchase", "", "", {230, 0}, {160, 90});
    // The template itself stays out of sight; a row copied from it has to be activated to be seen.
    root->SetActive(false);
    return row;
}

void InsufficientSpendablesPackItemUI::Setup() {
    core::BaseUI::Setup();
    if (engine::Button* b = _buttonPurchase.Get())
        engine::AddOnce(b->onClick,
                        engine::Bind(this, &InsufficientSpendablesPackItemUI::DoClickPurchaseButton));
}

void InsufficientSpendablesPackItemUI::Cleanup() {
    core::BaseUI::Cleanup();
    if (engine::Button* b = _buttonPurchase.Get()) b->onClick.Clear();
}

void InsufficientSpendablesPackItemUI::Init(const std::string& id, const std::string& /*imageURL*/,
                                            std::shared_ptr<engine::Sprite> icon, const std::string& title,
                                            const std::string& cost) {
    // Made on the first Init and then kept, so filling the row again reuses the same localized
    // word.
    if (!_currencyString) _currencyString = std::make_shared<host::LocString>("CORE_COINS", "coins");
    _id = id;
    if (engine::Text* t = _textPackName.Get()) t->SetText(title);
    // A cost of 120 reads "120 coins" where the localized word is "coins".
    if (engine::Text* t = _textCost.Get()) t->SetText(cost + " " + _currencyString->ToString());
    if (engine::Image* i = _image.Get()) i->SetSprite(std::move(icon));
}

void InsufficientSpendablesPackItemUI::DoClickPurchaseButton() {
    // Without a handler a press does nothing. The id is empty until Init has run.
    if (OnPackSelected) OnPackSelected(_id);
}

}  // namespace meta
