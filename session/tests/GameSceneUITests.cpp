/*
 * Exercises panel switching in the scene UI, the homepage navigation bar and the item-collected
 * sequence on an engine stepped by hand. The base fixture holds the engine and the app services,
 * and two derived fixtures add what their panel needs. A test wires references, calls Setup,
 * triggers an action, then steps time and checks visibility, text or what callbacks recorded.
 * Frames last 0.05 s, so the expectations depend on how far a fade or tween has got at that
 * moment.
 */
#include <gtest/gtest.h>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "session/tests/SessionTestSupport.h"
#include "session/ui/GameSceneUI.h"
#include "session/ui/HomepageNavBarUI.h"
#include "session/ui/ItemCollectedSequenceUI.h"

namespace {

// The engine is declared first because App's constructor creates scene objects in it; destruction
// runs in reverse, so app goes before the engine.
struct SceneUI : ::testing::Test {
    engine::Engine e{sessiontest::Options()};
    sessiontest::App app;
};

TEST_F(SceneUI, OnePanelAtATimeHidesTheVisibleOneFirst) {
    auto* ui = sessiontest::MakePanel<session::GameSceneUI>("UI");
    ui->Setup();
    auto* a = sessiontest::MakePanel<core::TweenFadeUI>("A");
    auto* b = sessiontest::MakePanel<core::TweenFadeUI>("B");
    // Both panels start hidden, so the first ShowUIPanel has nothing to fade out.
    for (auto* p : {a, b}) {
        p->Setup();
        p->Hide();
    }
    std::vector<std::string> log;
    ui->ShowUIPanel(a, [&] { log.push_back("a up"); });
    e.Step(10);
    EXPECT_EQ(log, std::vector<std::string>{"a up"});
    ui->ShowUIPanel(b, [&] { log.push_back("b up:" + std::string(a->IsVisible() ? "a visible" : "a hidden")); });
    // Three frames are 0.15 s, half of a 0.3 s fade. The 20 frames after that leave room for a
    // fade out and a fade in of 6 frames each.
    e.Step(3);  // a's fade out is still running: b waits
    EXPECT_FALSE(b->IsVisible());
    e.Step(20);
    EXPECT_EQ(log.back(), "b up:a hidden");
    ui->ShowUIPanel(a);
    e.Step(20);
    // Panel a was shown twice and b once, yet there are two entries: showing a known panel again
    // adds no duplicate.
    EXPECT_EQ(ui->UIPanels().size(), 2u);
    EXPECT_TRUE(a->IsVisible());
    EXPECT_FALSE(b->IsVisible());
    EXPECT_TRUE(ui->IsAnyUIPanelVisible());
}

struct NavBar : SceneUI {
    session::HomepageNavBarUI* bar = nullptr;
    std::vector<std::string> log;

    // Needs bar to be set first, because the new button is parented under it.
    engine::Button* AddButton(const std::string& name) {
        engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>(name);
        o->GetTransform()->SetParent(bar->GetTransform(), false);
        return o->AddComponent<engine::Button>();
    }
};

TEST_F(NavBar, ButtonsRaiseTheirEventsAndAMissingButtonIsFine) {
    bar = sessiontest::MakePanel<session::HomepageNavBarUI>("NavBar");
    bar->button_Inventory = AddButton("Inventory");
    bar->button_Market = AddButton("Market");
    bar->button_Profile = AddButton("Profile");
    bar->button_Leaderboard = AddButton("Leaderboard");
    // No tutorial button was assigned, so Setup has to cope with the gap; the error check at the
    // end of the test covers this.
    bar->Setup();
    engine::Button* market = bar->button_Market.Get();
    market->onClick();  // no listener yet: nothing happens
    bar->OnInventoryButtonClicked += [&] { log.push_back("inventory"); };
    bar->OnMarketButtonClicked += [&] { log.push_back("market"); };
    bar->OnProfileButtonClicked += [&] { log.push_back("profile"); };
    bar->OnLeaderboardButtonClicked += [&] { log.push_back("leaderboard"); };
    // Subscribed although no tutorial button exists: a stray event would add an entry and break
    // the exact comparison below.
    bar->OnTutorialButtonClicked += [&] { log.push_back("tutorial"); };
    for (auto* ref : {&bar->button_Inventory, &bar->button_Market, &bar->button_Profile, &bar->button_Leaderboard})
        ref->Get()->onClick();
    EXPECT_EQ(log, (std::vector<std::string>{"inventory", "market", "profile", "leaderboard"}));
    bar->Cleanup();
    // Cleanup has to take the bar's handler off the button again, which leaves onClick empty.
    EXPECT_FALSE(market->onClick);
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

struct ItemCollected : SceneUI {
    session::ItemCollectedSequenceUI* panel = nullptr;
    engine::Text* text = nullptr;
    int completed = 0;

    // Wires the references before Setup and attaches the completion counter last. Tests then call
    // Show and Init, in that order.
    void SetUp() override {
        engine::SceneObject* root = engine::SceneObject::CreateWith<engine::RectTransform>("ItemCollected");
        auto* group = root->AddComponent<engine::CanvasGroup>();
        root->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1080, 1920});
        engine::SceneObject* item = engine::SceneObject::CreateWith<engine::RectTransform>("Item");
        item->GetTransform()->SetParent(root->GetTransform(), false);
        engine::SceneObject* message = engine::SceneObject::CreateWith<engine::RectTransform>("Message");
        message->GetTransform()->SetParent(root->GetTransform(), false);
        panel = root->AddComponent<session::ItemCollectedSequenceUI>();
        panel->canvasGroup_Root = group;
        panel->transf_Item = item->GetTransform();
        panel->image_Item = item->AddComponent<engine::Image>();
        text = message->AddComponent<engine::Text>();
        panel->text_Message = text;
        panel->Setup();
        panel->OnSequenceCompleted += [this] { ++completed; };
    }
};

TEST_F(ItemCollected, NoMessagesEndsTheRunAtOnce) {
    panel->Show();
    panel->Init(nullptr, {});
    e.StepSeconds(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(text->GetText(), "");
}

TEST_F(ItemCollected, MessagesFollowEachOtherThenTheItemFliesOff) {
    panel->Show();
    panel->Init(nullptr, {"first", "second"});
    // The checks fall 1.5, 3.5, 4.5 and 10.5 s after Init, so a change to the sequence's durations
    // can move a check into another phase.
    e.StepSeconds(1.5f);  // spun in, holding the first message
    EXPECT_EQ(text->GetText(), "first");
    e.StepSeconds(2.0f);  // the first message is fading out
    EXPECT_EQ(text->GetText(), "first");
    e.StepSeconds(1.0f);
    EXPECT_EQ(text->GetText(), "second");
    EXPECT_EQ(completed, 0);
    e.StepSeconds(6.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_LT(panel->transf_Item.Get()->LocalPosition().x, -1000.0f);
    // A second run starts from the start position again.
    panel->Show();
    panel->Init(nullptr, {"again"});
    // No frame is stepped after Show and Init, so the reset must happen inside those calls and not
    // in a tween's first frame.
    EXPECT_EQ(panel->transf_Item.Get()->LocalPosition().x, 0.0f);
}

}  // namespace
