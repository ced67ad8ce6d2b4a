/*
 * Runs the singles cart: it creates a row per item, keeps the counts, shows the total and sends
 * the cart to the market on unlock. _rows and _cart run in parallel, with index i meaning the same
 * item in both, so they must grow and be cleared together. A row's button calls SetCartItemCount,
 * which updates the cart entry and then the total and the unlock button. The click handler is
 * connected in Show and removed in Hide, so it follows the panel's visibility.
 */
#include "meta/ui/MarketplaceSinglePanelUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "meta/ui/MarketplaceOfferView.h"

namespace meta {

MarketplaceSinglePanelUI* MarketplaceSinglePanelUI::Create(engine::Transform* parent) {
    engine::SceneObject* root =
        core::PanelLayout::Panel(parent, "MarketplaceSinglePanel", {0.08f, 0.12f, 0.1f, 1});
    auto* panel = root->AddComponent<MarketplaceSinglePanelUI>();
    engine::Transform* t = root->GetTransform();
    panel->_textTitle = core::PanelLayout::Label(t, "TextTitle", "", "", 44, {0, 520}, {640, 60});
    panel->_rowsContainer = MarketplaceOfferView::LayoutBox(t, "Rows", {0, 60}, {640, 800}, false, 10);
    // The template is a child of the panel and not of the rows container, so it takes no place in
    // the column.
    panel->_rowTemplate = MarketplaceSingleItemUI::Create(t);
    panel->_textTotal = core::PanelLayout::Label(t, "TextTotal", "", "0 coins", 36, {0, -420}, {640, 50});
    panel->_buttonUnlock =
        core::PanelLayout::AddButton(t, "ButtonUnlock", "", "unlock", {0, -520}, {360, 110});
    return panel;
}

void MarketplaceSinglePanelUI::Setup() {
    core::BaseUI::Setup();
    // This hook is empty in this class; the unlock click is connected in Show.
    ButtonUnlockSetup();
}

void MarketplaceSinglePanelUI::Cleanup() {
    core::BaseUI::Cleanup();
    ButtonUnlockCleanup();
    if (_market) OnUnlockSingleItemsButtonPressed.RemoveAll(_market);
    _market = nullptr;
    // Comes last, when the market can no longer receive a cart that is being emptied.
    CleanupSingleItems();
}

void MarketplaceSinglePanelUI::Show() {
    core::BaseUI::Show();
    if (engine::Button* b = _buttonUnlock.Get()) {
        // Calling Show twice without a Hide between still leaves one handler.
        engine::AddOnce(b->onClick, engine::Bind(this, &MarketplaceSinglePanelUI::DoUnlockButtonClicked));
        b->SetInteractable(false);
    }
    if (engine::Text* t = _textTotal.Get()) t->SetText("0 coins");
    for (auto& ref : _rows)
        if (MarketplaceSingleItemUI* row = ref.Get()) row->Show();
}

void MarketplaceSinglePanelUI::Hide() {
    if (!IsAlive()) return;
    core::BaseUI::Hide();
    if (engine::Button* b = _buttonUnlock.Get()) b->onClick.Clear();
    // Each row's Hide reports a count of 0 back through SetCartItemCount, so the cart and total
    // are reset along the way while the entries themselves remain.
    for (auto& ref : _rows)
        if (MarketplaceSingleItemUI* row = ref.Get()) row->Hide();
}

void MarketplaceSinglePanelUI::SetMarketData(IMarketplaceUI* market) {
    // Dropping the former link first keeps one purchase call per click when a market is set again.
    if (_market) OnUnlockSingleItemsButtonPressed.RemoveAll(_market);
    _market = market;
    if (market)
        OnUnlockSingleItemsButtonPressed += engine::Bind(
            market, [market](const Cart& cart) { market->DoSingleItemsPurchaseButtonClicked(cart); });
}

void MarketplaceSinglePanelUI::AddDataSingleItem(
    const MarketplaceSingleItemUI::MarketplaceSingleItemParameters& parameters) {
    MarketplaceSingleItemUI* templ = _rowTemplate.Get();
    engine::Transform* container = _rowsContainer.Get();
    // Every early return comes before the two lists are touched, so they stay the same length.
    if (!templ || !container) return;
    MarketplaceSingleItemUI* row = engine::Instantiate(*templ, container, false);
    if (!row) return;
    // Named after the single, so each row has a path of its own.
    row->GetSceneObject()->SetName(templ->GetSceneObject()->Name() + "_" + parameters.Id);
    // A row shows with the cart; one added to an open cart shows at once.
    row->GetSceneObject()->SetActive(IsVisible());
    row->Setup();
    // SetData reports no count, so the row need not be in _rows yet.
    row->SetData(parameters, this);
    // The row and its cart entry are appended as a pair, which gives them the same index.
    _rows.emplace_back(row);
    _cart.emplace_back(parameters, 0);
}

// The row is found by its address, not by its Id, so two rows with equal Ids keep separate counts.
// An unknown row changes no entry.
void MarketplaceSinglePanelUI::SetCartItemCount(const MarketplaceSingleItemUI& row, int count) {
    for (size_t i = 0; i < _rows.size() && i < _cart.size(); ++i)
        if (_rows[i].Get() == &row) _cart[i].second = count;
    UpdateTotalCost();
}

void MarketplaceSinglePanelUI::UpdateTotalCost() {
    int total = 0;
    // Two units at 50 and three at 20 give 100 + 60, so the text reads "160 coins" and the button
    // is enabled. Items that cost 0 cannot enable it on their own.
    for (const auto& [record, count] : _cart) total += count * record.Cost;
    if (engine::Text* t = _textTotal.Get()) t->SetText(std::to_string(total) + " coins");
    if (engine::Button* b = _buttonUnlock.Get()) b->SetInteractable(total > 0);
}

void MarketplaceSinglePanelUI::CleanupSingleItems() {
    // Rows whose object is already gone are skipped, but their entries are cleared with the rest.
    for (auto it = _rows.rbegin(); it != _rows.rend(); ++it)
        if (MarketplaceSingleItemUI* row = it->Get()) engine::Destroy(row->GetSceneObject());
    _rows.clear();
    _cart.clear();
}

void MarketplaceSinglePanelUI::DoUnlockButtonClicked() {
    // A copy: a handler may refill the cart.
    Cart cart = _cart;
    if (OnUnlockSingleItemsButtonPressed) OnUnlockSingleItemsButtonPressed(cart);
}

// Leaves out rows that no longer exist, so an index here need not match one in the cart.
std::vector<MarketplaceSingleItemUI*> MarketplaceSinglePanelUI::Rows() const {
    std::vector<MarketplaceSingleItemUI*> out;
    for (const auto& ref : _rows)
        if (MarketplaceSingleItemUI* row = ref.Get()) out.push_back(row);
    return out;
}

}  // namespace meta
