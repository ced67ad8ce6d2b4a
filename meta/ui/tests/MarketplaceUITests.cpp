/*
 * Exercises the market screen: its cards, the detail panel behind each kind of offer, the singles
 * cart, the countdown texts and the events raised on the way. Market builds and fills a screen and
 * records its callbacks as strings in one list, so a test can check both their order and their
 * number. Taps call a button's onClick directly, and time moves only when the engine is stepped.
 * The engine has to be created before Market. The countdown test also sets a clock shared by the
 * timers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/compat/DateTime.h"
#include "engine/render/Sprite.h"
#include "meta/ui/MarketplaceOfferView.h"
#include "meta/ui/MarketplaceUI.h"
#include "meta/ui/tests/MetaTestSupport.h"
#include "meta/ui/tests/MetaUiEnglish.h"

namespace markettest {

using engine::compat::DateTime;
using engine::compat::DateTimeKind;
using engine::compat::TimeSpan;
using meta::MarketplaceUI;
using Special = meta::MarketplaceSpecialItemUI::MarketplaceSpecialItemParameters;
using Pack = meta::MarketplacePackItemUI::MarketplacePackItemParameters;
using Single = meta::MarketplaceSingleItemUI::MarketplaceSingleItemParameters;

// The countdown cases are measured from this instant, so their expected texts do not depend on the
// day the tests run.
const DateTime kNoonUtc = DateTime::FromParts(2030, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);

// Each single grants one unit of one spendable, so the count bought equals the number of "+"
// presses. The title repeats the id.
Single SingleOf(const std::string& id, const std::string& spendable, int cost) {
    Single s;
    s.Id = id;
    s.Title = id;
    s.Cost = cost;
    s.Spendable[spendable] = 1;
    return s;
}

// A set-up market, shown and filled as its owner does, recording every event it raises.
struct Market {
    MarketplaceUI* ui = nullptr;
    std::vector<std::string> events;

    // The screen is shown before it is filled, because opening it clears cards added earlier. The
    // callbacks capture this, so a Market must not be copied or moved while its screen can still
    // raise events.
    Market() {
        ui = MarketplaceUI::Create(metatest::Canvas());
        ui->Setup();
        ui->Hide();
        ui->Show();
        ui->AddDataSpecialItem({"s1", "Deal", "100", "coins", "-20%", "", "", {}});
        ui->AddDataPackItem({"p1", "Pack 1", "50", "coins", "", "", nullptr, ""});
        ui->AddDataPackItem({"p2", "Pack 2", "70", "coins", "", "", nullptr, ""});
        // Empties the singles first, so the cart holds just the two rows added next.
        ui->CleanupDataSingleMarket();
        ui->AddDataSingleItem(SingleOf("a", "ember", 50));
        ui->AddDataSingleItem(SingleOf("b", "frost", 30));
        // The inner lambda keeps only the pointer to the name, which is fine for the string
        // literals passed below.
        auto log = [this](const char* name) { return [this, name] { events.push_back(name); }; };
        auto logId = [this](const char* name) {
            return [this, name](const std::string& id) { events.push_back(std::string(name) + " " + id); };
        };
        ui->OnSpecialItemClicked = logId("special");
        ui->OnPackItemClicked = logId("pack");
        ui->OnShowSingleMarket = log("singles");
        ui->OnCancelMain = log("cancel main");
        ui->OnCancelSpecial = log("cancel special");
        ui->OnCancelPack = log("cancel pack");
        ui->OnCancelSingles = log("cancel singles");
        ui->OnPurchaseSpecialItemConfirmed = logId("buy special");
        ui->OnPurchasePackItemConfirmed = logId("buy pack");
        // Writes one " id=count" per cart entry, so an empty cart leaves just "buy singles".
        ui->OnPurchaseSingleItemsItemConfirmed = [this](const MarketplaceUI::Cart& cart) {
            std::string text = "buy singles";
            for (const auto& [id, count] : cart) text += " " + id + "=" + std::to_string(count);
            events.push_back(text);
        };
        ui->HideSpinner();
    }
    // Taps the first special, s1.
    void TapSpecial() { ui->SpecialItems()[0]->_buttonPurchase->onClick(); }
    // Taps the second pack, p2, so a panel that took the first card regardless would show up in
    // the events.
    void TapPack() { ui->PackItems()[1]->_buttonPurchase->onClick(); }
    void TapSingles() { ui->_singleMarketSelectionPanel->_buttonOpen->onClick(); }
    void Back() { ui->_backButton->onClick(); }
    float ListsAlpha() const { return ui->_mainMarketPanelGroup->Alpha(); }
    std::vector<meta::MarketplaceSingleItemUI*> Rows() const { return ui->_singleItemsPanel->Rows(); }
};

TEST(MarketplaceUI, EachDetailPanelOpensAloneAndItsBackRaisesItsOwnCancel) {
    // The card to tap and the panel to inspect are given as functions because the screen does not
    // exist until the loop builds it.
    struct Case {
        const char* name;
        void (Market::*open)();
        core::BaseUI* (*panel)(const MarketplaceUI&);
        MarketplaceUI::CurrentMarketPanel current;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"special",
         &Market::TapSpecial,
         [](const MarketplaceUI& m) -> core::BaseUI* { return m._specialsDetailsPanel.Get(); },
         MarketplaceUI::CurrentMarketPanel::Special,
         {"special s1", "cancel special"}},
        {"pack",
         &Market::TapPack,
         [](const MarketplaceUI& m) -> core::BaseUI* { return m._packDetailsPanel.Get(); },
         MarketplaceUI::CurrentMarketPanel::Pack,
         {"pack p2", "cancel pack"}},
        {"singles",
         &Market::TapSingles,
         [](const MarketplaceUI& m) -> core::BaseUI* { return m._singleItemsPanel.Get(); },
         MarketplaceUI::CurrentMarketPanel::Single,
         {"singles", "cancel singles"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own engine and screen, so no open panel or recorded event carries
        // over.
        engine::Engine e(metatest::Options());
        Market m;
        (m.*c.open)();
        EXPECT_TRUE(c.panel(*m.ui)->IsVisible());
        // The lists are hidden at once, with no step in between.
        EXPECT_EQ(m.ListsAlpha(), 0);
        EXPECT_EQ(m.ui->CurrentPanel(), c.current);
        // Every other card is ignored while a detail panel is open.
        m.TapSpecial();
        m.TapPack();
        m.TapSingles();
        m.Back();
        // Five taps were made but only two events are expected: the first opens the panel and Back
        // cancels it. The three between them leave no trace.
        EXPECT_EQ(m.events, c.expected);
        EXPECT_FALSE(c.panel(*m.ui)->IsVisible());
        EXPECT_EQ(m.ListsAlpha(), 1);
        EXPECT_EQ(m.ui->CurrentPanel(), MarketplaceUI::CurrentMarketPanel::Main);
        // Gives a delayed hide of the whole market time to show itself.
        e.StepSeconds(1);
        EXPECT_TRUE(m.ui->IsVisible()) << "back in a detail panel leaves the market on its lists";
    }
}

TEST(MarketplaceUI, BackOnTheListsClosesTheMarketAndTheNextOpeningStartsEmpty) {
    engine::Engine e(metatest::Options());
    Market m;
    engine::Transform* packs = m.ui->_rtContentMarket.Get();
    // Two packs and the singles entry card make three children.
    ASSERT_EQ(packs->ChildCount(), 3);
    EXPECT_EQ(packs->GetChild(2)->GetSceneObject(), m.ui->_singleMarketSelectionPanel->GetSceneObject())
        << "the singles entry card stays last";
    EXPECT_TRUE(m.ui->_singleMarketSelectionPanel->GetSceneObject()->ActiveSelf());

    m.TapSpecial();
    m.ui->_specialsDetailsPanel->_buttonUnlock->onClick();
    EXPECT_EQ(m.events, (std::vector<std::string>{"special s1", "buy special s1"}));
    // The unlock button raises the purchase event, and the test then starts the hide itself, as
    // the owner would.
    m.ui->HideTween();  // the owner's hide after a purchase
    e.StepSeconds(1);
    EXPECT_FALSE(m.ui->IsVisible());
    // The cards are gone once the hide has finished.
    EXPECT_TRUE(m.ui->SpecialItems().empty());

    m.events.clear();
    m.ui->Show();
    m.Back();
    e.StepSeconds(1);
    // The market was last hidden with the special panel open. Getting "cancel main" rather than
    // "cancel special" shows that it reopens on its lists.
    EXPECT_EQ(m.events, std::vector<std::string>{"cancel main"});
    EXPECT_FALSE(m.ui->IsVisible());

    // A late answer fills the closed market; the next opening does not show it twice.
    m.ui->AddDataPackItem({"late", "Late", "1", "coins", "", "", nullptr, ""});
    m.ui->Show();
    m.ui->AddDataPackItem({"p1", "Pack 1", "50", "coins", "", "", nullptr, ""});
    // Only p1 is left: the second Show dropped the pack that was added while the market was
    // closed.
    ASSERT_EQ(m.ui->PackItems().size(), 1u);
    EXPECT_EQ(m.ui->PackItems()[0]->GetParameters().Id, "p1");

    m.ui->SetCoinCount(250);
    EXPECT_EQ(m.ui->_coinsText->GetText(), "250");
}

TEST(MarketplaceUI, TheCartTotalsItsRowsAndBuysEachSpendableAtItsCount) {
    struct Case {
        const char* name;
        std::vector<Single> singles;
        std::vector<int> taps;  // "+" presses per row
        const char* total;
        bool unlockable;
        const char* bought;
    };
    // Totals are price times count, summed over the rows: 0 x 50 + 2 x 30 = 60, 2 x 50 + 1 x 30 =
    // 130, and 1 x 20 + 2 x 30 = 80. The last case sells ember on two rows, so its counts join as
    // 1 + 2 = 3.
    const std::vector<Case> cases = {
        {"none",
         {SingleOf("a", "ember", 50), SingleOf("b", "frost", 30)},
         {0, 0},
         "0 coins",
         false,
         "buy singles"},
        {"a row at 0",
         {SingleOf("a", "ember", 50), SingleOf("b", "frost", 30)},
         {0, 2},
         "60 coins",
         true,
         "buy singles frost=2"},
        {"both",
         {SingleOf("a", "ember", 50), SingleOf("b", "frost", 30)},
         {2, 1},
         "130 coins",
         true,
         "buy singles ember=2 frost=1"},
        {"one id twice",
         {SingleOf("a", "ember", 20), SingleOf("b", "ember", 30)},
         {1, 2},
         "80 coins",
         true,
         "buy singles ember=3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e(metatest::Options());
        Market m;
        // Removes the two singles that Market's constructor added, leaving only the case's own
        // rows.
        m.ui->CleanupDataSingleMarket();
        for (const Single& s : c.singles) m.ui->AddDataSingleItem(s);
        m.TapSingles();
        meta::MarketplaceSinglePanelUI* cart = m.ui->_singleItemsPanel.Get();
        EXPECT_EQ(cart->TotalText()->GetText(), "0 coins");
        auto rows = m.Rows();
        ASSERT_EQ(rows.size(), c.taps.size());
        for (size_t i = 0; i < rows.size(); ++i)
            for (int n = 0; n < c.taps[i]; ++n) rows[i]->_buttonAdd->onClick();
        EXPECT_EQ(cart->TotalText()->GetText(), c.total);
        // The button is usable only when something has been chosen; a total of 0 leaves it off.
        EXPECT_EQ(cart->UnlockButton()->Interactable(), c.unlockable);
        // The unlock event carries every row, those at 0 included.
        ASSERT_EQ(cart->GetCart().size(), rows.size());
        // GetCart has an entry per row, while the expected event names only spendables with a
        // count above 0: presses of 0 and 2 give "buy singles frost=2". In the "none" case the
        // direct onClick still raises the event, although the button is not interactable.
        cart->UnlockButton()->onClick();
        EXPECT_EQ(m.events.back(), c.bought);
        // The name is wrapped in a string so that its text is compared and not its pointer.
        if (std::string(c.name) == "one id twice") {
            EXPECT_FALSE(metatest::Warnings(e).empty())
                << "two lines of one spendable are added with a warning";
        }
    }
}

TEST(MarketplaceUI, SubtractStopsAtZeroAndReopeningTheCartStartsAtZero) {
    engine::Engine e(metatest::Options());
    Market m;
    m.TapSingles();
    auto rows = m.Rows();
    rows[0]->_buttonSubtract->onClick();
    EXPECT_EQ(rows[0]->_textCount->GetText(), "0");
    rows[0]->_buttonAdd->onClick();
    rows[1]->_buttonAdd->onClick();
    rows[1]->_buttonSubtract->onClick();
    // The first row counts 1 at 50 coins, and the second went up and back down to 0.
    EXPECT_EQ(m.ui->_singleItemsPanel->TotalText()->GetText(), "50 coins");
    m.Back();
    m.TapSingles();
    // The row pointers taken before Back are used again here, so reopening has to reset the
    // existing rows rather than build new ones.
    EXPECT_EQ(rows[0]->_textCount->GetText(), "0");
    EXPECT_EQ(m.ui->_singleItemsPanel->TotalText()->GetText(), "0 coins");
    EXPECT_FALSE(m.ui->_singleItemsPanel->UnlockButton()->Interactable());
    m.ui->_singleItemsPanel->UnlockButton()->onClick();
    EXPECT_EQ(m.events.back(), "buy singles");
}

TEST(MarketplaceUI, TheDealTextShowsTheTimeLeftAsATimeOfDay) {
    engine::Engine e(metatest::Options());
    struct Case {
        std::string expiration;
        const char* dealEnds;
        const char* countdown;
        bool warned;
    };
    // The first deal is 26 h 5 min away and shows 02:05:00, because whole days are left out. An
    // empty date gives no texts and no warning; an unreadable one gives no texts but does warn.
    const std::vector<Case> cases = {
        {"2030-06-02T14:05:00Z", "deal ends in", "02:05:00", false},
        // Without a zone the date is local: 16:05 two hours ahead is 14:05 UTC.
        {"2030-06-01T16:05:00", "deal ends in", "02:05:00", false},
        {"", "", "", false},
        {"next tuesday", "", "", true},
    };
    // One market serves all the cases, so cards pile up and the newest is taken from the back of
    // the list.
    Market m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expiration);
        // Noon exactly at the card's first update.
        meta::CountdownTimerUI::SetClock(meta::CountdownTimerUI::Clock::FollowingRealTime(
            kNoonUtc.AddSeconds(-e.RealtimeSinceStartup()), TimeSpan::FromHours(2)));
        // Counting from here keeps warnings of earlier cases out of this one's check.
        const size_t warningsBefore = metatest::Warnings(e).size();
        Special offer{"s2", "Deal", "10", "coins", "", "", c.expiration, {}};
        m.ui->AddDataSpecialItem(offer);
        meta::MarketplaceSpecialItemUI* card = m.ui->SpecialItems().back();
        EXPECT_EQ(card->_textDealEnds->GetText(), c.dealEnds);
        EXPECT_EQ(card->_textCountdown->GetText(), c.countdown);
        EXPECT_EQ(metatest::Warnings(e).size() > warningsBefore, c.warned);
    }
    using meta::MarketplaceOfferView;
    // A deal already over shows zero rather than a negative time.
    EXPECT_EQ(MarketplaceOfferView::FormatTimeLeft(TimeSpan::FromSeconds(-3)), "00:00:00");
    EXPECT_EQ(MarketplaceOfferView::FormatTimeLeft(TimeSpan::FromSeconds(23 * 3600 + 59 * 60 + 59)),
              "23:59:59");
    // Only the remainder after whole days is shown: 26 h 5 min leaves 02:05:00. In the next check
    // 640004 hours are 26666 days and 20 hours. Its LL suffix is needed because the 2304014400
    // seconds do not fit a 32-bit int.
    EXPECT_EQ(MarketplaceOfferView::FormatTimeLeft(TimeSpan::FromSeconds(26 * 3600 + 5 * 60)), "02:05:00");
    // A deal in 2099 seen from 2026: about 640000 hours.
    EXPECT_EQ(MarketplaceOfferView::FormatTimeLeft(TimeSpan::FromSeconds(640004LL * 3600 + 27 * 60 + 19)),
              "20:27:19");
}

TEST(MarketplaceUI, CardsAndDetailPanelsShowTheOffer) {
    engine::Engine e(metatest::Options());
    // The captions compared below are English texts, so the table is put in place before the
    // screen is built.
    meta::test::UseEnglishTable();
    Market m;
    auto a = std::make_shared<engine::Sprite>();
    auto b = std::make_shared<engine::Sprite>();
    auto c = std::make_shared<engine::Sprite>();
    m.ui->AddDataSpecialItem({"s3", "Triple", "90", "coins", "", "its own words", "", {a, b, c}});
    meta::MarketplaceSpecialItemUI* card = m.ui->SpecialItems().back();
    EXPECT_EQ(card->_textCost->GetText(), "90 coins");
    // The price is the purchase button's caption; the entry card and the coins button have theirs.
    auto caption = [](engine::Component* c) { return c->GetComponentInChildren<engine::Text>(true)->GetText(); };
    EXPECT_EQ(caption(card->_buttonPurchase.Get()), "90 coins");
    EXPECT_EQ(caption(m.ui->_singleMarketSelectionPanel->_buttonOpen.Get()), "singles");
    // The coins button keeps its caption until SetCoinCount is called.
    EXPECT_EQ(m.ui->_coinsText->GetText(), "coins");
    // An empty discount text hides the badge, while the "-20%" of s1 shows it.
    EXPECT_FALSE(card->_discountBadge->ActiveSelf());
    EXPECT_TRUE(m.ui->SpecialItems()[0]->_discountBadge->ActiveSelf());
    engine::Transform* icons = card->_spendablesContainer.Get();
    ASSERT_EQ(icons->ChildCount(), 3);
    EXPECT_EQ(icons->GetChild(0)->GetSceneObject()->GetComponent<engine::Image>()->GetSprite(), c)
        << "icons stand in the reverse order of the list";

    card->_buttonPurchase->onClick();
    meta::MarketplaceSpecialInfoPanelUI* detail = m.ui->_specialsDetailsPanel.Get();
    // The panel shows this fixed sentence, not the words given with the offer.
    EXPECT_EQ(detail->_textDescription->GetText(), "check back for a new special deal each day");
    EXPECT_EQ(detail->_spendablesContainer->ChildCount(), 3);
    m.Back();
    // At 0.05 s a frame this is two frames, enough for the hide to clear the icons.
    e.StepSeconds(0.1);
    EXPECT_EQ(detail->_spendablesContainer->ChildCount(), 0) << "the detail's icons go with its hide";

    // A pack without an image keeps the one shown before.
    auto picture = std::make_shared<engine::Sprite>();
    m.ui->AddDataPackItem({"p3", "Pictured", "5", "coins", "", "", picture, ""});
    m.ui->AddDataPackItem({"p4", "Bare", "5", "coins", "", "", nullptr, ""});
    auto packs = m.ui->PackItems();
    // The pictured pack is opened first and closed again, since a second card is ignored while a
    // panel is open. The bare pack then opens in the same panel and has to leave its image alone.
    packs[packs.size() - 2]->_buttonPurchase->onClick();
    m.Back();
    packs.back()->_buttonPurchase->onClick();
    EXPECT_EQ(m.ui->_packDetailsPanel->_image->GetSprite(), picture);
}

}  // namespace markettest
