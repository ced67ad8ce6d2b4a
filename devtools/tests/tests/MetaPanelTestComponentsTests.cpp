/*
 * Drives the test scenes for several panels: gift box, inventory, tutorial, spendable use and the
 * two collected-item displays. Each test creates its own engine, loads one scene component and
 * steps so that its start builds the panel. Settings that shape the panel are changed before that
 * step. The tests then act through buttons or the component's methods, let game time pass, and
 * read the result from the panel and from counts of logged messages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devtools/tests/GiftBoxTest.h"
#include "devtools/tests/InventoryPanelTest.h"
#include "devtools/tests/ItemCollectedSequenceTest.h"
#include "devtools/tests/MetaPanelTestScene.h"
#include "devtools/tests/SpendableCollectedTest.h"
#include "devtools/tests/TutorialTest.h"
#include "devtools/tests/UseSpendablesPanelTest.h"
#include "devtools/tests/tests/MetaPanelTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "session/data/DataSpendable.h"
#include "session/data/ListDataSpendable.h"

namespace devtools::test {
namespace {

using engine::LogType;

TEST(GiftBoxTest, TwoGroupsOfTwoFlyFourIconsOneAfterTheOtherToTheInventoryTarget) {
    engine::Engine e{engine::test::QuietOptions()};
    GiftBoxTest* test = LoadTestScene<GiftBoxTest>(e);
    ASSERT_EQ(test->Spendables.Size(), 2u);
    e.Step(3);
    // The panel is made during the start, so the steps above must come before anything that
    // dereferences it.
    ASSERT_TRUE(test->_uiGiftBox);
    meta::GiftBoxUI& box = *test->_uiGiftBox;
    auto* inventory = test->GetSceneObject()->GetComponentInChildren<meta::InventoryPanelUI>(true);
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->SpendablesButtons().size(), 4u);
    ASSERT_EQ(box.SpendableIcons().size(), 4u);

    struct Arrival {
        std::string id;
        long long frame;
        engine::Vector2 at;
    };
    std::vector<Arrival> arrivals;
    box.OnSpendableAwarded += [&](const std::string& id) {
        // The number of arrivals so far is also the index of the icon now landing. Its position is
        // read inside the handler to catch it at the moment of the award.
        const size_t index = arrivals.size();
        arrivals.push_back({id, e.FrameCount(), box.SpendableIcons()[index]->AnchoredPosition()});
    };
    // Two seconds without a tap must award nothing, so the arrivals recorded later come from the
    // opening.
    e.StepSeconds(2);
    EXPECT_TRUE(arrivals.empty()) << "the box wobbles until it is tapped";
    box.button_Open->onClick();
    ASSERT_TRUE(StepFramesUntil(e, [&] { return !box.IsVisible(); }));

    ASSERT_EQ(arrivals.size(), 4u);
    const std::vector<std::string> order = {"test-fireball", "test-iceball", "test-potion", "test-shield"};
    // All four icons must end at this same point, within 0.01 on each axis.
    const engine::Vector2 target = inventory->GetInventoryButtonViewportPosition();
    for (size_t i = 0; i < arrivals.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(arrivals[i].id, order[i]);
        EXPECT_NEAR(arrivals[i].at.x, target.x, 0.01f);
        EXPECT_NEAR(arrivals[i].at.y, target.y, 0.01f);
        if (i > 0) {
            // Strictly later frames, so two icons landing in the same frame would fail.
            EXPECT_GT(arrivals[i].frame, arrivals[i - 1].frame);
        }
    }
}

// Builds one group in the form the scene's Spendables field takes. Each string in spendableIds
// becomes the id of one entry, and the inventory's buttons give the same string back from Id().
session::GameDataManager::InventorySpendablesGroups Group(const std::string& id, const std::string& title,
                                                         std::vector<std::string> spendableIds) {
    session::GameDataManager::InventorySpendablesGroups group;
    group.Id = id;
    group.Title = host::LocKeyLookup("", title);
    auto list = std::make_shared<session::ListDataSpendable::ListType>();
    for (const std::string& s : spendableIds) list->push_back(MetaPanelTestScene::Spendable(s, s, {1, 1, 1, 1}));
    group.spendables = std::make_shared<session::ListDataSpendable>(list);
    return group;
}

// Reads the titles from the objects the panel built, in child order, so it shows what was kept and
// not what was passed in. Children without an InventoryGroup are skipped.
std::vector<std::string> GroupTitles(meta::InventoryPanelUI& panel) {
    std::vector<std::string> out;
    engine::Transform* container = panel._inventoryGroupsContainer->GetTransform();
    for (int i = 0; i < container->ChildCount(); ++i)
        if (auto* group = container->GetChild(i)->GetSceneObject()->GetComponent<meta::InventoryGroup>())
            out.push_back(group->Title->GetText());
    return out;
}

TEST(InventoryPanelTest, GroupsKeepTheirOrderAnEmptyTitleIsLeftOutAndARepeatedTitleKeepsTheFirst) {
    engine::Engine e{engine::test::QuietOptions()};
    InventoryPanelTest* test = LoadTestScene<InventoryPanelTest>(e);
    // Group b has no title and d repeats the title of a, so both are left out together with "lost"
    // and "shadow". Four groups go in, and two groups with three buttons come out.
    test->Spendables = {Group("a", "weapons", {"fireball", "iceball"}), Group("b", "", {"lost"}),
                        Group("c", "potions", {"potion"}), Group("d", "weapons", {"shadow"})};
    e.Step();
    ASSERT_TRUE(test->_inventoryPanel);
    meta::InventoryPanelUI& panel = *test->_inventoryPanel;
    EXPECT_EQ(GroupTitles(panel), (std::vector<std::string>{"weapons", "potions"}));
    std::vector<std::string> ids;
    for (const auto& b : panel.SpendablesButtons()) ids.push_back(b->Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"fireball", "iceball", "potion"}));
    // The one warning belongs to group d. The first "weapons" group stays as it was, and nothing
    // is merged into it.
    EXPECT_EQ(CountLogged(e, LogType::Warning, "repeats the title \"weapons\""), 1);
    EXPECT_TRUE(panel.IsVisible()) << "it slides in at start";
}

TEST(InventoryPanelTest, ItsOperationsReachThePanel) {
    engine::Engine e{engine::test::QuietOptions()};
    InventoryPanelTest* test = LoadTestScene<InventoryPanelTest>(e);
    e.Step();
    ASSERT_TRUE(test->_inventoryPanel);
    meta::InventoryPanelUI& panel = *test->_inventoryPanel;
    // Lets the opening slide finish before the operations are tried.
    e.StepSeconds(1);

    test->SetKeyCount(42);
    EXPECT_EQ(panel._buttonInventoryCoins->GetSceneObject()->GetComponentInChildren<engine::Text>(true)->GetText(), "42");
    // This id comes from the scene's own default groups, since the test sets none.
    test->SetSpendableAmount("test-fireball", 5);
    EXPECT_EQ(panel.GetSpendableAmount("test-fireball"), 5);
    test->SetInteractable(false);
    EXPECT_FALSE(panel.IsInteractable());
    test->SetInteractable(true);
    test->PunchScaleInventoryButton(3);

    int flown = 0;
    // Subscribed before the animation starts, so its end cannot be missed. The count must be
    // exactly one, which also rules out a repeated event.
    panel.OnSpendablesAddAnimationFinished += [&] { ++flown; };
    test->TestSpendablePurchaseAnimation();
    e.StepSeconds(1);
    EXPECT_EQ(flown, 1);

    test->TweenHide();
    // Hiding and showing are animated, so visibility is checked only after time has passed.
    e.StepSeconds(1);
    EXPECT_FALSE(panel.IsVisible());
    test->TweenShow();
    e.StepSeconds(1);
    EXPECT_TRUE(panel.IsVisible());
}

TEST(TutorialTest, ItsPagesComeFromTheSceneOrThePanelFullOrShort) {
    struct Case {
        bool custom;
        bool shortVersion;
        size_t pages;
    };
    // The panel's own pages number three in full and two in the short version. With custom pages
    // there is one, and the short flag makes no difference.
    for (const Case& c : std::vector<Case>{{false, false, 3}, {false, true, 2}, {true, false, 1}, {true, true, 1}}) {
        SCOPED_TRACE(std::to_string(c.custom) + " " + std::to_string(c.shortVersion));
        engine::Engine e{engine::test::QuietOptions()};
        TutorialTest* test = LoadTestScene<TutorialTest>(e);
        test->UseCustomPages = c.custom;
        test->ShowShortVersion = c.shortVersion;
        e.Step();
        ASSERT_TRUE(test->uiTutorial);
        EXPECT_EQ(test->uiTutorial->TutorialPages().size(), c.pages);
        EXPECT_TRUE(test->uiTutorial->IsVisible());
        // Read straight after the first step: a fade-in would still be below 1 here.
        EXPECT_EQ(test->uiTutorial->GetCanvasGroup()->Alpha(), 1) << "shown at once";
    }
}

TEST(TutorialTest, ClosingFadesThePanelOutOnceAndTheCloseOfAHiddenPanelStartsNoHide) {
    engine::Engine e{engine::test::QuietOptions()};
    TutorialTest* test = LoadTestScene<TutorialTest>(e);
    e.Step();
    ASSERT_TRUE(test->uiTutorial);
    meta::TutorialUI& panel = *test->uiTutorial;
    int closes = 0;
    // Counts closes independently of the scene's own handling of the same event.
    panel.OnClose += [&] { ++closes; };

    // Shown at once, the panel has bound only its last page's lets-go button.
    panel.DoClickLetsGoButton();
    // The click only begins the fade, so the panel still counts as visible until time has passed.
    EXPECT_TRUE(panel.IsVisible()) << "it fades";
    e.StepSeconds(1);
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_EQ(closes, 1);
    // Each completed close leaves one such line, because a close that finds the panel hidden
    // starts no further hide. The two closes below bring the total to three.
    EXPECT_EQ(CountLogged(e, LogType::Log, "already hidden"), 1);

    test->Show();
    e.StepSeconds(1);
    EXPECT_TRUE(panel.IsVisible());
    // After an ordinary Show the small close button works too, unlike after the instant display at
    // start.
    panel.buttonCloseSmall->onClick();
    e.StepSeconds(1);
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_EQ(closes, 2);
    test->Show();
    e.StepSeconds(1);
    // Hiding through the component must raise the close event just as the buttons do, hence the
    // third close.
    test->Hide();
    e.StepSeconds(1);
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(CountLogged(e, LogType::Log, "already hidden"), 3);
}

TEST(UseSpendablesPanelTest, BuildsOneButtonPerUnitOrNoneForListsOfDifferentLengths) {
    struct Case {
        std::vector<int> counts;
        size_t buttons;
        int warnings;
    };
    // Counts of 2 and 1 give 2 + 1 = 3 buttons. A single count no longer matches the length of the
    // other lists, so no button is built and one warning is logged, though the panel still opens.
    for (const Case& c : std::vector<Case>{{{2, 1}, 3, 0}, {{2}, 0, 1}}) {
        SCOPED_TRACE(c.counts.size());
        engine::Engine e{engine::test::QuietOptions()};
        UseSpendablesPanelTest* test = LoadTestScene<UseSpendablesPanelTest>(e);
        test->SpendablesCount = c.counts;
        e.Step();
        ASSERT_TRUE(test->_useSpendablesPanel);
        EXPECT_EQ(test->_useSpendablesPanel->Buttons().size(), c.buttons);
        EXPECT_EQ(CountLogged(e, LogType::Warning, "All lists must have the same number of entries."), c.warnings);
        EXPECT_TRUE(test->_useSpendablesPanel->IsVisible());
    }
}

TEST(SpendableCollectedTest, ShowingTwiceMakesThePanelOnceAndEachFadeOutLogsCompleted) {
    engine::Engine e{engine::test::QuietOptions()};
    SpendableCollectedTest* test = LoadTestScene<SpendableCollectedTest>(e);
    e.Step();
    ASSERT_TRUE(test->_spendableCollectedUI);
    location::SpendableCollectedUI* first = test->_spendableCollectedUI.Get();
    EXPECT_TRUE(first->IsVisible());
    // Waits for the logged line instead of a fixed time, because the panel must first stay up and
    // then fade.
    ASSERT_TRUE(StepFramesUntil(e, [&] { return CountLogged(e, LogType::Log, "Completed!") == 1; }));
    EXPECT_FALSE(first->IsVisible());
    // A lower bound only: the panel may not finish before its display time has passed.
    EXPECT_GE(e.GameTime(), test->ShowDuration);

    test->Show();
    // The same pointer shows that the first panel is reused. The child count, which includes
    // inactive objects, shows that no second one was created beside it.
    EXPECT_EQ(test->_spendableCollectedUI.Get(), first);
    EXPECT_EQ(test->GetSceneObject()->GetComponentsInChildren<location::SpendableCollectedUI>(true).size(), 1u);
    // The count goes from one to two, so the completion is reported for the second showing as
    // well.
    ASSERT_TRUE(StepFramesUntil(e, [&] { return CountLogged(e, LogType::Log, "Completed!") == 2; }));
}

TEST(ItemCollectedSequenceTest, ARunLogsSequenceCompletedAfterTheFadeAndNoMessagesFadeOutAtOnce) {
    struct Case {
        std::vector<std::string> messages;
        int warnings;
    };
    // An empty list is not refused: it logs one warning, still shows the panel and still reaches
    // the completion line.
    for (const Case& c : std::vector<Case>{{{"one", "two"}, 0}, {{}, 1}}) {
        SCOPED_TRACE(c.messages.size());
        engine::Engine e{engine::test::QuietOptions()};
        ItemCollectedSequenceTest* test = LoadTestScene<ItemCollectedSequenceTest>(e);
        // Set before the step, so the messages are in place when the component starts.
        test->messages = c.messages;
        e.Step();
        ASSERT_TRUE(test->_uiItemCollectedSequence);
        session::ItemCollectedSequenceUI& panel = *test->_uiItemCollectedSequence;
        EXPECT_FALSE(panel.IsVisible()) << "hidden by its set-up";
        test->ShowSequence();
        EXPECT_EQ(CountLogged(e, LogType::Warning, "We need at least one message."), c.warnings);
        EXPECT_TRUE(panel.IsVisible());
        // Checked right after the call, so a completion reported without waiting for the fade
        // would fail, even when there are no messages.
        EXPECT_EQ(CountLogged(e, LogType::Log, "SEQUENCE COMPLETED!"), 0);
        ASSERT_TRUE(StepFramesUntil(e, [&] { return CountLogged(e, LogType::Log, "SEQUENCE COMPLETED!") == 1; }));
        // By the time the completion line appears, the panel must already be hidden.
        EXPECT_FALSE(panel.IsVisible());
    }
}

}  // namespace
}  // namespace devtools::test
