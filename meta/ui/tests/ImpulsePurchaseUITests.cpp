/*
 * Plays two pop-ups, a timed purchase offer and a queue of earned rewards, frame by frame in a
 * test engine and compares what they show and report with fixed expectations. Offer builds a
 * hidden offer and turns its callbacks into strings, so a single comparison checks which callbacks
 * ran, in what order and with what arguments. Reward and CountTexts serve the rewards: one makes
 * the input, the other reads the visible icons back. The engine has to exist before a panel is
 * made, and a test moves time by stepping frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "meta/ui/ImpulsePurchaseRewardUI.h"
#include "meta/ui/ImpulsePurchaseUI.h"
#include "meta/ui/tests/MetaTestSupport.h"

namespace impulsetest {

using meta::ImpulsePurchaseRewardUI;
using meta::ImpulsePurchaseUI;

// A set-up offer of `seconds`, recording how it ended.
struct Offer {
    ImpulsePurchaseUI* ui = nullptr;
    std::vector<std::string> events;

    // Ends with the panel set up, hidden and filled but not shown, so the test decides when the
    // countdown starts. The callbacks capture `this`, so an Offer must stay where it was built: a
    // copy would leave them writing to the old object.
    explicit Offer(bool exchange, float seconds = 10, size_t spendables = 1) {
        ui = ImpulsePurchaseUI::Create(metatest::Canvas());
        ui->Setup();
        // Hiding comes before the callbacks are attached, so it can't leave an entry in `events`.
        ui->Hide();
        ImpulsePurchaseUI::ImpulsePurchaseUIPanelParameters p;
        p.SecondsToPurchase = seconds;
        for (size_t i = 0; i < spendables; ++i)
            p.Spendables.emplace_back(std::make_shared<engine::Sprite>(), 3);
        p.OnPurchaseButtonSelected = [this](bool isExchange) {
            events.push_back("bought " + std::to_string(isExchange));
        };
        ui->OnPurchaseFailed = [this] { events.push_back("failed"); };
        ui->OnPurchaseDeniedExplicit = [this](bool isExchange, float left) {
            // The seconds left are rounded by adding 0.5 and cutting off: 5.95 gives 6.45 and so
            // 6. A small drift from the frame steps therefore doesn't change the text.
            events.push_back("closed " + std::to_string(isExchange) + " " +
                             std::to_string(static_cast<int>(left + 0.5f)));
        };
        ui->OnPurchaseDeniedCountdownExpired = [this](bool isExchange) {
            events.push_back("expired " + std::to_string(isExchange));
        };
        if (exchange)
            ui->AddDataExchange(std::move(p));
        else
            ui->AddDataMagicPouch(std::move(p));
    }
    std::string TimeText() const { return ui->_textTimeLeft->GetText(); }
    float Fill() const { return ui->_imageCountdownFill->FillAmount(); }
};

TEST(ImpulsePurchaseUI, TheCountdownRunsDownOnceThenTheOfferFails) {
    for (bool exchange : {true, false}) {
        SCOPED_TRACE(exchange);
        engine::Engine e(metatest::Options());
        Offer offer(exchange);
        offer.ui->Show();
        EXPECT_EQ(offer.TimeText(), "10");
        EXPECT_GT(offer.Fill(), 0.99f);
        std::vector<std::string> seen;
        // The frame limit turns a countdown that never ends into a failed check instead of an
        // endless loop. The text is stored before each step, so `seen` holds what was readable
        // while the offer was up.
        while (offer.ui->IsVisible() && e.FrameCount() < 1000) {
            seen.push_back(offer.TimeText());
            e.Step();
        }
        EXPECT_EQ(offer.TimeText(), "0") << "a last step below 0 reads as 0";
        EXPECT_EQ(offer.Fill(), 0);
        // Formatting a small negative number such as -0.04 without decimals can give "-0"; none of
        // the stored texts may show that.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "-0"), 0);
        const std::string expired = "expired " + std::to_string(exchange);
        // Running out counts as a failed purchase: the general callback comes first, the specific
        // one after it.
        EXPECT_EQ(offer.events, (std::vector<std::string>{"failed", expired}));
        // Two more seconds show that neither callback repeats once the offer is over.
        e.StepSeconds(2);
        EXPECT_EQ(offer.events.size(), 2u);
        EXPECT_EQ(offer.ui->_coinExchangePanel->ActiveSelf(), exchange);
        EXPECT_EQ(offer.ui->_magicPouchPanel->ActiveSelf(), !exchange);
    }
}

TEST(ImpulsePurchaseUI, BuyingOrClosingAtFourSecondsEndsTheOfferWithoutACompletion) {
    struct Case {
        bool buy;
        bool exchange;
        std::vector<std::string> expected;
    };
    // A purchase reports itself alone, while closing reports the failure first and then the close
    // with the time left: 10 s minus 4 s gives 6.
    const std::vector<Case> cases = {
        {true, true, {"bought 1"}},
        {true, false, {"bought 0"}},
        {false, true, {"failed", "closed 1 6"}},
        {false, false, {"failed", "closed 0 6"}},
    };
    // The scene sets the panel up and so does each play: one tap is still one purchase.
    for (const Case& c : cases)
        for (int extraSetups : {0, 2}) {
            SCOPED_TRACE(testing::PrintToString(c.expected) + " extra set-ups " +
                         std::to_string(extraSetups));
            engine::Engine e(metatest::Options());
            Offer offer(c.exchange);
            for (int i = 0; i < extraSetups; ++i) offer.ui->Setup();
            offer.ui->Show();
            e.StepSeconds(4);
            if (c.buy)
                offer.ui->_buttonPurchase->onClick();
            else
                offer.ui->_buttonClose->onClick();
            EXPECT_FALSE(offer.ui->IsVisible());
            // Longer than the 6 s that were left, so a countdown still running after the tap would
            // add an expiry here.
            e.StepSeconds(12);
            EXPECT_EQ(offer.events, c.expected);
        }
}

TEST(ImpulsePurchaseUI, ShowingAgainRestartsTheCountdownWithOneCompletion) {
    engine::Engine e(metatest::Options());
    Offer offer(true, 2);
    offer.ui->Show();
    e.StepSeconds(1.5);
    offer.ui->Show();
    EXPECT_EQ(offer.TimeText(), "2");
    // 3 s after the first showing, past its 2 s limit, but 1.5 s into the second.
    e.StepSeconds(1.5);
    EXPECT_TRUE(offer.ui->IsVisible());
    // 3.5 s into the second showing, so its countdown has ended; the first one must not have added
    // a second pair of events.
    e.StepSeconds(2);
    EXPECT_EQ(offer.events, (std::vector<std::string>{"failed", "expired 1"}));
}

TEST(ImpulsePurchaseUI, EachOfferedSpendableShowsTwiceAndANewOfferReplacesThem) {
    engine::Engine e(metatest::Options());
    Offer offer(true, 10, 3);
    EXPECT_EQ(offer.ui->_requiredSpendablesContainer->ChildCount(), 3);
    EXPECT_EQ(offer.ui->_exchangeMissingContainer->ChildCount(), 3);
    ImpulsePurchaseUI::ImpulsePurchaseUIPanelParameters second;
    second.Spendables.emplace_back(std::make_shared<engine::Sprite>(), 2);
    offer.ui->AddDataMagicPouch(std::move(second));
    // The children are counted after a frame has run, so the old icons need not vanish within the
    // call.
    e.Step();
    EXPECT_EQ(offer.ui->_requiredSpendablesContainer->ChildCount(), 1);
    // The first offer was an exchange and the second a magic pouch, so the exchange container must
    // be emptied, not just left alone.
    EXPECT_EQ(offer.ui->_exchangeMissingContainer->ChildCount(), 0);
    EXPECT_EQ(offer.ui->_magicPouchMissingContainer->ChildCount(), 1);
    auto* icon = offer.ui->_magicPouchMissingContainer->GetChild(0)
                     ->GetSceneObject()
                     ->GetComponent<meta::SpendableIconUI>();
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->IsActive()) << "offered spendables show in their not-owned look";
    EXPECT_EQ(icon->_textCount->GetText(), "2");
}

ImpulsePurchaseRewardUI::ImpulsePurchaseRewardUIPanelParamaters Reward(const std::string& message,
                                                                       std::vector<int> counts) {
    ImpulsePurchaseRewardUI::ImpulsePurchaseRewardUIPanelParamaters r;
    r.Message = message;
    for (int n : counts) r.SpendablesEarned.emplace_back(std::make_shared<engine::Sprite>(), n);
    return r;
}

// Reads the icons in child order. Icons switched off are skipped, and a hidden count is written as
// "-", so the counts {1, 3} read back as "-" and "3": neither 1 nor 0 is displayed as a number.
std::vector<std::string> CountTexts(ImpulsePurchaseRewardUI* ui) {
    std::vector<std::string> out;
    engine::Transform* c = ui->_spendablesContainer.Get();
    for (int i = 0; i < c->ChildCount(); ++i) {
        engine::SceneObject* o = c->GetChild(i)->GetSceneObject();
        if (!o->ActiveSelf()) continue;
        auto* icon = o->GetComponent<meta::SpendableIconUI>();
        out.push_back(icon->_textCount->GetSceneObject()->ActiveSelf() ? icon->_textCount->GetText() : "-");
    }
    return out;
}

TEST(ImpulsePurchaseRewardUI, RewardsShowInTurnAndTheLastAdvanceHides) {
    engine::Engine e(metatest::Options());
    auto* ui = ImpulsePurchaseRewardUI::Create(metatest::Canvas());
    ui->AddData(Reward("too early", {1}));
    ui->Setup();
    ui->Hide();
    EXPECT_EQ(ui->QueuedCount(), 0u) << "a reward before the set-up is dropped";
    ui->AddData(Reward("first", {1, 3}));
    ui->AddData(Reward("second", {0}));
    ui->Show();
    EXPECT_EQ(ui->_textMessage->GetText(), "first");
    EXPECT_EQ(CountTexts(ui), (std::vector<std::string>{"-", "3"}));
    ui->_buttonAdvance->onClick();
    e.Step();
    EXPECT_EQ(ui->_textMessage->GetText(), "second");
    EXPECT_EQ(CountTexts(ui), std::vector<std::string>{"-"});
    ui->_buttonAdvance->onClick();
    EXPECT_FALSE(ui->IsVisible());
    ui->Show();
    EXPECT_FALSE(ui->IsVisible()) << "nothing queued: hidden at once";
}

TEST(ImpulsePurchaseRewardUI, TheAutomaticHideRunsOnGameTimeAndAHideCancelsIt) {
    engine::Engine e(metatest::Options());
    auto* ui = ImpulsePurchaseRewardUI::Create(metatest::Canvas());
    ui->Setup();
    ui->Hide();
    ui->AddData(Reward("a", {2}));
    ui->Show();
    e.SetTimeScale(0.5f);
    e.Step(80);  // 4 s of frames, 2 s of game time
    EXPECT_TRUE(ui->IsVisible()) << "3 s of game time take 6 s at half speed";
    // 130 frames in all: 6.5 s of frames and 3.25 s of game time, just past the 3 s.
    e.Step(50);
    EXPECT_FALSE(ui->IsVisible());
    e.SetTimeScale(1);

    // A hide cancels the scheduled one: a later showing keeps its full time.
    ui->AddData(Reward("b", {2}));
    ui->Show();
    e.StepSeconds(2);
    ui->Hide();
    ui->AddData(Reward("c", {2}));
    ui->Show();
    // 4 s after "b" was shown, past the 3 s its own automatic hide would have waited, but 2 s into
    // "c".
    e.StepSeconds(2);
    EXPECT_TRUE(ui->IsVisible());
    // A later show replaces the schedule.
    ui->AddData(Reward("d", {2}));
    ui->Show();
    // 4 s after "c" and 2 s after "d"; the further 1.5 s below take "d" to 3.5 s.
    e.StepSeconds(2);
    EXPECT_TRUE(ui->IsVisible());
    e.StepSeconds(1.5);
    EXPECT_FALSE(ui->IsVisible());
}

}  // namespace impulsetest
