/*
 * Checks the legacy display that opens and closes the game's panels: which panel types it shows,
 * what counts as an active popup, how the right bar moves, and how preview mode, the help panel
 * and the offline indicator behave. The fixture registers a template for the help panel, creates a
 * full-screen display on the shared canvas and lets half a second pass. Tests then call Show and
 * Hide and step the engine, because several panels reach their final state only after an
 * animation.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "host/bridge/legacy/AppData.h"
#include "legacymap/GameUI.h"
#include "legacymap/InsufficientTokensPanel.h"
#include "legacymap/PreviewModeParts.h"
#include "legacymap/ItemsCollectionPanel.h"
#include "legacymap/RightBarPanel.h"
#include "legacymap/market/MarketPanel.h"
#include "legacymap/tests/LegacyHudSupport.h"
#include "meta/ui/TutorialUI.h"

namespace legacymap::test {
namespace {

using Type = GameUI::PanelTypes;

struct Display : LegacyHud {
    GameUI* ui = nullptr;
    Display() {
        // The name has to match the one assigned to the display below, since the help panel is
        // made from this template when it is first shown.
        e.GetTemplates().Register("LegacyHelp", [](engine::SceneObject& root) {
            meta::TutorialUI::Create(root.GetTransform());
        });
        ui = GameUI::Create(*core::PanelLayout::FullScreen(canvas, "Display"));
        ui->_tutorialUITemplate = "LegacyHelp";
        e.StepSeconds(0.5);
    }
};

// What Show and Hide do for each panel type, read back through IsPanelActive.
TEST_F(Display, PanelTypesDispatch) {
    // The flag is what IsPanelActive reports after Show. After Hide the answer has to be false for
    // each row, so it needs no column.
    struct Row {
        Type type;
        bool activeAfterShow;
    };
    const std::vector<Row> rows = {
        {Type::None, false},
        {Type::RightBarPanel, true},
        {Type::ItemInfoPanel, true},
        {Type::ItemsCollectionPanel, true},
        {Type::TopBanners, false},
        {Type::BottomPanel, false},
        {Type::InsufficientTokensPanel, true},
        {Type::ImpulsePurchasePanel, false},
        {Type::ImpulsePurchaseRewardPanel, false},
        {Type::TokenThrowPanel, true},
        {Type::ReportUnsafeLocationPanel, false},
        {Type::GiftboxPanel, true},
        {Type::MarketPanel, true},
        {Type::GameTutorialPanel, true},
        // The hint reads as not active even while it shows.
        {Type::SwipeTossTutorial, false},
        {Type::Leaderboard, false},
        {Type::Challenges, false},
    };
    SignIn(true);
    // The rows share one display, so each panel is hidden and given 0.6 seconds to close before
    // the next one opens.
    for (const Row& row : rows) {
        ui->Show(row.type);
        // The market is read in its first frame: its request has no backend here and closes it.
        if (row.type == Type::MarketPanel)
            e.Step();
        else
            e.StepSeconds(0.6);
        EXPECT_EQ(ui->IsPanelActive(row.type), row.activeAfterShow) << static_cast<int>(row.type);
        ui->Hide(row.type);
        e.StepSeconds(0.6);
        EXPECT_FALSE(ui->IsPanelActive(row.type)) << static_cast<int>(row.type);
    }
}

TEST_F(Display, StartsWithTheRightBarHiddenAndCountsPopupsInOrder) {
    EXPECT_FALSE(ui->IsPanelActive(Type::RightBarPanel));
    EXPECT_FALSE(ui->IsAnyPanelActive());
    ui->Show(Type::MarketPanel);
    e.Step();
    EXPECT_TRUE(ui->IsAnyPanelActive());
    // An open popup takes the exit button away. Hide brings it back at once, before the panel has
    // finished closing.
    EXPECT_FALSE(ui->ExitButton->ActiveSelf());
    ui->Hide(Type::MarketPanel);
    EXPECT_TRUE(ui->ExitButton->ActiveSelf());
    e.StepSeconds(0.6);
    // IsAnyPanelActive looks only at the types listed in Popups. With the list empty, the open
    // market no longer counts as a popup.
    ui->Popups.clear();
    ui->Show(Type::MarketPanel);
    e.Step();
    EXPECT_FALSE(ui->IsAnyPanelActive());
}

TEST_F(Display, ACollapsedRightBarStillFadesAndSlidesIn) {
    ui->HideRightBarPanel(true);
    e.Step();
    // The bar has to start from its slid-out place, or the checks below could pass without any
    // movement.
    ASSERT_EQ(ui->RightBarPanel->_rightBarContainer->AnchoredPosition(), ui->RightBarPanel->SlideOutPos());
    ui->ShowRightBarPanel(true, true, true);
    EXPECT_TRUE(ui->RightBarPanel->IsCollapsed());
    e.Step();
    // After one frame the bar is still on its way, which shows that it slides and does not jump.
    // Half a second later it has arrived.
    EXPECT_NE(ui->RightBarPanel->_rightBarContainer->AnchoredPosition(), ui->RightBarPanel->SlideInPos());
    e.StepSeconds(0.5);
    EXPECT_EQ(ui->RightBarPanel->_rightBarContainer->AnchoredPosition(), ui->RightBarPanel->SlideInPos());
    EXPECT_TRUE(ui->IsPanelActive(Type::RightBarPanel));
}

TEST_F(Display, TheHelpPanelIsMadeOnceAndInitialisedAtEveryShow) {
    ui->ShowGameTutorialPanel(true);
    meta::TutorialUI* first = ui->_tutorialUI();
    ASSERT_NE(first, nullptr);
    ui->ShowGameTutorialPanel(false);
    // The same pointer after a second show means the panel was reused. The loop then confirms that
    // only one child of the display holds a help panel.
    EXPECT_EQ(ui->_tutorialUI(), first);
    int helps = 0;
    for (engine::Transform* child : ui->GetTransform()->Children())
        if (child->GetSceneObject()->GetComponentInChildren<meta::TutorialUI>(true)) ++helps;
    EXPECT_EQ(helps, 1);
}

TEST_F(Display, PreviewModeAndTheLoginButton) {
    ui->ShowPreviewMode();
    EXPECT_TRUE(ui->text_previewMode->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(ui->LoginMapsButton->ActiveSelf());
    ui->LoginMapsButton->GetComponent<engine::Button>()->onClick();
    // Pressing the login button sends exactly one UI message, "1".
    EXPECT_EQ(UIMessages(), std::vector<std::string>{"1"});
    ui->HidePreviewMode();
    EXPECT_FALSE(ui->text_previewMode->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(ui->LoginMapsButton->ActiveSelf());
}

TEST_F(Display, TheInsufficientTokensPanelTellsWhereTheMarketWasEntered) {
    // Opening this panel with these flags also records where the market was entered from: the app
    // data keeps collectibleInteraction and the platform gets a single enteredMarketPlace event.
    ui->Show(Type::InsufficientTokensPanel, false, false, true, true);
    EXPECT_EQ(host::AppData::LastMarketScreenType(), host::AppData::MarketScreenType::collectibleInteraction);
    ASSERT_EQ(platform->Containing("enteredMarketPlace").size(), 1u);
    EXPECT_NE(platform->Containing("collectibleInteraction").size(), 0u);
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(Display, TheOfflineIndicatorFollowsOfflineModeWhenEnabled) {
    EXPECT_FALSE(ui->offlineIndicator->ActiveSelf());
    SetOffline(true);
    // Offline mode was switched on after the display was created, so the display is disabled and
    // enabled again to make it read the mode anew.
    ui->SetEnabled(false);
    ui->SetEnabled(true);
    EXPECT_TRUE(ui->offlineIndicator->ActiveSelf());
}

}  // namespace
}  // namespace legacymap::test

namespace legacymap::test {
namespace {

TEST_F(Display, HidingPreviewModeWithDestroyRemovesOnlyThePreviewParts) {
    auto* parts = core::PanelLayout::FullScreen(ui->GetTransform(), "PreviewModeParts")->AddComponent<PreviewModeParts>();
    ui->PreviewModeParts = parts;
    ui->ShowPreviewMode();
    ui->HidePreviewMode(true);
    e.Step();
    EXPECT_FALSE(ui->PreviewModeParts);
    // With the destroy flag the parts object is gone after a frame, but the preview text stays
    // visible. A plain HidePreviewMode, by contrast, hides that text and the login button.
    EXPECT_TRUE(ui->text_previewMode->GetSceneObject()->ActiveSelf());
}

TEST_F(Display, RightBarCountsGoThroughTheDisplay) {
    // An index without a button gives -1, which keeps it apart from a button whose count is 0.
    EXPECT_EQ(ui->GetRightBarPanelButtonItemCount(7), -1);
    ui->SetRightBarPanelButtonItemCount(0, 4);
    EXPECT_EQ(ui->GetRightBarPanelButtonItemCount(0), 4);
}

}  // namespace
}  // namespace legacymap::test
