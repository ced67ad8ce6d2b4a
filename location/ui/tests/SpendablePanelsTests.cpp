/*
 * Runs the spendable panels inside a shared test scene, with injected touches where a drag
 * matters, so that input, frames and panel events work together. The fixture registers a throwable
 * template, shows one panel and logs its events as strings in the order they arrive. A drag test
 * fills the panel, moves a finger, steps frames so the touches are seen, and then compares that
 * log. The thrown object and the collected panel are driven by stepped time, while the tutorial
 * panel is mostly handed explicit times to draw.
 */
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/render/Texture2D.h"
#include "location/ui/SpendableCollectedUI.h"
#include "location/ui/SpendablesTutorialPanel.h"
#include "location/ui/ThrowableObject.h"
#include "location/ui/UseSpendablesPanelUI.h"
#include "location/ui/tests/LocationTestScene.h"
#include "session/data/DataSpendable.h"

namespace location::test {
namespace {

// The default template name has to match the one the fixture registers, because dragging a button
// creates a copy from that template.
std::shared_ptr<session::DataSpendable> Spendable(const std::string& id, const std::string& useTemplate = "Thrown") {
    auto s = std::make_shared<session::DataSpendable>();
    s->Id = id;
    s->UseTemplate = useTemplate;
    return s;
}

// The engine `e` and the `canvas` come from the base class. Each test starts with a panel that is
// set up and visible but has no row yet.
class SpendablePanels : public LocationScene {
public:
    UseSpendablesPanelUI* panel = nullptr;
    std::vector<std::string> events;

    SpendablePanels() {
        e.GetTemplates().Register("Thrown", [](engine::SceneObject& root) {
            auto* collider = root.AddComponent<engine::SphereCollider>();
            // Kinematic at first, so physics does not pull the copy away while the finger carries
            // it; the throw test checks that release turns this off.
            root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
            root.AddComponent<ThrowableObject>()->_collider = collider;
        });
        panel = UseSpendablesPanelUI::Create(canvas);
        panel->Setup();
        panel->Show();
        panel->OnSpendableDragBegin += [this](const std::string& id) { events.push_back("drag " + id); };
        panel->OnSpendableUsed += [this](const std::string& id) { events.push_back("used " + id); };
        panel->OnAllSpendablesDepleted += [this] { events.push_back("depleted"); };
    }

    engine::Vector2 ScreenPointOf(UseSpendableButtonUI* button) {
        return engine::RectTransformUtility::WorldToScreenPoint(nullptr, button->GetTransform()->Position());
    }
    // Finger down on the button, then up the screen in steps.
    void DragUp(engine::Vector2 from, int steps) {
        engine::InputInjector::TouchDown(0, from);
        // The touch gets a frame of its own, so it is seen on the button before it starts to move.
        e.Step(1);
        for (int i = 1; i <= steps; ++i) {
            // Offsets count from the starting point, not from the last move: five steps end 300
            // above it.
            engine::InputInjector::TouchMove(0, from + engine::Vector2{0, 60.0f * static_cast<float>(i)});
            e.Step(1);
        }
    }
};

TEST_F(SpendablePanels, UnequalListsAreRejectedAndKeepTheOldRow) {
    panel->Init({{Spendable("a")}, {2}});
    panel->Init({{Spendable("a"), Spendable("b")}, {1}});
    EXPECT_EQ(panel->SpendablesToUse(), 2);
    EXPECT_EQ(panel->Buttons().size(), 2u);
}

TEST_F(SpendablePanels, TheMiddleButtonRoundsHalvesToEven) {
    struct Case {
        int buttons;
        int middle;
    };
    // One panel serves all cases, so its row both shrinks and grows between them. Four buttons
    // have their middle at 1.5, which goes to 2; two have it at 0.5, which goes to 0.
    for (Case c : {Case{4, 2}, Case{2, 0}, Case{3, 1}, Case{1, 0}}) {
        panel->Init({{Spendable("a")}, {c.buttons}});
        e.Step(1);  // the old row goes at the end of the frame
        std::vector<UseSpendableButtonUI*> buttons = panel->Buttons();
        ASSERT_EQ(static_cast<int>(buttons.size()), c.buttons);
        EXPECT_EQ(panel->GetCenterButtonTransform(), buttons[static_cast<size_t>(c.middle)]->GetTransform())
            << c.buttons << " buttons";
    }
    // No frame is stepped after this, so the answer must be null at once, not only when the old
    // row is gone.
    panel->Cleanup();
    EXPECT_EQ(panel->GetCenterButtonTransform(), nullptr);
}

TEST_F(SpendablePanels, TheLastUnitDraggedOutIsThrownAndDepletesThePanel) {
    panel->Init({{Spendable("rock")}, {1}});
    e.Step(1);
    UseSpendableButtonUI* button = panel->Buttons().at(0);
    DragUp(ScreenPointOf(button), 5);
    // Only the drag is logged so far; a unit counts as used when the finger lifts.
    EXPECT_EQ(events, std::vector<std::string>{"drag rock"});
    EXPECT_FALSE(button->GetSceneObject()->ActiveSelf());  // its last unit left with the finger
    ASSERT_TRUE(button->DragTarget());
    // Fetched while the button still holds its drag target, so the body can be examined after the
    // release.
    ThrowableObject* thrown = button->DragTarget()->GetSceneObject()->GetComponent<ThrowableObject>();
    ASSERT_TRUE(thrown);
    engine::InputInjector::TouchUp(0);
    e.Step(2);  // the lift, and the frame in which no touch is down any more
    EXPECT_EQ(events, (std::vector<std::string>{"drag rock", "used rock", "depleted"}));
    EXPECT_EQ(panel->SpendablesToUse(), 0);
    EXPECT_FALSE(button->IsEnabled);
    auto* body = thrown->GetSceneObject()->GetComponent<engine::Rigidbody>();
    // Release hands the copy to physics: no longer kinematic, and falling.
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->UseGravity());
}

TEST_F(SpendablePanels, ACountOfTwoShowsOneLeftWhileDraggingAndStaysInTheRow) {
    // Two empty lists have equal lengths, so they pass the check and leave an empty row. The
    // button made next holds both units itself, whereas Init with a count of 2 makes two buttons.
    panel->Init({{}, {}});
    UseSpendableButtonUI* button = panel->CreateSpendableButton("rock", 2, nullptr, "Thrown");
    EXPECT_EQ(button->text_Count->GetText(), "x2");
    DragUp(ScreenPointOf(button), 4);
    // The label already leaves out the unit under the finger, before that unit is used.
    EXPECT_EQ(button->text_Count->GetText(), "x1");
    EXPECT_TRUE(button->GetSceneObject()->ActiveSelf());
    engine::InputInjector::TouchUp(0);
    e.Step(2);
    EXPECT_EQ(button->Count(), 1);
    EXPECT_TRUE(button->IsEnabled);
}

TEST_F(SpendablePanels, ACleanupMidDragEndsTheDragAndUsesNothing) {
    panel->Init({{Spendable("rock")}, {2}});
    e.Step(1);
    DragUp(ScreenPointOf(panel->Buttons().at(0)), 4);
    ASSERT_EQ(events, std::vector<std::string>{"drag rock"});
    engine::SceneObject* copy = panel->Buttons().at(0)->DragTarget()->GetSceneObject();
    // The Ref turns false once the object is destroyed, which the raw pointer cannot show; `copy`
    // must not be followed after the cleanup.
    engine::Ref<engine::SceneObject> copyRef(copy);
    panel->Cleanup();
    e.Step(2);
    EXPECT_FALSE(copyRef);
    // The finger was still down during the cleanup. Lifting it now must not report a use for the
    // drag that has ended.
    engine::InputInjector::TouchUp(0);
    e.Step(2);
    EXPECT_EQ(events, std::vector<std::string>{"drag rock"});
}

TEST_F(SpendablePanels, ThrowImpulsesAndTheFiveSecondFallback) {
    struct Case {
        engine::Vector3 delta;
        float impulse;
    };
    // A motionless finger still gives 0.5, and a downward drag of 60 gives a positive 0.6, so the
    // impulse is a strength without direction.
    for (Case c : {Case{{0, 0, 0}, 0.5f}, Case{{0, 300, 0}, 2.0f}, Case{{0, -60, 0}, 0.6f}})
        EXPECT_FLOAT_EQ(ThrowableObject::LaunchImpulse(c.delta, 1), c.impulse) << c.delta.y;

    engine::SceneObject* thrownObject = e.GetTemplates().Instantiate("Thrown", {0, 5, 0}, engine::Quaternion::Identity());
    auto* thrown = thrownObject->GetComponent<ThrowableObject>();
    const engine::Vector3 forward = thrownObject->GetTransform()->Forward();
    thrown->OnThrowableDragBegin({100, 100, 0});
    thrown->OnThrowableReleased({100, 100, 0});  // no movement: it keeps its orientation
    EXPECT_EQ(thrownObject->GetTransform()->Forward(), forward);
    e.StepSeconds(0.3);
    EXPECT_EQ(thrownObject->GetTransform()->LocalScale(), (engine::Vector3{3, 3, 3}));
    // This brings the total to 4.9 s, just short of the limit; the next step reaches 5.2 s.
    e.StepSeconds(4.6);
    EXPECT_FALSE(thrown->IsGroundCollided());
    e.StepSeconds(0.3);
    // Never met the ground: after 5 s, falling faster than 10, it is put at height 0 and frozen.
    EXPECT_TRUE(thrown->IsGroundCollided());
    EXPECT_EQ(thrownObject->GetTransform()->Position().y, 0);
    EXPECT_TRUE(thrownObject->GetComponent<engine::Rigidbody>()->IsKinematic());
}

TEST_F(SpendablePanels, TheCollectedPanelTakesATapOnlyAfterItsFirstSecond) {
    struct Case {
        double tapAfter;  // seconds after the fade-in ended; < 0: no tap
        bool hiddenAt2s;
    };
    for (Case c : {Case{0.5, false}, Case{1.2, true}, Case{-1, false}}) {
        auto* collected = SpendableCollectedUI::Create(canvas);
        collected->Setup();
        collected->Init({nullptr, "Got it", "", 3});
        int completed = 0;
        collected->OnCompleted += [&] { ++completed; };
        collected->Show();
        if (c.tapAfter >= 0) {
            e.StepSeconds(c.tapAfter);
            collected->DoTap();
            e.StepSeconds(2.0 - c.tapAfter);
        } else {
            e.StepSeconds(2.0);
        }
        EXPECT_EQ(!collected->IsVisible(), c.hiddenAt2s) << c.tapAfter;
        EXPECT_EQ(completed, c.hiddenAt2s ? 1 : 0) << c.tapAfter;
        e.StepSeconds(2.0);  // its show duration of 3 s ends it in any case
        EXPECT_FALSE(collected->IsVisible());
        EXPECT_EQ(completed, 1) << c.tapAfter;
        // All cases share one engine, so the panel is destroyed at once. Its handler refers to
        // this iteration's `completed`, which is about to go out of scope.
        engine::DestroyImmediate(collected->GetSceneObject());
    }
}

TEST_F(SpendablePanels, TheTutorialPanelCyclesItsPicturesAndItsButtonHidesIt) {
    auto* tutorial = SpendablesTutorialPanel::Create(canvas);
    tutorial->Setup();
    int hidden = 0;
    tutorial->OnHide += [&] { ++hidden; };
    tutorial->ShowTween();
    e.StepSeconds(0.5);
    // No pictures, or a zero interval: the cycle is skipped, nothing divides by zero.
    tutorial->_tapIconRotateInterval = 0;
    tutorial->Animate(3.0);
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    for (int i = 0; i < 4; ++i)
        pictures.push_back(engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), engine::Rect(0, 0, 2, 2), {0.5f, 0.5f}));
    tutorial->_possibleHoldSpendables = pictures;
    tutorial->Animate(2.5);  // s = 1.25 cycles: the second of four pictures
    EXPECT_EQ(tutorial->_image_Hold_Spendable->GetSprite(), pictures[1]);
    // The row advances one swipe per cycle.
    tutorial->Animate(4.0);
    // Two cycles of 2 s have passed, so the row stands at 70 - 820 = -750.
    EXPECT_NEAR(tutorial->_trans_SelectorIconsRoot->AnchoredPosition().x, 70 + 2 * -410, 1e-3f);
    // Its icons step back as it runs on: a cycle later, or hundreds, they stand where they stood.
    auto iconsX = [&] {
        std::vector<float> xs;
        for (engine::Transform* icon : tutorial->_trans_SelectorIconsRoot->Children()) xs.push_back(icon->Position().x);
        return xs;
    };
    tutorial->Animate(1.3);
    const std::vector<float> first = iconsX();
    ASSERT_FALSE(first.empty());
    // These are 3.3 s and 481.3 s, 1 and 240 whole cycles after the first reading. By then the row
    // has run about 98,400 units, where neighbouring floats lie some 0.008 apart, hence the wider
    // tolerance of 0.01.
    for (double later : {1.3 + 2, 1.3 + 2 * 240.0}) {
        tutorial->Animate(later);
        const std::vector<float> again = iconsX();
        ASSERT_EQ(again.size(), first.size());
        for (size_t i = 0; i < first.size(); ++i) EXPECT_NEAR(again[i], first[i], 1e-2f) << later << " " << i;
    }

    // The row's pictures travel with it: where one cycle leaves a picture, the next starts with it.
    tutorial->_possibleTapSpendables = {pictures[0], pictures[1]};
    // Maps each icon's place to its picture. Dividing by 5 before rounding lets tiny shifts share
    // a key: 412 and 411 both give 82.
    auto pictureAt = [&] {
        std::map<int, engine::Sprite*> at;
        for (engine::Transform* icon : tutorial->_trans_SelectorIconsRoot->Children())
            at[static_cast<int>(std::lround(icon->Position().x / 5))] =
                icon->GetSceneObject()->GetComponent<engine::Image>()->GetSprite().get();
        return at;
    };
    for (double cycleEnd : {2.0, 2 * 7.0}) {
        // One microsecond before the cycle ends, the row is still in the old cycle; at `cycleEnd`
        // itself it has begun the next.
        tutorial->Animate(cycleEnd - 1e-6);
        const std::map<int, engine::Sprite*> before = pictureAt();
        tutorial->Animate(cycleEnd);
        int shared = 0;
        // Places found in only one of the two readings are passed over, since icons step back at
        // the change of cycle.
        for (const auto& [x, sprite] : pictureAt())
            if (auto it = before.find(x); it != before.end()) {
                EXPECT_EQ(sprite, it->second) << cycleEnd << " at " << x;
                ++shared;
            }
        // Without this minimum the loop could pass after comparing nothing.
        EXPECT_GE(shared, 6) << cycleEnd;
    }

    tutorial->DismissButton()->onClick();
    e.StepSeconds(0.5);
    EXPECT_FALSE(tutorial->IsVisible());
    EXPECT_EQ(hidden, 1);
}

}  // namespace
}  // namespace location::test
