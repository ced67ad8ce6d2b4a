/*
 * Builds and runs the market's three detail views: a special offer with its countdown, a pack, and
 * the singles cart. A view is built by its Create and wired in WhenCreated; Set or Add then fills
 * it from a card or a payload record. Unlock passes the chosen item or cart to a purchase handler
 * held in the engine's registry, together with a completion bound to the same panel. The
 * completion ends in ReportPurchase, which either asks the enclosing market to close or signals
 * the host. The cart keeps its rows, units and total in step, all keyed by spendable id.
 */
#include "legacymap/market/MarketDetailPanels.h"

#include "backend/payloads/PayloadMarketItem.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "host/localization/LocString.h"
#include "host/localization/ScriptLocalization.h"
#include "legacymap/LegacyPanelLayout.h"
#include "legacymap/LegacyServices.h"
#include "legacymap/market/MarketCards.h"
#include "legacymap/market/MarketPanel.h"

namespace legacymap {

using engine::compat::DateTime;
using engine::compat::TimeSpan;

namespace {

// The outside hooks that carry out a purchase, one for each detail panel. An empty one makes its
// panel's Unlock click return without effect.
struct MarketPurchaseHandlers {
    MarketSpecialInfoPanel::PurchaseHandler special;
    MarketPackInfoPanel::PurchaseHandler pack;
    MarketSinglePanel::PurchaseHandler singles;
};

// Looks the record up in the current engine's registry on each call. The OnPurchase functions
// return references into it, so assigning through one of them replaces the handler for later
// clicks on that kind of panel.
MarketPurchaseHandlers& Handlers() { return engine::Engine::Current().GetRegistry().Get<MarketPurchaseHandlers>(); }

// Writes the caption through the first Text found below the button. A missing button or caption is
// skipped, so a partly built panel can still be set up.
void LabelButton(const engine::Ref<engine::Button>& button, const std::string& text) {
    engine::Button* b = button.Get();
    engine::Text* caption = b ? b->GetSceneObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (caption) caption->SetText(text);
}

// Success closes the market through the display; failure opens the host's key shop.
void ReportPurchase(const engine::Component& panel, bool isSuccess) {
    // A failed purchase leaves the market open with its current view and cards, so the user can
    // try again after the host has been signalled.
    if (!isSuccess) {
        LegacyServices::SendHostUI("2");
        return;
    }
    // RequestHide also clears the market, which destroys the cards and empties the singles cart.
    // Code that reports success should not expect either to hold its content afterwards.
    if (MarketPanel* market = FindMarketPanel(panel)) market->RequestHide();
}

// A detail panel's object: a full-screen view with its fader and backdrop.
engine::SceneObject* DetailObject(engine::Transform* parent, const std::string& name) {
    // The fader made here matters beyond looks: MarketPanel keeps a reference to it for each
    // detail view and finds the panel component again through the fader's object.
    engine::SceneObject* root = FadedFullScreenObject(parent, name, false);
    core::PanelLayout::AddImage(root, {0.08f, 0.08f, 0.12f, 0.97f});
    return root;
}

// Hands the label back through `label` and the badge as the result, because SetDiscount needs
// both. The badge starts hidden and stays so until a discount text that is not empty arrives.
engine::SceneObject* Badge(engine::Transform* parent, engine::Vector2 position, engine::Ref<engine::Text>& label) {
    engine::SceneObject* badge = core::PanelLayout::Box(parent, "Discount", position, {200, 50});
    core::PanelLayout::AddImage(badge, {0.9f, 0.2f, 0.3f, 1}, false);
    label = core::PanelLayout::Label(badge->GetTransform(), "Text", "", "", 24, {0, 0}, {200, 50});
    badge->SetActive(false);
    return badge;
}

}  // namespace

// --- special detail ----------------------------------------------------------------------------------

MarketSpecialInfoPanel::PurchaseHandler& MarketSpecialInfoPanel::OnPurchase() { return Handlers().special; }

MarketSpecialInfoPanel::MarketSpecialInfoPanel() = default;
MarketSpecialInfoPanel::MarketSpecialInfoPanel(const MarketSpecialInfoPanel& other) = default;
MarketSpecialInfoPanel::~MarketSpecialInfoPanel() = default;

MarketSpecialInfoPanel* MarketSpecialInfoPanel::Create(engine::Transform* parent) {
    engine::SceneObject* root = DetailObject(parent, "SpecialInfoPanel");
    // The object is kept inactive while the component is added and its references are assigned,
    // because WhenCreated reads them to bind Unlock and write captions. The earlier active state
    // is put back at the end.
    const bool wasActive = root->ActiveSelf();
    root->SetActive(false);
    engine::Transform* t = root->GetTransform();
    auto* panel = root->AddComponent<MarketSpecialInfoPanel>();
    panel->_text_Title = core::PanelLayout::Label(t, "Title", "", "", 44, {0, 560}, {560, 70});
    panel->_textCost = core::PanelLayout::Label(t, "Cost", "", "", 34, {0, 495}, {680, 56});
    panel->_goDiscount = Badge(t, {220, 435}, panel->_textDiscount);
    engine::SceneObject* tiles = core::PanelLayout::Box(t, "Spendables", {0, 240}, {700, 240});
    tiles->AddComponent<engine::HorizontalLayoutGroup>();
    panel->_rectSpendables = tiles->GetTransform();
    engine::Image* tile = core::PanelLayout::AddImage(core::PanelLayout::Box(t, "SpendableTemplate", {0, 0}, {220, 220}),
                                                      engine::Color::White(), false);
    // The template itself stays hidden; Set switches on each copy it makes.
    tile->GetSceneObject()->SetActive(false);
    panel->_templateSpendable = tile;
    panel->_textDescription = core::PanelLayout::Label(t, "Description", "", "", 28, {0, 30}, {680, 120});
    panel->_textDealEnds = core::PanelLayout::Label(t, "DealEnds", "", "", 26, {0, -80}, {680, 44});
    panel->_textCountdown = core::PanelLayout::Label(t, "Countdown", "", "", 32, {0, -130}, {680, 56});
    panel->_buttonUnlock = core::PanelLayout::AddButton(t, "ButtonUnlock", "", "", {0, -520}, {360, 100});
    root->SetActive(wasActive);
    return panel;
}

// Needs the references that Create assigns. The description text is made here too, and Set leaves
// the description label alone while it does not exist.
void MarketSpecialInfoPanel::WhenCreated() {
    _locDescription = std::make_shared<host::LocString>("MARKETPLACE_SPECIAL_PACK_DESCRIPTION",
                                                        "check back for a new special deal each day");
    if (engine::SceneObject* badge = _goDiscount.Get()) badge->SetActive(false);
    if (engine::Button* unlock = _buttonUnlock.Get())
        unlock->onClick += engine::Bind(this, &MarketSpecialInfoPanel::DoClickPurchase);
    LabelButton(_buttonUnlock, host::ScriptLocalization::CORE_UNLOCK());
    SetLabel(_textDealEnds, host::ScriptLocalization::CORE_DEAL_ENDS());
}

// Removes only what the previous offer added: the tile copies, the reference to its card and the
// badge. The tile objects are destroyed before the list is emptied, since the list is the only
// record of them here.
void MarketSpecialInfoPanel::Clear() {
    for (const auto& ref : _imageObjects)
        if (engine::Image* tile = ref.Get()) engine::Destroy(tile->GetSceneObject());
    _imageObjects.clear();
    _activeMarketSpecialItem = nullptr;
    if (engine::SceneObject* badge = _goDiscount.Get()) badge->SetActive(false);
}

// Shows the offer of `item` in place of the previous one. The data is read from the live card, not
// from the payload, so the card must already have been filled. The panel keeps a reference to the
// card for the countdown and the purchase.
void MarketSpecialInfoPanel::Set(MarketSpecialItem* item) {
    Clear();
    if (!item) return;
    _activeMarketSpecialItem = item;
    SetLabel(_text_Title, item->Title());
    SetLabel(_textCost, MarketDealTime::PriceText(item->Cost(), item->CostUnit()));
    // The description is the shared daily-deal text, the same for each special; the card's own
    // description is not used here.
    if (_locDescription) SetLabel(_textDescription, _locDescription->ToString());
    // Reads the expiration date through _activeMarketSpecialItem, so that reference has to be set
    // first.
    StartTimer();
    engine::Image* tileTemplate = _templateSpendable.Get();
    engine::Transform* tiles = _rectSpendables.Get();
    if (!tileTemplate || !tiles) {
        if (!item->ImageObjects().empty())
            engine::Debug::LogError("MarketSpecialInfoPanel: no picture tile template or container; pictures not shown");
    } else {
        for (const auto& source : item->ImageObjects()) {
            engine::Image* tile = engine::Instantiate(*tileTemplate, tiles, false);
            if (!tile) continue;
            tile->GetSceneObject()->SetActive(true);
            // Takes the picture the card already shows. If the card's image is gone, the tile is
            // still added and keeps the template's sprite.
            if (engine::Image* shown = source.Get()) tile->SetSprite(shown->GetSprite());
            // The template is laid out at 220 by 220; each copy gets a size delta of 300 by 300
            // from _spendableSize.
            if (auto* rect = dynamic_cast<engine::RectTransform*>(tile->GetTransform()))
                rect->SetSizeDelta({_spendableSize, _spendableSize});
            _imageObjects.emplace_back(tile);
        }
    }
    SetDiscount(item->DiscountText());
}

void MarketSpecialInfoPanel::SetDiscount(const std::string& text) {
    MarketDealTime::SetDiscount(_textDiscount, _goDiscount, text);
}

// Stops a running countdown first, so that two routines never write the same label. Without an
// active card it amounts to StopTimer.
void MarketSpecialInfoPanel::StartTimer() {
    StopTimer();
    MarketSpecialItem* item = _activeMarketSpecialItem.Get();
    if (!item) return;
    // Set before the routine starts, because the loop in UpdateTimer tests this flag before its
    // first pass.
    _isTimerActive = true;
    _crUpdateTimer = StartRoutine(UpdateTimer(MarketDealTime::DealEndUtc(item->ExpirationDate())));
}

// Ends the countdown by both means: the routine is stopped by its handle, and the cleared flag
// ends the loop should it be resumed. Calling it with no countdown running is harmless.
void MarketSpecialInfoPanel::StopTimer() {
    if (_crUpdateTimer) StopRoutine(_crUpdateTimer);
    _crUpdateTimer = {};
    _isTimerActive = false;
}

// Works out the time left from the clock on each pass instead of counting down, so a late wake-up
// does not add up to an error. It waits in real time.
engine::Routine MarketSpecialInfoPanel::UpdateTimer(DateTime dealEndUtc) {
    while (_isTimerActive) {
        const TimeSpan left = dealEndUtc - MarketDealTime::UtcNow();
        // Exactly zero left still shows "00:00:00" and waits another second; only a time past the
        // end finishes the countdown.
        if (left < TimeSpan{}) {
            // The card's own countdown refreshes the market and shows the message.
            _isTimerActive = false;
            // The routine is ending by itself, so its handle is dropped and a later StopTimer has
            // nothing to stop.
            _crUpdateTimer = {};
            SetLabel(_textCountdown, "");
            co_return;
        }
        // Whole days do not appear: with 26 hours left the label reads "02:00:00".
        SetLabel(_textCountdown, MarketDealTime::TimeOfDay(left));
        co_await engine::WaitForSecondsRealtime{1};
    }
}

void MarketSpecialInfoPanel::DoClickPurchase() {
    // Works on a copy of the delegate, so the call is unaffected if the registered handler is
    // replaced while it runs. The card passed on may be null if it was cleared or destroyed.
    PurchaseHandler handler = OnPurchase();
    if (!handler) return;
    handler(_activeMarketSpecialItem.Get(), engine::Bind(this, &MarketSpecialInfoPanel::DoProcessPurchase));
}

void MarketSpecialInfoPanel::DoProcessPurchase(bool isSuccess) { ReportPurchase(*this, isSuccess); }

// --- pack detail -------------------------------------------------------------------------------------

MarketPackInfoPanel::PurchaseHandler& MarketPackInfoPanel::OnPurchase() { return Handlers().pack; }

MarketPackInfoPanel* MarketPackInfoPanel::Create(engine::Transform* parent) {
    engine::SceneObject* root = DetailObject(parent, "PackInfoPanel");
    // As with the special panel, WhenCreated needs the references below, so the object stays
    // inactive until they are assigned.
    const bool wasActive = root->ActiveSelf();
    root->SetActive(false);
    engine::Transform* t = root->GetTransform();
    auto* panel = root->AddComponent<MarketPackInfoPanel>();
    panel->text_packName = core::PanelLayout::Label(t, "Name", "", "", 44, {0, 560}, {560, 70});
    panel->text_price = core::PanelLayout::Label(t, "Price", "", "", 34, {0, 495}, {680, 56});
    panel->_goDiscount = Badge(t, {220, 435}, panel->_textDiscount);
    panel->image = core::PanelLayout::AddImage(core::PanelLayout::Box(t, "Image", {0, 220}, {340, 340}),
                                               engine::Color::White(), false);
    panel->text_description = core::PanelLayout::Label(t, "Description", "", "", 28, {0, -90}, {680, 160});
    panel->_buttonUnlock = core::PanelLayout::AddButton(t, "ButtonUnlock", "", "", {0, -520}, {360, 100});
    root->SetActive(wasActive);
    return panel;
}

void MarketPackInfoPanel::WhenCreated() {
    if (engine::SceneObject* badge = _goDiscount.Get()) badge->SetActive(false);
    if (engine::Button* unlock = _buttonUnlock.Get())
        unlock->onClick += engine::Bind(this, &MarketPackInfoPanel::DoClickPurchase);
    LabelButton(_buttonUnlock, host::ScriptLocalization::CORE_UNLOCK());
}

void MarketPackInfoPanel::Clear() { _activeMarketPackItem = nullptr; }

// Copies the card's values into the labels and picture, then remembers the card for the purchase.
// The badge is hidden first and comes back only if the new pack has a discount text.
void MarketPackInfoPanel::Set(MarketPackItem* item) {
    if (engine::SceneObject* badge = _goDiscount.Get()) badge->SetActive(false);
    if (!item) return;
    SetDiscount(item->DiscountText());
    SetLabel(text_packName, item->ItemName());
    SetLabel(text_price, MarketDealTime::PriceText(item->Cost(), item->CostUnit()));
    SetLabel(text_description, item->Description());
    if (engine::Image* picture = image.Get()) picture->SetSprite(item->Sprite());
    _activeMarketPackItem = item;
}

void MarketPackInfoPanel::SetDiscount(const std::string& text) {
    MarketDealTime::SetDiscount(_textDiscount, _goDiscount, text);
}

void MarketPackInfoPanel::DoClickPurchase() {
    PurchaseHandler handler = OnPurchase();
    if (!handler) return;
    handler(_activeMarketPackItem.Get(), engine::Bind(this, &MarketPackInfoPanel::DoProcessPurchase));
}

void MarketPackInfoPanel::DoProcessPurchase(bool isSuccess) { ReportPurchase(*this, isSuccess); }

// --- singles cart ------------------------------------------------------------------------------------

MarketSinglePanel::PurchaseHandler& MarketSinglePanel::OnPurchase() { return Handlers().singles; }

MarketSinglePanel* MarketSinglePanel::Create(engine::Transform* parent) {
    engine::SceneObject* root = DetailObject(parent, "SingleMarketPanel");
    // Kept inactive until the Unlock button and title that WhenCreated uses are in place.
    const bool wasActive = root->ActiveSelf();
    root->SetActive(false);
    engine::Transform* t = root->GetTransform();
    auto* panel = root->AddComponent<MarketSinglePanel>();
    panel->_textTitle = core::PanelLayout::Label(t, "Title", "", "", 44, {0, 560}, {560, 70});
    engine::SceneObject* rows = core::PanelLayout::Box(t, "Content", {0, 140}, {700, 620});
    rows->AddComponent<engine::VerticalLayoutGroup>();
    panel->_rectContent = rows->GetTransform();
    // The row template sits beside the list, not in it, so it takes no place in the vertical
    // layout. Add puts the copies into the list.
    panel->_templateSingleItem = MarketSingleItem::Create(t);
    panel->_textTotalCost = core::PanelLayout::Label(t, "TotalCost", "", "", 34, {0, -390}, {680, 56});
    panel->_buttonUnlock = core::PanelLayout::AddButton(t, "ButtonUnlock", "", "", {0, -520}, {360, 100});
    root->SetActive(wasActive);
    return panel;
}

// Starts with an empty cart, so Unlock takes no input until DoAdd counts the first unit.
void MarketSinglePanel::WhenCreated() {
    _itemsAdded.Clear();
    _totalSpendablesToPurchase.Clear();
    if (engine::Button* unlock = _buttonUnlock.Get()) {
        unlock->onClick += engine::Bind(this, &MarketSinglePanel::DoClickPurchase);
        unlock->SetInteractable(false);
    }
    LabelButton(_buttonUnlock, host::ScriptLocalization::CORE_UNLOCK());
    SetLabel(_textTitle, host::ScriptLocalization::PLUMORA_MARKET_SINGLE());
}

void MarketSinglePanel::Add(const backend::PayloadMarketItem& item) {
    if (item.Spendables.Empty()) {
        engine::Debug::LogWarning("MarketSinglePanel: the single \"" + item.Title + "\" has no spendables; skipped");
        return;
    }
    // The first spendable id identifies the row and the cart entry. A single holding spendables
    // "a" and "b" is keyed "a", and a later single that also begins with "a" is turned away below.
    const std::string key = item.Spendables.begin()->first;
    if (_itemsAdded.Contains(key)) {
        engine::Debug::LogWarning("MarketSinglePanel: a row of the spendable " + key + " exists; \"" + item.Title +
                                  "\" skipped");
        return;
    }
    MarketSingleItem* rowTemplate = _templateSingleItem.Get();
    engine::Transform* rows = _rectContent.Get();
    if (!rowTemplate || !rows) {
        engine::Debug::LogError("MarketSinglePanel: no row template or container; the single is not shown");
        return;
    }
    MarketSingleItem* row = engine::Instantiate(*rowTemplate, rows, false);
    if (!row) return;
    row->GetSceneObject()->SetActive(true);
    row->Set(item);
    // The buttons capture their own copy of the key, since `key` and the payload record are gone
    // by the time of a click.
    if (engine::Button* add = row->ButtonAdd()) add->onClick += engine::Bind(this, [this, key] { DoAdd(key); });
    if (engine::Button* subtract = row->ButtonSubtract())
        subtract->onClick += engine::Bind(this, [this, key] { DoSubtract(key); });
    // The unit price is stored with the row, so adding and subtracting change the total by the
    // same amount.
    _itemsAdded.Insert(key, SingleItemData{row, row->GetSceneObject(), item.Cost});
}

void MarketSinglePanel::ShowTotal() {
    SetLabel(_textTotalCost, std::to_string(_totalCost) + " " + host::ScriptLocalization::CORE_COINS());
}

// Counts one more unit of the row `key`. With a price of 30 and two units chosen, a click makes
// the count 3 and raises the total by 30. An unknown key changes nothing.
void MarketSinglePanel::DoAdd(const std::string& key) {
    const SingleItemData* data = _itemsAdded.Find(key);
    if (!data) return;
    // Indexing creates the entry at zero on the first unit, so a key is in the cart only once
    // something has been chosen.
    int& units = _totalSpendablesToPurchase[key];
    ++units;
    if (MarketSingleItem* row = data->MarketSingleItem.Get()) row->SetCountText(units);
    _totalCost += data->Cost;
    ShowTotal();
    // The cart goes from empty to in use when its first key appears. Further units of that key
    // pass here again and just repeat the same setting.
    if (_totalSpendablesToPurchase.Size() == 1)
        if (engine::Button* unlock = _buttonUnlock.Get()) unlock->SetInteractable(true);
}

void MarketSinglePanel::DoSubtract(const std::string& key) {
    int* units = _totalSpendablesToPurchase.Find(key);
    const SingleItemData* data = _itemsAdded.Find(key);
    // A row without units has no cart entry, so the count and the total cannot go below zero
    // through this button.
    if (!units || *units <= 0 || !data) return;
    // The count is copied out because `units` points into the map and is no longer valid once the
    // entry is erased below.
    const int left = --*units;
    if (MarketSingleItem* row = data->MarketSingleItem.Get()) row->SetCountText(left);
    _totalCost -= data->Cost;
    ShowTotal();
    // Entries at zero are removed, so an empty cart means that nothing is chosen. Taking back the
    // last unit of the last key therefore also switches Unlock off.
    if (left == 0) _totalSpendablesToPurchase.Erase(key);
    if (_totalSpendablesToPurchase.Empty())
        if (engine::Button* unlock = _buttonUnlock.Get()) unlock->SetInteractable(false);
}

// Returns the panel to its empty state, ready for Add to build new rows. Row objects are destroyed
// before the map that refers to them is emptied, and the total is reset along with the units it
// was summed from.
void MarketSinglePanel::Clear() {
    for (const auto& [key, data] : _itemsAdded)
        if (engine::SceneObject* row = data.SceneObject.Get()) engine::Destroy(row);
    _itemsAdded.Clear();
    _totalSpendablesToPurchase.Clear();
    _totalCost = 0;
    SetLabel(_textTotalCost, "0 " + host::ScriptLocalization::CORE_COINS());
    if (engine::Button* unlock = _buttonUnlock.Get()) unlock->SetInteractable(false);
}

// Collects the rows that still exist, in the map's order; a row whose object has been destroyed is
// left out.
std::vector<MarketSingleItem*> MarketSinglePanel::MarketSingleItems() const {
    std::vector<MarketSingleItem*> rows;
    for (const auto& [key, data] : _itemsAdded)
        if (MarketSingleItem* row = data.MarketSingleItem.Get()) rows.push_back(row);
    return rows;
}

void MarketSinglePanel::DoClickPurchase() {
    PurchaseHandler handler = OnPurchase();
    if (!handler) return;
    // The handler receives a reference to the panel's own cart. Reporting success closes and
    // clears the market, which empties that map, so a handler must read or copy the units before
    // it calls the completion.
    handler(_totalSpendablesToPurchase, _totalCost, engine::Bind(this, &MarketSinglePanel::DoProcessPurchase));
}

void MarketSinglePanel::DoProcessPurchase(bool isSuccess) { ReportPurchase(*this, isSuccess); }

}  // namespace legacymap
