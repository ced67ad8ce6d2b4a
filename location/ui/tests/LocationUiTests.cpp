/*
 * Exercises the spendables tray, the AR placement controller and the collected panel by calling
 * their methods directly, with no touch input. Each test creates its own Engine before any scene
 * object, then works through raw pointers that it never deletes. Results are read from getters,
 * from vectors filled by event handlers, or from the engine's error log. Where a delay matters,
 * the test steps the engine by a chosen number of seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/RectTransform.h"
#include "location/ui/ARController.h"
#include "location/ui/ARPlane.h"
#include "location/ui/SpendableCollectedUI.h"
#include "location/ui/UseSpendableButtonUI.h"
#include "location/ui/UseSpendablesPanelUI.h"
#include "session/data/DataSpendable.h"

namespace {

// Frames of 0.05 s put 20 in a second, so the tap times used below fall on whole frames: 0.5 s is
// 10 frames and 1.2 s is 24.
engine::EngineOptions Options() {
    engine::EngineOptions o = engine::test::QuietOptions();
    o.frameSeconds = 0.05;
    return o;
}

std::shared_ptr<session::DataSpendable> Spendable(const std::string& id) {
    auto s = std::make_shared<session::DataSpendable>();
    s->Id = id;
    return s;
}

// Needs a live Engine. The tray gets Setup but no Init, so it starts without a row.
location::UseSpendablesPanelUI* MakeTray() {
    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
    auto* panel = location::UseSpendablesPanelUI::Create(canvas->GetTransform());
    panel->Setup();
    return panel;
}

TEST(UseSpendablesPanelUI, UnequalListsAreRejectedAndKeepTheOldButtons) {
    engine::Engine e(Options());
    auto* panel = MakeTray();
    panel->Init({{Spendable("a")}, {2}});
    // Two spendables against one count. Had the old row been cleared before the lengths were
    // compared, both checks below would miss the 2 left by the first Init.
    panel->Init({{Spendable("a"), Spendable("b")}, {1}});
    EXPECT_EQ(panel->SpendablesToUse(), 2);
    EXPECT_EQ(panel->Buttons().size(), 2u);
    EXPECT_EQ(engine::test::LoggedErrors(e), std::vector<std::string>{"All lists must have the same number of entries."});
}

TEST(UseSpendablesPanelUI, CentreButtonIndexRoundsHalvesToEven) {
    struct Case {
        int buttons;
        int centre;
    };
    // The expected index is (buttons - 1) / 2 with halves going to the even neighbour: 4 buttons
    // give 1.5 and so 2, while 6 give 2.5 and also 2. Integer division would fail on 4 and 8,
    // rounding halves up on 2 and 6.
    for (Case c : {Case{1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 2}, {6, 2}, {8, 4}}) {
        engine::Engine e(Options());
        auto* panel = MakeTray();
        panel->Init({{Spendable("a")}, {c.buttons}});
        std::vector<location::UseSpendableButtonUI*> buttons = panel->Buttons();
        ASSERT_EQ(static_cast<int>(buttons.size()), c.buttons);
        EXPECT_EQ(panel->GetCenterButtonTransform(), buttons[static_cast<size_t>(c.centre)]->GetTransform())
            << c.buttons << " buttons";
    }
    engine::Engine e(Options());
    EXPECT_EQ(MakeTray()->GetCenterButtonTransform(), nullptr);
}

TEST(UseSpendablesPanelUI, EachUseIsReportedAndTheLastOneDepletes) {
    engine::Engine e(Options());
    auto* panel = MakeTray();
    // One unit each makes a total of 2, so depletion may be reported only after both buttons are
    // used.
    panel->Init({{Spendable("rock"), Spendable("ball")}, {1, 1}});
    std::vector<std::string> events;
    panel->OnSpendableDragBegin += [&](const std::string& id) { events.push_back("drag " + id); };
    panel->OnSpendableUsed += [&](const std::string& id) { events.push_back("used " + id); };
    panel->OnAllSpendablesDepleted += [&] { events.push_back("depleted"); };
    std::vector<location::UseSpendableButtonUI*> buttons = panel->Buttons();
    buttons[1]->BeginDrag();
    buttons[1]->EndDrag();
    buttons[1]->EndDrag();  // a second release of a used unit counts nothing
    buttons[0]->BeginDrag();
    buttons[0]->EndDrag();
    EXPECT_EQ(events, (std::vector<std::string>{"drag ball", "used ball", "drag rock", "used rock", "depleted"}));
    EXPECT_EQ(panel->SpendablesToUse(), 0);
}

TEST(ARController, PlacementRunsThroughItsStatesAndStopRestoresThePose) {
    engine::Engine e(Options());
    auto* controller = engine::SceneObject::Create("AR")->AddComponent<location::ARController>();
    engine::SceneObject* root = engine::SceneObject::Create("Root3D");
    root->GetTransform()->SetPosition({1, 2, 3});
    auto* plane = engine::SceneObject::Create("Plane")->AddComponent<location::ARPlane>();
    std::vector<std::string> calls;
    controller->StartAR(root->GetTransform(), {0, 0, 1},
                        [&](location::ARPlane* p, const location::ARRaycastHit&) {
                            calls.push_back(p == plane ? "spawned" : "spawned?");
                        },
                        [&] { calls.push_back("start"); });
    EXPECT_EQ(controller->State(), location::ARController::ARState::Scanning);
    EXPECT_TRUE(controller->PlaneDetection());
    EXPECT_EQ(root->GetTransform()->Position(), location::ARController::ParkingPosition());

    controller->PressStart();  // not yet waiting to start: ignored
    controller->PlaceOnPlane(plane, {{5, 0, 5}});
    EXPECT_EQ(controller->State(), location::ARController::ARState::Spawned);
    // The hit at (5, 0, 5) plus the offset (0, 0, 1) given to StartAR.
    EXPECT_EQ(root->GetTransform()->Position(), (engine::Vector3{5, 0, 6}));
    controller->ShowStartButton();
    EXPECT_EQ(controller->State(), location::ARController::ARState::WaitingToStart);
    EXPECT_TRUE(controller->DragEnabled());
    controller->PressStart();
    EXPECT_EQ(controller->State(), location::ARController::ARState::Started);
    // A single "start" shows that the early press was dropped, not kept for later.
    EXPECT_EQ(calls, (std::vector<std::string>{"spawned", "start"}));

    std::vector<bool> brightness;
    // The flag means enough light, the reverse of SetLowLight's argument. The repeated true is no
    // change, so three calls leave two entries.
    controller->OnChangedBrightness += [&](bool ok) { brightness.push_back(ok); };
    controller->SetLowLight(true);
    controller->SetLowLight(true);
    controller->SetLowLight(false);
    EXPECT_EQ(brightness, (std::vector<bool>{false, true}));

    controller->StopAR();
    EXPECT_EQ(controller->State(), location::ARController::ARState::None);
    EXPECT_EQ(root->GetTransform()->Position(), (engine::Vector3{1, 2, 3}));
    controller->SetLowLight(true);  // cleared by the stop
    EXPECT_EQ(brightness.size(), 2u);
    controller->StopAR();  // no placement: nothing
}

TEST(SpendableCollectedUI, TapCountsOnlyAfterItsFirstSecondAndCompletionFollowsTheFade) {
    struct Case {
        double tapAfter;  // seconds after showing; < 0: no tap
        bool hiddenAt2s;
    };
    for (Case c : {Case{0.5, false}, Case{1.2, true}, Case{-1, false}}) {
        engine::Engine e(Options());
        engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
        auto* panel = location::SpendableCollectedUI::Create(canvas->GetTransform());
        panel->Setup();
        panel->Init({nullptr, "Got it", "", 3});
        int completed = 0;
        panel->OnCompleted += [&] { ++completed; };
        panel->Show();
        if (c.tapAfter >= 0) {
            e.StepSeconds(c.tapAfter);
            panel->DoTap();
            // Both branches add up to 2.0 s, so every case is checked at the same moment; the 1.2
            // s tap leaves 0.8 s for the fade.
            e.StepSeconds(2.0 - c.tapAfter);
        } else {
            e.StepSeconds(2.0);
        }
        // For the 0.5 s tap, a panel still visible here means the tap was dropped, not held back
        // until the first second was over.
        EXPECT_EQ(!panel->IsVisible(), c.hiddenAt2s) << c.tapAfter;
        EXPECT_EQ(completed, c.hiddenAt2s ? 1 : 0) << c.tapAfter;
        e.StepSeconds(2.0);  // the wait of 3 s ends it in any case
        EXPECT_FALSE(panel->IsVisible());
        // Also 1 for the tapped case: the 3 s wait must not report completion again.
        EXPECT_EQ(completed, 1) << c.tapAfter;
    }
}

}  // namespace
