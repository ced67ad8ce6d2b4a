/*
 * Builds and fills one purchasable row. `Create` makes an inactive template whose component refers
 * to its own child controls; the tokens panel clones it, activates the clone and calls `Set` with
 * a market item. A click then travels from the button through `DoClickPurchasePack` to whoever is
 * bound to `OnPurchased`.
 */
#include "legacymap/InsufficientTokensPackItem.h"

#include "backend/payloads/PayloadMarketItem.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/localization/ScriptLocalization.h"
#include "legacymap/LegacyImagePath.h"

namespace legacymap {

InsufficientTokensPackItem::InsufficientTokensPackItem(const InsufficientTokensPackItem& other) = default;
InsufficientTokensPackItem::~InsufficientTokensPackItem() = default;

InsufficientTokensPackItem* InsufficientTokensPackItem::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Box(parent, "PackItem", {0, 0}, {600, 140});
    engine::Transform* t = root->GetTransform();
    auto* item = root->AddComponent<InsufficientTokensPackItem>();
    item->_image = core::PanelLayout::AddImage(core::PanelLayout::Box(t, "Image", {-220, 0}, {120, 120}),
                                               engine::Color::White(), false);
    item->_textPackName = core::PanelLayout::Label(t, "Name", "", "", 30, {0, 30}, {300, 50});
    item->_textCost = core::PanelLayout::Label(t, "Cost", "", "", 26, {0, -30}, {300, 50});
    item->_buttonPurchase = core::PanelLayout::AddButton(t, "Purchase", "", "buy", {220, 0}, {140, 90});
    root->SetActive(false);
    return item;
}

// Meant to be called once per row: the click handler is added, not replaced, so a second call
// would make one click report twice.
void InsufficientTokensPackItem::Set(const backend::PayloadMarketItem& item) {
    _id = item.Id;
    _itemName = item.Title;
    _cost = item.Cost;
    _description = item.Description;
    _spendables = item.Spendables;
    if (engine::Text* name = _textPackName.Get()) name->SetText(item.Title);
    if (engine::Text* cost = _textCost.Get())
        cost->SetText(std::to_string(item.Cost) + " " + host::ScriptLocalization::CORE_COINS());
    if (engine::Button* button = _buttonPurchase.Get()) {
        // The handler keeps its own copy of the id, so it reports the pack this call was given,
        // whatever `_id` holds later.
        std::string id = _id;
        button->onClick += engine::Bind(this, [this, id] { DoClickPurchasePack(id); });
    }
    LegacyImagePath::LoadInto(_image, item.ImageUrl);
}

// Without a receiver the click has no effect; the panel clears the receiver before it destroys a
// row.
void InsufficientTokensPackItem::DoClickPurchasePack(const std::string& packId) {
    if (OnPurchased) OnPurchased(packId);
}

}  // namespace legacymap
