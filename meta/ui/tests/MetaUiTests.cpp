/*
 * Runs five panels through their public calls and checks the callbacks, warnings and state that
 * come out. Each test starts an engine before it creates a canvas and a panel, then moves time on
 * with StepSeconds where a tween or countdown has to run. Callbacks append short strings to a
 * local vector, so one comparison covers which were raised, how often and in what order. Buttons
 * are pressed by calling onClick directly or through the panel's Do methods, without any pointer
 * input.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/RectTransform.h"
#include "meta/ui/GiftBoxUI.h"
#include "meta/ui/ImpulsePurchaseUI.h"
#include "meta/ui/InventoryPanelUI.h"
#include "meta/ui/MarketplaceUI.h"
#include "meta/ui/TutorialUI.h"
#include "session/data/DataSpendable.h"

namespace {

engine::EngineOptions Options() {
    engine::EngineOptions o = engine::test::QuietOptions();
    o.frameSeconds = 0.05;
    return o;
}

// Keeps log order and repeats, so a test can tell one warning from the same warning raised twice.
std::vector<std::string> Warnings(engine::Engine& e) {
    std::vector<std::string> out;
    for (auto& [t, msg] : e.Log().Recent())
        if (t == engine::LogType::Warning) out.push_back(msg);
    return out;
}

// Gives the panels a parent with a RectTransform. The tests call it after constructing their
// engine, and hold the result as a plain pointer that they do not own.
engine::Transform* Canvas() {
    return engine::SceneObject::CreateWith<engine::RectTransform>("Canvas")->GetTransform();
}

std::shared_ptr<session::DataSpendable> Spendable(const std::string& id) {
    auto s = std::make_shared<session::DataSpendable>();
    s->Id = id;
    return s;
}

TEST(GiftBoxUI, MismatchedTargetsMakeNoImagesAndAMatchedBoxAwardsInOrder) {
    engine::Engine e(Options());
    auto* box = meta::GiftBoxUI::Create(Canvas());
    box->Setup();
    // Two spendables against one target position: the mismatch leaves no images and logs one
    // warning.
    box->Init({Spendable("a"), Spendable("b")}, {{0.5f, 0.5f}});
    EXPECT_TRUE(box->FlyingImages().empty());
    EXPECT_EQ(Warnings(e),
              std::vector<std::string>{"The number of spendables textures must match the number of target positions"});

    // The same box accepts a matching Init afterwards, so the rejected one leaves nothing behind
    // that blocks it.
    box->Init({Spendable("a"), Spendable("b")}, {{0.2f, 0.9f}, {0.8f, 0.9f}});
    std::vector<std::string> events;
    box->OnSpendableAwarded += [&](const std::string& id) { events.push_back(id); };
    box->OnGiftboxAnimationCompleted += [&] { events.push_back("done"); };
    box->ShowTween();
    // Three seconds cover the whole opening, so both awards and the completion that follows them
    // are in the list.
    e.StepSeconds(3);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "done"}));
    EXPECT_FALSE(box->IsOpening());
}

TEST(InventoryPanelUI, AmountsOfUnknownIdsWarnAndRefreshKeepsShownAmounts) {
    engine::Engine e(Options());
    auto* panel = meta::InventoryPanelUI::Create(Canvas());
    panel->Setup();
    panel->Init({{"Throwables", {Spendable("rock"), Spendable("ball")}}});
    panel->SetSpendableAmount("rock", 4);
    panel->SetSpendableAmount("gem", 1);
    EXPECT_EQ(panel->GetSpendableAmount("gem"), 0);
    // The set and the get of "gem" each log the line, hence two equal entries. The failed get
    // still returns 0 instead of stopping the caller.
    EXPECT_EQ(Warnings(e), (std::vector<std::string>{"Couldn't find spendable with the id: gem",
                                                     "Couldn't find spendable with the id: gem"}));
    // Refreshing must not reset the amounts: "rock" still reads 4 and the buttons keep the order
    // they were given in.
    panel->RefreshInventory();
    EXPECT_EQ(panel->GetSpendableAmount("rock"), 4);
    EXPECT_EQ(panel->ButtonIds(), (std::vector<std::string>{"rock", "ball"}));

    std::vector<std::string> clicked;
    panel->OnSpendableButtonClicked += [&](const std::string& id) { clicked.push_back(id); };
    panel->GetSpendableButton("ball")->onClick();
    EXPECT_EQ(clicked, std::vector<std::string>{"ball"});
    EXPECT_EQ(panel->GetInventoryButtonViewportPosition(), engine::Vector2::Zero());
}

TEST(ImpulsePurchaseUI, EachWayOutRaisesItsCallbacksInOrderThenHides) {
    enum class Way { Purchase, Close, Countdown };
    struct Case {
        Way way;
        // True feeds the panel through AddDataExchange, false through AddDataMagicPouch. The
        // callbacks hand the flag back, and std::to_string turns it into the "1" or "0" seen in
        // the expected lines.
        bool exchange;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {Way::Purchase, true, {"selected 1"}},
        {Way::Purchase, false, {"selected 0"}},
        {Way::Close, true, {"failed", "denied 1 left"}},
        {Way::Countdown, false, {"failed", "expired 0"}},
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps a countdown or panel of the previous case from reaching
        // this one.
        engine::Engine e(Options());
        auto* panel = meta::ImpulsePurchaseUI::Create(Canvas());
        panel->Setup();
        std::vector<std::string> events;
        meta::ImpulsePurchaseUI::ImpulsePurchaseUIPanelParameters p;
        // The countdown is two seconds. Closing after 0.5 s leaves about 1.5 s, so the callback
        // sees a positive remainder and the line ends in " left".
        p.SecondsToPurchase = 2;
        p.OnPurchaseButtonSelected = [&](bool exchange) { events.push_back("selected " + std::to_string(exchange)); };
        panel->OnPurchaseFailed = [&] { events.push_back("failed"); };
        panel->OnPurchaseDeniedExplicit = [&](bool exchange, float remaining) {
            events.push_back("denied " + std::to_string(exchange) + (remaining > 0 ? " left" : " none"));
        };
        panel->OnPurchaseDeniedCountdownExpired = [&](bool exchange) {
            events.push_back("expired " + std::to_string(exchange));
        };
        if (c.exchange)
            panel->AddDataExchange(p);
        else
            panel->AddDataMagicPouch(p);
        panel->Show();
        e.StepSeconds(0.5);
        // The Countdown case presses nothing and lets the time run out.
        if (c.way == Way::Purchase) panel->DoPurchaseButton();
        if (c.way == Way::Close) panel->DoCloseButton();
        // Brings the total to 2.5 s, past the countdown. For the purchase and close cases it also
        // shows that no expiry is raised after the panel has been left.
        e.StepSeconds(2);
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(panel->IsVisible());
    }
}

TEST(TutorialUI, ShortVersionPicksItsPagesAndEveryCloseRaisesOnClose) {
    engine::Engine e(Options());
    auto* panel = meta::TutorialUI::Create(Canvas());
    // Pages 0 and 2 carry the short-version flag, so the short Init below counts two pages and a
    // single NextPage reaches the last one.
    for (int i = 0; i < 4; ++i)
        panel->AddPage(engine::SceneObject::Create("Page" + std::to_string(i)), i % 2 == 0);
    panel->Setup();
    panel->Init(meta::TutorialUI::LastPageButtonType::LetsGo, true);
    EXPECT_EQ(panel->PageCount(), 2);
    // The button belongs to the last page, so it is off on the first and comes on after the turn.
    EXPECT_FALSE(panel->LetsGoButton()->GetSceneObject()->ActiveSelf());
    panel->NextPage();
    EXPECT_TRUE(panel->LetsGoButton()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(panel->HelpCenterButton()->GetSceneObject()->ActiveSelf());

    int closed = 0;
    panel->OnClose += [&] { ++closed; };
    panel->ShowTween();
    e.StepSeconds(1);
    panel->LetsGoButton()->onClick();
    EXPECT_EQ(closed, 0);  // the fade runs first
    e.StepSeconds(1);
    EXPECT_EQ(closed, 1);
    // Hide raises OnClose again although the panel has already closed, which makes the count 2.
    // Listeners have to tolerate the repeat.
    panel->Hide();
    EXPECT_EQ(closed, 2);
}

TEST(MarketplaceUI, PagesReportTheirChoicesAndHidingClearsTheCards) {
    engine::Engine e(Options());
    auto* panel = meta::MarketplaceUI::Create(Canvas());
    panel->Setup();
    std::vector<std::string> events;
    panel->OnSpecialItemClicked = [&](const std::string& id) { events.push_back("special " + id); };
    panel->OnCancelSpecial = [&] { events.push_back("cancel special"); };
    panel->OnPurchaseSingleItemsItemConfirmed = [&](const meta::MarketplaceUI::Cart& cart) {
        for (const auto& [id, n] : cart) events.push_back("buy " + id + " x" + std::to_string(n));
    };
    panel->Show();
    // Show brings the spinner up by itself; it is taken down further on by HideSpinner, once the
    // items are in.
    EXPECT_TRUE(panel->IsSpinnerVisible());
    panel->AddDataSpecialItem({"s1", "Offer", "10", "", "", "", "", {}});
    panel->AddDataSingleItem({"Rock", 2, nullptr, {{"rock", 1}}, "r"});
    panel->AddDataSingleItem({"Ball", 3, nullptr, {{"ball", 1}}, "b"});
    panel->HideSpinner();
    panel->SpecialItems()[0]->GetButton()->onClick();
    panel->DoCancel();
    panel->DoShowSingles();
    // Two adds of the second item give "buy ball x2". The rock was not added, so confirming
    // reports no line for it.
    panel->SingleItems()[1]->Add();
    panel->SingleItems()[1]->Add();
    panel->DoConfirm();
    EXPECT_EQ(events, (std::vector<std::string>{"special s1", "cancel special", "buy ball x2"}));
    // Hiding empties the special items but leaves both single items in place.
    panel->Hide();
    EXPECT_TRUE(panel->SpecialItems().empty());
    EXPECT_EQ(panel->SingleItems().size(), 2u);  // singles go only through CleanupDataSingleMarket
}

}  // namespace
