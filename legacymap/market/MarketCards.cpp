/*
 * Builds and fills the market's special offer cards, pack cards and cart rows. Each Create makes
 * an inactive object tree, and Set then copies a payload into the component's fields and labels;
 * activation is left to the caller. A click on a card looks up the MarketPanel among its parents
 * and passes the card on. Special cards also run a countdown that ends by calling OnExpired, and
 * the helpers in MarketDealTime supply the clock, price and discount handling.
 */
#include "legacymap/market/MarketCards.h"

#include <cstdio>

#include "backend/payloads/PayloadMarketItem.h"
#include "backend/payloads/PayloadMarketSpecialItem.h"
#include "core/ui/legacy/MessageManager.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/localization/ScriptLocalization.h"
#include "legacymap/LegacyImagePath.h"
#include "legacymap/LegacyPanelLayout.h"
#include "legacymap/market/MarketPanel.h"
#include "meta/ui/CountdownTimerUI.h"

namespace legacymap {

using engine::compat::DateTime;
using engine::compat::TimeSpan;

namespace {

// Destroys the whole scene object of each picture, not just its Image component. Pictures already
// gone are skipped, and the list is left empty for the next fill.
void DestroyImages(std::vector<engine::Ref<engine::Image>>& images) {
    for (const auto& ref : images)
        if (engine::Image* image = ref.Get()) engine::Destroy(image->GetSceneObject());
    images.clear();
}

engine::Image* Picture(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                       engine::Vector2 size) {
    return core::PanelLayout::AddImage(core::PanelLayout::Box(parent, name, position, size), engine::Color::White(),
                                       false);
}

// A discount badge with its label, hidden until a discount text arrives.
engine::SceneObject* DiscountBadge(engine::Transform* parent, engine::Vector2 position, engine::Ref<engine::Text>& label) {
    engine::SceneObject* badge = core::PanelLayout::Box(parent, "Discount", position, {160, 40});
    core::PanelLayout::AddImage(badge, {0.9f, 0.2f, 0.3f, 1}, false);
    // The label goes back through the reference parameter, while the badge object is the return
    // value; the cards keep both so that SetDiscount can change them together.
    label = core::PanelLayout::Label(badge->GetTransform(), "Text", "", "", 22, {0, 0}, {160, 40});
    badge->SetActive(false);
    return badge;
}

// Reads back what the label shows, so the result is empty once the label is gone.
std::string CurrentText(const engine::Ref<engine::Text>& label) {
    engine::Text* text = label.Get();
    return text ? text->GetText() : std::string();
}

}  // namespace

// --- shared deal arithmetic ------------------------------------------------------------------------

DateTime MarketDealTime::UtcNow() { return meta::CountdownTimerUI::CurrentClock().UtcNow(); }

// The parsed time is converted to UTC by the same clock that UtcNow uses, so the two can be
// subtracted. A date that can't be parsed is logged and replaced by one day from now, which lets
// the card count down instead of expiring at once.
DateTime MarketDealTime::DealEndUtc(const std::string& expirationDate) {
    DateTime end;
    if (engine::compat::TryParseIso8601(expirationDate, end)) return meta::CountdownTimerUI::CurrentClock().ToUtc(end);
    engine::Debug::LogError("Couldn't parse Date: " + expirationDate + " - String '" + expirationDate +
                            "' was not recognized as a valid DateTime.");
    return UtcNow().AddDays(1);
}

// Formats the time left as hours, minutes and seconds, dropping whole days. With 93784 seconds,
// which is 1 day, 2 hours, 3 minutes and 4 seconds, the remainder is 7384 and the text is
// "02:03:04".
std::string MarketDealTime::TimeOfDay(TimeSpan left) {
    long long s = left.ticks / TimeSpan::TicksPerSecond;
    // A negative remainder would put minus signs into the text, so time already past counts as
    // zero.
    if (s < 0) s = 0;
    s %= 24 * 3600;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return buffer;
}

// A cost of 250 with the unit "gems" gives "250 gems".
std::string MarketDealTime::PriceText(int cost, const std::string& costUnit) {
    return std::to_string(cost) + " " + costUnit;
}

// Empty text also hides the badge, so a card filled again with an undiscounted item loses its old
// badge.
void MarketDealTime::SetDiscount(const engine::Ref<engine::Text>& label, const engine::Ref<engine::SceneObject>& badge,
                                 const std::string& text) {
    SetLabel(label, text);
    if (engine::SceneObject* b = badge.Get()) b->SetActive(!text.empty());
}

// Returns null after logging when no panel is found; the click handlers then do nothing.
MarketPanel* FindMarketPanel(const engine::Component& component) {
    engine::SceneObject* own = component.GetSceneObject();
    MarketPanel* market = own ? own->GetComponentInParent<MarketPanel>(true) : nullptr;
    if (!market) engine::Debug::LogError(component.Name() + ": no MarketPanel among the parents");
    return market;
}

// --- special card ------------------------------------------------------------------------------------

MarketSpecialItem* MarketSpecialItem::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Box(parent, "SpecialItem", {0, 0}, {700, 200});
    core::PanelLayout::AddImage(root, {0.15f, 0.15f, 0.25f, 1}, false);
    engine::Transform* t = root->GetTransform();
    core::PanelLayout::AddButton(t, "Button", "", "", {0, 0}, {700, 200});
    auto* card = root->AddComponent<MarketSpecialItem>();
    card->_textTitle = core::PanelLayout::Label(t, "Title", "", "", 32, {-120, 65}, {420, 44});
    card->_textCost = core::PanelLayout::Label(t, "Cost", "", "", 28, {-120, 25}, {420, 36});
    card->_textDealEnds = core::PanelLayout::Label(t, "DealEnds", "", "", 22, {-120, -30}, {420, 30});
    card->_textCountdown = core::PanelLayout::Label(t, "Countdown", "", "", 28, {-120, -70}, {420, 36});
    card->_goDiscount = DiscountBadge(t, {250, 70}, card->_textDiscount);
    engine::SceneObject* tiles = core::PanelLayout::Box(t, "Spendables", {220, -20}, {220, 130});
    tiles->AddComponent<engine::HorizontalLayoutGroup>();
    card->_rectSpendables = tiles->GetTransform();
    // The template sits beside the tile row rather than in it, so the layout group never has to
    // place it. It stays inactive and serves only to be copied by Set.
    engine::Image* tile = Picture(t, "SpendableTemplate", {0, 0}, {100, 100});
    tile->GetSceneObject()->SetActive(false);
    card->_templateSpendable = tile;
    root->SetActive(false);
    return card;
}

// The caption above the countdown doesn't depend on the item, so it is set here and Set leaves it
// alone.
void MarketSpecialItem::WhenCreated() {
    if (engine::SceneObject* badge = _goDiscount.Get()) badge->SetActive(false);
    SetLabel(_textDealEnds, host::ScriptLocalization::CORE_DEAL_ENDS());
}

void MarketSpecialItem::ClearImages() { DestroyImages(_imageObjects); }

// May be called again on a card in use: the old pictures are destroyed first and the countdown is
// restarted at the end.
void MarketSpecialItem::Set(const backend::PayloadMarketSpecialItem& item) {
    ClearImages();
    _id = item.Id;
    _type = item.Type;
    _title = item.Title;
    _cost = item.Cost;
    _costUnit = item.CostUnit;
    _description = item.Description;
    _spendables = item.Spendables;
    _expirationDate = item.ExpirationDate;
    SetLabel(_textTitle, item.Title);
    SetLabel(_textCost, MarketDealTime::PriceText(item.Cost, item.CostUnit));
    MarketDealTime::SetDiscount(_textDiscount, _goDiscount, item.DiscountText);
    engine::Image* tileTemplate = _templateSpendable.Get();
    engine::Transform* tiles = _rectSpendables.Get();
    // A missing template or container matters only if there are pictures to show. With no pictures
    // the else branch loops zero times, so the null pointers are never dereferenced.
    if (!item.ImageUrls.empty() && (!tileTemplate || !tiles))
        engine::Debug::LogError("MarketSpecialItem: no picture tile template or container; pictures not shown");
    else
        for (const std::string& url : item.ImageUrls) {
            engine::Image* tile = engine::Instantiate(*tileTemplate, tiles, false);
            if (!tile) continue;
            // The copy comes from an inactive template and has to be switched on itself.
            tile->GetSceneObject()->SetActive(true);
            _imageObjects.emplace_back(tile);
            LegacyImagePath::LoadInto(_imageObjects.back(), url);
        }
    // Comes after the fields are filled because the timer reads _expirationDate.
    StartTimer();
}

void MarketSpecialItem::OnClickPurchase() {
    if (MarketPanel* market = FindMarketPanel(*this)) market->OnSpecialItemClicked(this);
}

// Stops the running countdown first, so a refilled card never has two routines writing to the same
// label.
void MarketSpecialItem::StartTimer() {
    StopTimer();
    // Must be set before the routine starts, since UpdateTimer loops only while it is true.
    _isTimerActive = true;
    const DateTime end = MarketDealTime::DealEndUtc(_expirationDate);
    // Only an end strictly in the past is turned away; one that falls exactly now still starts the
    // routine.
    if (end - MarketDealTime::UtcNow() < TimeSpan{}) {
        // Ended before the card was filled: refreshing would only bring the same offer back.
        _isTimerActive = false;
        SetLabel(_textCountdown, "");
        return;
    }
    _crUpdateTimer = StartRoutine(UpdateTimer(end));
}

// Can be called with no countdown running. Clearing the flag as well as the handle also ends a
// routine that is still in its loop.
void MarketSpecialItem::StopTimer() {
    if (_crUpdateTimer) StopRoutine(_crUpdateTimer);
    _crUpdateTimer = {};
    _isTimerActive = false;
}

// The time left is worked out from the clock at every step, so late wake-ups don't add up.
// Starting with 2.5 seconds left, the label shows "00:00:02", "00:00:01" and "00:00:00", and the
// next step finds the deal over. The wait uses real time, so a changed game time scale doesn't
// affect it.
engine::Routine MarketSpecialItem::UpdateTimer(DateTime dealEndUtc) {
    while (_isTimerActive) {
        SetLabel(_textCountdown, GetTimeLeft(dealEndUtc));
        // GetTimeLeft may have just cleared the flag. Leaving here avoids one more wait, after the
        // label has been set to the empty text it returned.
        if (!_isTimerActive) co_return;
        co_await engine::WaitForSecondsRealtime{1};
    }
}

// Does more than format: the first call that finds the deal over also ends the countdown, calls
// OnExpired and shows the refreshing message. Zero time left still counts as running.
std::string MarketSpecialItem::GetTimeLeft(const DateTime& dealEndUtc) {
    const TimeSpan left = dealEndUtc - MarketDealTime::UtcNow();
    if (left >= TimeSpan{}) return MarketDealTime::TimeOfDay(left);
    // Called from the countdown routine itself: the flag ends it after this step.
    _isTimerActive = false;
    // The handle is dropped before the callback runs, so a StopTimer call made from inside it
    // doesn't try to stop the routine that is currently executing.
    _crUpdateTimer = {};
    // The refresh drops this card's callback while it runs, so it is called from a copy.
    engine::Delegate<void()> expired = OnExpired;
    if (expired) expired();
    if (core::MessageManager* messages = core::MessageManager::Instance())
        messages->Show(core::MessageTypes::CORE_REFRESHING, true, 0, false, true, 1, 35);
    return {};
}

std::string MarketSpecialItem::DiscountText() const { return CurrentText(_textDiscount); }

// --- pack card ---------------------------------------------------------------------------------------

MarketPackItem* MarketPackItem::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Box(parent, "PackItem", {0, 0}, {220, 250});
    core::PanelLayout::AddImage(root, {0.15f, 0.2f, 0.3f, 1}, false);
    engine::Transform* t = root->GetTransform();
    core::PanelLayout::AddButton(t, "Button", "", "", {0, 0}, {220, 250});
    auto* card = root->AddComponent<MarketPackItem>();
    // The picture is kept as a member so that Set can load into it and Sprite can hand out what it
    // shows.
    card->_imagePack = Picture(t, "Image", {0, 35}, {140, 140});
    card->_textPackName = core::PanelLayout::Label(t, "Name", "", "", 26, {0, -65}, {210, 40});
    card->_textPrice = core::PanelLayout::Label(t, "Price", "", "", 24, {0, -102}, {210, 34});
    card->_goDiscount = DiscountBadge(t, {0, 105}, card->_textDiscount);
    root->SetActive(false);
    return card;
}

void MarketPackItem::WhenCreated() {
    if (engine::SceneObject* badge = _goDiscount.Get()) badge->SetActive(false);
}

// Refilling replaces every value the card shows, including the discount. Unlike the special card
// there is no expiry date and thus no timer to restart.
void MarketPackItem::Set(const backend::PayloadMarketItem& item) {
    _id = item.Id;
    _type = item.Type;
    _itemName = item.Title;
    _cost = item.Cost;
    _costUnit = item.CostUnit;
    _description = item.Description;
    _spendables = item.Spendables;
    SetLabel(_textPackName, item.Title);
    SetLabel(_textPrice, MarketDealTime::PriceText(item.Cost, item.CostUnit));
    SetDiscount(item.DiscountText);
    LegacyImagePath::LoadInto(_imagePack, item.ImageUrl);
}

// Changes the discount alone and leaves the price label as it is, since the price text is built
// only in Set.
void MarketPackItem::SetDiscount(const std::string& text) { MarketDealTime::SetDiscount(_textDiscount, _goDiscount, text); }

void MarketPackItem::OnClickPurchase() {
    if (MarketPanel* market = FindMarketPanel(*this)) market->OnPackItemClicked(this);
}

// Null when the picture element no longer exists, so callers must check the result.
std::shared_ptr<engine::Sprite> MarketPackItem::Sprite() const {
    engine::Image* image = _imagePack.Get();
    return image ? image->GetSprite() : nullptr;
}

std::string MarketPackItem::DiscountText() const { return CurrentText(_textDiscount); }

// --- cart row ----------------------------------------------------------------------------------------

MarketSingleItem* MarketSingleItem::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Box(parent, "SingleItem", {0, 0}, {700, 110});
    core::PanelLayout::AddImage(root, {0.15f, 0.15f, 0.2f, 1}, false);
    engine::Transform* t = root->GetTransform();
    auto* row = root->AddComponent<MarketSingleItem>();
    row->_image = Picture(t, "Image", {-295, 0}, {90, 90});
    row->_textItemName = core::PanelLayout::Label(t, "Name", "", "", 28, {-90, 0}, {300, 60});
    // Both buttons are kept and exposed through ButtonAdd and ButtonSubtract, because the row does
    // not change its own count when they are pressed.
    row->_buttonSubtract = core::PanelLayout::AddButton(t, "ButtonSubtract", "", "-", {130, 0}, {80, 80});
    row->_textCount = core::PanelLayout::Label(t, "Count", "", "0", 30, {215, 0}, {80, 60});
    row->_buttonAdd = core::PanelLayout::AddButton(t, "ButtonAdd", "", "+", {300, 0}, {80, 80});
    root->SetActive(false);
    return row;
}

void MarketSingleItem::Set(const backend::PayloadMarketItem& item) {
    _id = item.Id;
    _itemName = item.Title;
    _cost = item.Cost;
    _costUnit = item.CostUnit;
    _description = item.Description;
    _spendables = item.Spendables;
    SetLabel(_textItemName, item.Title);
    // Every fill puts the shown count back to 0, so a caller with another count has to call
    // SetCountText after Set.
    SetCountText(0);
    LegacyImagePath::LoadInto(_image, item.ImageUrl);
}

// Only the label changes; the number is shown as given, with no limit at either end.
void MarketSingleItem::SetCountText(int count) { SetLabel(_textCount, std::to_string(count)); }

engine::Button* MarketSingleItem::ButtonAdd() const { return _buttonAdd.Get(); }
engine::Button* MarketSingleItem::ButtonSubtract() const { return _buttonSubtract.Get(); }

std::shared_ptr<engine::Sprite> MarketSingleItem::Sprite() const {
    engine::Image* image = _image.Get();
    return image ? image->GetSprite() : nullptr;
}

}  // namespace legacymap
