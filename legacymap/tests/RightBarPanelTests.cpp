/*
 * Exercises the right bar alone on a test HUD: its spendable slots, the collapsing column, the
 * inventory overlay, the sliding of the whole bar and what its buttons open. Each test calls Make
 * first, which creates the bar and lets it start, then acts through its methods, buttons or
 * injected input. Moves and fades take time, so the final state is checked after half a second of
 * frames. Player state, the current game and the market event are shared outside the bar and are
 * set by the tests.
 */
#include <gtest/gtest.h>

#include "backend/legacy/GameItemCollection.h"
#include "backend/legacy/IGameManager.h"
#include "backend/legacy/UserData.h"
#include "core/ui/effects/CameraCanvasOverlayHelper.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "legacymap/RightBarPanel.h"
#include "legacymap/tests/LegacyHudSupport.h"

namespace legacymap::test {
namespace {

struct RightBar : LegacyHud {
    RightBarPanel* bar = nullptr;
    int marketOpened = 0;

    void Make(bool startCollapsed = false) {
        bar = RightBarPanel::Create(canvas);
        // Must be set before the first frames run, because the bar takes its starting state from
        // it.
        bar->startCollapsed = startCollapsed;
        // Each call adds one more handler, so a test that counts openings must make the bar only
        // once.
        RightBarPanel::OnMarketOpened() += [this] { ++marketOpened; };
        e.Step(2);
    }
    std::string SlotLabel(int i) const {
        // The search includes inactive children, so the label is found even while it is hidden.
        return bar->_buttonsSpendables[static_cast<size_t>(i)]->GetSceneObject()->GetComponentInChildren<engine::Text>(true)->GetText();
    }
};

TEST_F(RightBar, StartsExpandedWithZeroCountsAndTheInventoryClosed) {
    Make();
    EXPECT_TRUE(bar->IsExpanded());
    EXPECT_TRUE(bar->IsActive());
    EXPECT_EQ(SlotLabel(0), "0");
    EXPECT_EQ(bar->GetSpendableCount(2), 0);
    e.StepSeconds(0.5);
    EXPECT_FALSE(bar->_inventoryCanvasGroup->GetSceneObject()->ActiveSelf());
}

TEST_F(RightBar, AStartCollapsedBarReadsCollapsedAndSitsAtTheColumnHeight) {
    Make(true);
    EXPECT_FALSE(bar->IsExpanded());
    EXPECT_TRUE(bar->IsCollapsed());
    // Nothing but the two starting frames has run, so the column is put in its place at once and
    // does not slide there.
    EXPECT_EQ(bar->_buttonsContainer->AnchoredPosition().y, bar->CollapsedPos().y);
    EXPECT_TRUE(bar->_buttonsMask->Enabled());
}

TEST_F(RightBar, SpendableCountsLiveInTheirLabels) {
    Make();
    bar->SetSpendableCount(1, 5);
    EXPECT_EQ(bar->GetSpendableCount(1), 5);
    auto* image = bar->_buttonsSpendables[1]->GetSceneObject()->GetComponent<engine::Image>();
    EXPECT_EQ(image->GetColor(), engine::Color::White());
    bar->SetSpendableCount(1, 0);
    // A count of zero greys the slot out, and a count above it gives the plain white back.
    EXPECT_EQ(image->GetColor(), bar->color_disabled);

    // The label is the only store of the count, so a text that is no number reads as 0.
    bar->_buttonsSpendables[0]->GetSceneObject()->GetComponentInChildren<engine::Text>(true)->SetText("many");
    EXPECT_EQ(bar->GetSpendableCount(0), 0);

    // The slots are 0 to 2, so these are the nearest wrong indexes. Reading one gives -1, which
    // sets it apart from an empty slot's 0.
    for (int index : {-1, 3}) {
        e.Log().ClearRecent();
        bar->SetSpendableCount(index, 9);
        EXPECT_EQ(bar->GetSpendableCount(index), -1) << index;
        // Setting and reading together log one warning. The log is cleared for each index so that
        // the other one's warning isn't counted.
        EXPECT_EQ(Warnings(), std::vector<std::string>{"Collapsable buttons does not contain index: " +
                                                       std::to_string(index)});
    }
}

TEST_F(RightBar, CollapseAndExpandMoveTheColumnOnce) {
    Make();
    bar->Collapse(false);
    // Repeats the call while the first move is still running. The column must end at the same
    // height as after one call.
    bar->Collapse(false);
    e.StepSeconds(0.5);
    EXPECT_EQ(bar->_buttonsContainer->AnchoredPosition().y, bar->CollapsedPos().y);
    EXPECT_FALSE(bar->IsExpanded());
    bar->Expand(false);
    e.StepSeconds(0.5);
    EXPECT_EQ(bar->_buttonsContainer->AnchoredPosition(), bar->ExpandedPos());
    EXPECT_TRUE(bar->IsExpanded());
    // Expanding an already expanded bar must not turn the toggle's picture any further, so its
    // angle is kept for comparison.
    float angle = bar->image_minMaximize->GetTransform()->LocalEulerAngles().z;
    bar->Expand(false);
    e.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(bar->image_minMaximize->GetTransform()->LocalEulerAngles().z, angle);
}

// What each button shows is a drawn picture, never an empty box: the menu buttons a pictogram,
// the toggle a chevron that follows the column.
TEST_F(RightBar, EveryButtonShowsADrawnPicture) {
    Make();
    // A sprite without a texture would draw as an empty box, so both are required.
    auto drawn = [](const std::shared_ptr<engine::Sprite>& sprite) { return sprite && sprite->GetTexture(); };
    // The list holds pointers to the bar's button fields, and each is read from the bar inside the
    // loop.
    for (auto button : {&RightBarPanel::_buttonMarket, &RightBarPanel::_buttonInventory, &RightBarPanel::_buttonProfile,
                        &RightBarPanel::_buttonTutorial, &RightBarPanel::_buttonShowLeaderboard, &RightBarPanel::_buttonCoins}) {
        engine::Transform* icon = (bar->*button)->GetTransform()->Find("Icon");
        ASSERT_TRUE(icon) << (bar->*button)->GetSceneObject()->Name();
        EXPECT_TRUE(drawn(icon->GetSceneObject()->GetComponent<engine::Image>()->GetSprite()));
    }
    for (auto& slot : bar->_buttonsSpendables)
        EXPECT_TRUE(drawn(slot->GetSceneObject()->GetComponent<engine::Image>()->GetSprite()));
    const std::shared_ptr<engine::Sprite> expanded = bar->image_minMaximize->GetSprite();
    EXPECT_TRUE(drawn(expanded));
    bar->Collapse(false);
    e.StepSeconds(0.5);
    const std::shared_ptr<engine::Sprite> collapsed = bar->image_minMaximize->GetSprite();
    EXPECT_TRUE(drawn(collapsed));
    // The chevron changes to another texture, not just another sprite, and expanding brings back
    // the very same sprite.
    EXPECT_NE(collapsed->GetTexture(), expanded->GetTexture());
    bar->Expand(false);
    e.StepSeconds(0.5);
    EXPECT_EQ(bar->image_minMaximize->GetSprite(), expanded);
}

// A slot shows the running game's picture of the spendable in its place in the game's list;
// a slot whose spendable has no picture, or that has no spendable, keeps its stand-in.
TEST_F(RightBar, SlotsShowTheGamesSpendablePictures) {
    backend::PayloadAppData app;
    app.games.emplace_back();
    app.games.back().gameData.emplace();
    backend::PayloadGameData& data = *app.games.back().gameData;
    data.id = "legacy";
    // Two spendables for three slots cover each case: the first has no picture, the second has
    // one, and the third slot has no spendable.
    data.spendables = {{"s1", "Lens", "tool"}, {"s2", "Rope", "tool"}};
    database->SetGameItemCollection(std::make_shared<backend::GameItemCollection>(app));
    // The id must equal the one in the game data, or the bar would not find the list of
    // spendables.
    backend::UserData::SetGameId("legacy");
    struct Game : backend::IGameManager {
        std::shared_ptr<engine::Sprite> rope = std::make_shared<engine::Sprite>();
        std::shared_ptr<engine::Sprite> GetSpendableImage(const std::string& id) override {
            return id == "s2" ? rope : nullptr;
        }
    } game;
    // Set before the bar is made, so the pictures are there to be asked for when it fills its
    // slots.
    backend::IGameManager::SetCurrentInstance(&game);
    Make();
    auto picture = [this](int i) {
        return bar->_buttonsSpendables[static_cast<size_t>(i)]->GetSceneObject()->GetComponent<engine::Image>()->GetSprite();
    };
    EXPECT_EQ(picture(1), game.rope);
    for (int i : {0, 2}) EXPECT_EQ(picture(i)->Name(), "Token") << i;
    // The game is a local of this test, so the shared pointer to it must be cleared before it goes
    // out of scope. The game id is reset for the same reason of not reaching later tests.
    backend::IGameManager::SetCurrentInstance(nullptr);
    backend::UserData::SetGameId("");
}

// Button taps by player kind: a guest never opens the market nor reaches the host's shops.
TEST_F(RightBar, ButtonTapsByPlayer) {
    struct Row {
        const char* name;
        bool signedIn, offline;
        engine::Ref<engine::Button> RightBarPanel::*button;
        int opened;
        std::vector<std::string> messages;
    };
    // Being offline stops the market but not the coins, which still send "2" to the host. A guest
    // gets neither, yet the profile button works without signing in and sends "3".
    const std::vector<Row> rows = {
        {"guest market", false, false, &RightBarPanel::_buttonMarket, 0, {}},
        {"guest coins", false, false, &RightBarPanel::_buttonCoins, 0, {}},
        {"guest overlay coins", false, false, &RightBarPanel::_buttonInventoryCoins, 0, {}},
        {"market", true, false, &RightBarPanel::_buttonMarket, 1, {}},
        {"offline market", true, true, &RightBarPanel::_buttonMarket, 0, {}},
        {"coins", true, false, &RightBarPanel::_buttonCoins, 0, {"2"}},
        {"offline coins", true, true, &RightBarPanel::_buttonCoins, 0, {"2"}},
        {"guest profile", false, false, &RightBarPanel::_buttonProfile, 0, {"3"}},
        {"leaderboard", true, false, &RightBarPanel::_buttonShowLeaderboard, 0, {}},
    };
    Make();
    for (const Row& row : rows) {
        SignIn(row.signedIn);
        SetOffline(row.offline);
        // One bar serves all rows, so the opening count and the sent messages start from nothing
        // for each tap.
        marketOpened = 0;
        platform->sent.clear();
        (bar->*row.button)->onClick();
        EXPECT_EQ(marketOpened, row.opened) << row.name;
        EXPECT_EQ(UIMessages(), row.messages) << row.name;
    }
}

TEST_F(RightBar, TheOfflineMarketShowsTheOfflineMessage) {
    Make();
    SignIn(true);
    SetOffline(true);
    bar->_buttonMarket->onClick();
    EXPECT_EQ(core::MessageManager::Instance()->ActiveMessage(), core::MessageTypes::CUSTOM_TEXT);
}

TEST_F(RightBar, TheCameraPriorityCollapsesTheColumnAndGivesItBack) {
    // Both starting states are needed: the release must restore what was there before, not simply
    // expand the column.
    for (bool startCollapsed : {false, true}) {
        Make(startCollapsed);
        auto* helper = engine::SceneObject::Create("Helper")->AddComponent<core::CameraCanvasOverlayHelper>();
        helper->GetPriorityForCamera();
        e.StepSeconds(0.5);
        EXPECT_TRUE(bar->IsCollapsed()) << startCollapsed;
        helper->ReleasePriorityToOverlay();
        e.StepSeconds(0.5);
        EXPECT_EQ(bar->IsCollapsed(), startCollapsed);
        EXPECT_EQ(bar->IsExpanded(), !startCollapsed);
        // The next round makes a new bar and helper. The old ones are destroyed, and a frame is
        // run for that to take effect, so that they don't react as well.
        engine::Destroy(bar->GetSceneObject());
        engine::Destroy(helper->GetSceneObject());
        e.Step();
    }
}

TEST_F(RightBar, TheBackKeyClosesTheInventoryOnlyWhileItIsOpen) {
    Make();
    e.StepSeconds(0.5);
    // The first press comes while the inventory is closed and must change nothing. Only the
    // second, with the overlay fully shown, has something to close.
    engine::InputInjector::BackButton();
    e.Step();
    EXPECT_FALSE(bar->_inventoryCanvasGroup->GetSceneObject()->ActiveSelf());
    bar->_buttonInventory->onClick();
    e.StepSeconds(0.5);
    EXPECT_EQ(bar->_inventoryCanvasGroup->Alpha(), 1);
    engine::InputInjector::BackButton();
    e.StepSeconds(0.5);
    EXPECT_FALSE(bar->_inventoryCanvasGroup->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(bar->IsExpanded());
}

// The open overlay takes taps: its close button closes it.
TEST_F(RightBar, TheOpenInventoryClosesByItsCloseButton) {
    // An injected tap reaches a button only through an event system, unlike the direct onClick
    // calls elsewhere.
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    Make();
    bar->Show(true);
    e.StepSeconds(0.5);
    bar->_buttonInventory->onClick();
    e.StepSeconds(0.5);
    // Read after the overlay has finished opening, so the tap lands where the button has come to
    // rest.
    const engine::Vector3 close = bar->_buttonInventoryClose->GetTransform()->Position();
    engine::InputInjector::Tap(0, {close.x, close.y});
    e.StepSeconds(0.5);
    EXPECT_FALSE(bar->_inventoryCanvasGroup->GetSceneObject()->ActiveSelf());
}

TEST_F(RightBar, ShowAndHideSlideTheBar) {
    Make();
    bar->Hide(true);
    // An immediate hide is complete after one frame, while the animated one further down is given
    // half a second. Both must end at the same slid-out position with the bar inactive.
    e.Step();
    EXPECT_FALSE(bar->IsActive());
    EXPECT_EQ(bar->_rightBarContainer->AnchoredPosition(), bar->SlideOutPos());
    bar->Show(true);
    e.StepSeconds(0.5);
    EXPECT_TRUE(bar->IsActive());
    EXPECT_EQ(bar->_rightBarContainer->AnchoredPosition(), bar->SlideInPos());
    bar->Hide(false);
    e.StepSeconds(0.5);
    EXPECT_FALSE(bar->IsActive());
    EXPECT_EQ(bar->_rightBarContainer->AnchoredPosition(), bar->SlideOutPos());
}

}  // namespace
}  // namespace legacymap::test
