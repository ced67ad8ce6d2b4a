/*
 * Drives the market's cart, deal cards and purchase handling directly on a test HUD, with no
 * market request behind them. Tests put items into the cart, press its buttons or call its count
 * methods, then read the labels, the logged warnings and the messages sent to the host. The
 * fixture holds one market, and the purchase handlers and countdown clock it touches are static,
 * so they are set or emptied around each test. The token flight test builds its own display beside
 * that market.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/payloads/PayloadMarketItem.h"
#include "backend/payloads/PayloadMarketSpecialItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "legacymap/GameUI.h"
#include "legacymap/market/MarketCards.h"
#include "legacymap/market/MarketDetailPanels.h"
#include "legacymap/market/MarketPanel.h"
#include "legacymap/market/PurchaseTokenAnimation.h"
#include "legacymap/tests/LegacyHudSupport.h"
#include "meta/ui/CountdownTimerUI.h"

namespace legacymap::test {
namespace {

using engine::compat::DateTime;
using engine::compat::DateTimeKind;
using engine::compat::TimeSpan;

// Builds an item holding one unit of the given spendable. An empty key leaves the item without
// spendables, which is how a test gets a single that the cart must refuse.
backend::PayloadMarketItem Single(const std::string& title, const std::string& spendable, int cost) {
    backend::PayloadMarketItem item;
    item.Id = "id-" + title;
    item.Title = title;
    item.Cost = cost;
    item.CostUnit = "coins";
    if (!spendable.empty()) item.Spendables[spendable] = 1;
    return item;
}

std::string Label(const engine::Ref<engine::Text>& text) { return text.Get() ? text.Get()->GetText() : "<none>"; }

struct MarketParts : LegacyHud {
    MarketPanel* market = nullptr;
    MarketSinglePanel* cart = nullptr;

    MarketParts() {
        // The clock starts at noon UTC with a zero zone offset, so an expiration written without a
        // zone means the same moment as one in UTC.
        meta::CountdownTimerUI::SetClock(meta::CountdownTimerUI::Clock::FollowingRealTime(
            DateTime::FromParts(2030, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc), TimeSpan{}));
        market = MarketPanel::Create(canvas);
        cart = market->SinglePanel();
        e.Step();
    }
    ~MarketParts() override {
        // The handlers are static and outlive the panel. One left in place could still refer to
        // the locals of a finished test.
        MarketSinglePanel::OnPurchase() = {};
        MarketPackInfoPanel::OnPurchase() = {};
        MarketSpecialInfoPanel::OnPurchase() = {};
    }
    bool UnlockOn() const { return cart->_buttonUnlock.Get()->Interactable(); }
};

TEST(MarketDealTime, ShowsTheTimeLeftAsATimeOfDay) {
    struct Row {
        TimeSpan left;
        const char* text;
    };
    // Whole days are dropped, not turned into hours: 25 h 3 min reads 01:03:00, and exactly 24 h
    // reads the same as no time at all. 3599 seconds is one short of an hour, hence 00:59:59.
    const Row rows[] = {
        {TimeSpan::FromHours(25) + TimeSpan::FromMinutes(3), "01:03:00"},
        {TimeSpan::FromHours(24), "00:00:00"},
        {TimeSpan{}, "00:00:00"},
        {TimeSpan::FromSeconds(3599), "00:59:59"},
    };
    for (const Row& row : rows) EXPECT_EQ(MarketDealTime::TimeOfDay(row.left), row.text) << row.text;
}

TEST_F(MarketParts, CartTotalsAndUnlockFollowTheCounts) {
    struct Row {
        const char* name;
        std::vector<std::string> steps;  // "+a" adds a unit of row a, "-b" takes one of row b
        std::string total;
        bool unlock;
        std::vector<std::string> keys;
    };
    // Totals are count times cost with a trailing space: one a and two b give 20 + 2 * 30 = "80 ".
    // A row back at zero leaves the keys to purchase, and taking from an empty row must not push
    // the total below zero, as the second "-a" of the last case checks.
    const std::vector<Row> rows = {
        {"nothing chosen", {}, "0 ", false, {}},
        {"subtracting from an empty row", {"-a"}, "0 ", false, {}},
        {"one unit", {"+a"}, "20 ", true, {"a"}},
        {"two rows", {"+a", "+b", "+b"}, "80 ", true, {"a", "b"}},
        {"one row emptied", {"+a", "+b", "-a"}, "30 ", true, {"b"}},
        {"the last unit removed", {"+a", "+b", "-b", "-a", "-a"}, "0 ", false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The cases share one cart. Without clearing it, the counts would carry over and the keys
        // a and b would already be taken.
        cart->Clear();
        cart->Add(Single("Ember", "a", 20));
        cart->Add(Single("Ice", "b", 30));
        for (const std::string& step : row.steps) {
            const std::string key = step.substr(1);
            if (step[0] == '+')
                cart->DoAdd(key);
            else
                cart->DoSubtract(key);
        }
        EXPECT_EQ(Label(cart->_textTotalCost), row.total);
        EXPECT_EQ(UnlockOn(), row.unlock);
        EXPECT_EQ(cart->TotalSpendablesToPurchase().Keys(), row.keys);
    }
    // The row buttons reach the same counts.
    cart->Clear();
    cart->Add(Single("Bolt", "c", 45));
    MarketSingleItem* bolt = cart->MarketSingleItems().at(0);
    bolt->ButtonAdd()->onClick();
    bolt->ButtonAdd()->onClick();
    // Two units added and one taken leave one, so the total is a single cost of 45.
    bolt->ButtonSubtract()->onClick();
    EXPECT_EQ(Label(bolt->_textCount), "1");
    EXPECT_EQ(cart->TotalCost(), 45);
}

TEST_F(MarketParts, SinglesWithoutSpendablesOrWithATakenKeyAreSkipped) {
    cart->Add(Single("Ember", "a", 20));
    // The second item has no key to be counted under, and the third repeats key a. Each is dropped
    // with its own warning, and only the first stays.
    cart->Add(Single("Nothing", "", 10));
    cart->Add(Single("Ember again", "a", 25));
    EXPECT_EQ(cart->MarketSingleItems().size(), 1u);
    int skipped = 0;
    // rfind from position 0 matches only at the start of the text, and each match adds 1 to the
    // count.
    for (const std::string& warning : Warnings()) skipped += warning.rfind("MarketSinglePanel", 0) == 0;
    EXPECT_EQ(skipped, 2);
}

TEST_F(MarketParts, PurchaseOutcomesCloseTheMarketOrOpenTheKeyShop) {
    struct Row {
        const char* name;
        bool handlerSet;
        bool success;
        std::vector<std::string> hostUI;
    };
    // With no handler nothing is sent and the cart stays. A refused purchase sends the host
    // message "2" and also keeps the cart. An accepted one sends nothing and empties it.
    const Row rows[] = {
        {"no handler", false, false, {}},
        {"failed purchase", true, false, {"2"}},
        {"bought", true, true, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Messages of an earlier case would otherwise be counted in this one.
        platform->sent.clear();
        cart->Clear();
        cart->Add(Single("Ember", "a", 20));
        cart->DoAdd("a");
        int calls = 0;
        if (row.handlerSet)
            MarketSinglePanel::OnPurchase() = [&](const MarketSinglePanel::Cart& units, int total,
                                                  MarketPurchaseCompletion done) {
                ++calls;
                EXPECT_EQ(units.Keys(), std::vector<std::string>{"a"});
                EXPECT_EQ(total, 20);
                // The answer is given inside the handler, so the outcome is complete when onClick
                // returns and no frame has to be stepped.
                done(row.success);
            };
        else
            MarketSinglePanel::OnPurchase() = {};
        cart->_buttonUnlock.Get()->onClick();
        EXPECT_EQ(calls, row.handlerSet ? 1 : 0);
        EXPECT_EQ(UIMessages(), row.hostUI);
        // A successful purchase clears the market, the cart with it.
        EXPECT_EQ(cart->MarketSingleItems().empty(), row.success);
    }
}

TEST_F(MarketParts, ADealOverADayAwayDropsTheDaysOnTheCardAndItsDetail) {
    market->Show();
    e.Step();
    MarketSpecialItem* card = MarketSpecialItem::Create(canvas);
    card->GetSceneObject()->SetActive(true);
    // No frame is stepped between reading the time and checking the label, so the full 25 h 3 min
    // is still left and the card shows 01:03:00.
    const DateTime now = MarketDealTime::UtcNow();
    backend::PayloadMarketSpecialItem deal;
    deal.Title = "Long Deal";
    deal.DiscountText = "";
    deal.ExpirationDate = engine::compat::ToString(now + TimeSpan::FromHours(25) + TimeSpan::FromMinutes(3), "o");
    card->Set(deal);
    EXPECT_EQ(Label(card->_textCountdown), "01:03:00");
    // An empty discount text hides the whole discount object, and a filled one below brings it
    // back on the same card.
    EXPECT_FALSE(card->_goDiscount.Get()->ActiveSelf());
    MarketSpecialInfoPanel* detail = market->SpecialInfoPanel();
    // The detail takes its deal from the card, so both must show the same shortened time.
    detail->Set(card);
    EXPECT_EQ(Label(detail->_textCountdown), "01:03:00");
    // A deal without a zone is local time: here the clock's zone is UTC.
    deal.ExpirationDate = engine::compat::ToString(now + TimeSpan::FromHours(1), "yyyy-MM-ddTHH:mm:ss.fffffff");
    deal.DiscountText = "-20%";
    card->Set(deal);
    EXPECT_EQ(Label(card->_textCountdown), "01:00:00");
    EXPECT_TRUE(card->_goDiscount.Get()->ActiveSelf());
}

TEST_F(MarketParts, ATokenFlightNeedsAKnownTokenAndARightBar) {
    GameUI* display = GameUI::Create(*core::PanelLayout::FullScreen(canvas, "Display"));
    e.Step();
    PurchaseTokenAnimation* flight = display->PurchaseTokenAnimation.Get();
    ASSERT_NE(flight, nullptr);
    ASSERT_EQ(flight->tokensTrans.size(), 3u);
    struct Row {
        int index;
        bool flies;
    };
    // With three tokens the valid indexes are 0 to 2, so -1 and 3 are the nearest misses on either
    // side. Each miss adds exactly one error, while index 1 adds none.
    for (const Row& row : {Row{-1, false}, Row{3, false}, Row{1, true}}) {
        const size_t errors = Errors().size();
        display->PlayPurchaseAnimation(row.index, 0, true);
        EXPECT_EQ(Errors().size(), errors + (row.flies ? 0 : 1)) << row.index;
    }
    // The copy flies and is gone once it has landed; the icon itself stays hidden.
    e.StepSeconds(2);
    EXPECT_FALSE(flight->tokensTrans[1].Get()->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(flight->InstancesRoot.Get()->ChildCount(), 1) << "only the tokens' folder is left";
}

}  // namespace
}  // namespace legacymap::test
