/*
 * Drives the lens ability through opening, scanning and closing, and checks how it treats its
 * targets. The fixture wires an ability to an effect controller and to a camera's transform;
 * targets register with the controller, which scans them while the lens is open. Tests call Setup
 * before TryExecute, then let engine steps do the scanning or set the focus phase by hand. Reveals
 * come back through the ability's OnSpendableHit, herb and cauldron changes through the two
 * recording components below.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapters/core/BehaviorSeenByLens.h"
#include "chapters/core/Player.h"
#include "chapters/core/abilities/ILensForest.h"
#include "chapters/core/abilities/LensFXController.h"
#include "chapters/core/abilities/LensSpendableAbility.h"
#include "chapters/core/tests/CharacterFixtures.h"
#include "engine/render/Camera.h"
#include "location/core/Character.h"

namespace chapters {
namespace {

// Records each focus change, and returns its delegate by reference so that a subscriber and the
// test share one object: the test calls done() to play the end of the flight.
class TestHerb : public engine::Component, public ILensHerb {
public:
    std::vector<bool> focus;
    engine::Delegate<void()> done;
    void SetFocus(bool on) override { focus.push_back(on); }
    engine::Delegate<void()>& FlyToCauldronDone() override { return done; }
};

class TestForestFX : public engine::Component, public ILensForestFX {
public:
    std::vector<int> states;
    void ChangeCauldronStateTo(int state) override { states.push_back(state); }
};

class Lens : public ::testing::Test {
protected:
    engine::Engine e{engine::test::QuietOptions()};
    Player* player = engine::SceneObject::Create("Player")->AddComponent<Player>();
    engine::Camera* camera = engine::SceneObject::Create("ARCamera")->AddComponent<engine::Camera>();
    LensFXController* fx = engine::SceneObject::Create("LensFX")->AddComponent<LensFXController>();
    LensSpendableAbility* lens = engine::SceneObject::Create("Lens")->AddComponent<LensSpendableAbility>();

    Lens() {
        // The controller starts out disabled, so it is the ability that brings the lens to life.
        fx->SetEnabled(false);
        lens->FXController = fx;
        lens->SetARCameraTransform(camera->GetTransform());
    }

    // A hidden demon-like character straight ahead of the camera.
    location::Enemy* Hidden(const std::string& name, float x) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->GetTransform()->SetPosition({x, 0, 10});
        auto* seen = o->AddComponent<BehaviorSeenByLens>();
        auto* enemy = o->AddComponent<location::Enemy>();
        // The behaviour is handed to its character before it registers with the lens. Calls to
        // this helper thus also set the order of the target list.
        enemy->_behaviors._characterBehavior = {seen};
        seen->RegisterLens(fx);
        return enemy;
    }
};

TEST_F(Lens, OpensForFifteenSecondsAndCanExecuteAgainOnceClosed) {
    lens->Setup();
    EXPECT_TRUE(lens->TryExecute(player));
    EXPECT_EQ(fx->GetTransform()->Parent(), camera->GetTransform());
    EXPECT_FALSE(lens->TryExecute(player));
    // Just past the fifteen seconds: ShowDir has turned to -1, but the lens still refuses use
    // until the closing phase, over after another 1.1 seconds, has ended.
    e.StepSeconds(15.1);
    EXPECT_EQ(fx->ShowDir(), -1);
    EXPECT_FALSE(lens->TryExecute(player));  // closing
    e.StepSeconds(1.1);
    EXPECT_TRUE(lens->CanExecute());
    EXPECT_TRUE(lens->TryExecute(player));
}

TEST_F(Lens, WithoutACameraItLogsAndStaysClosed) {
    // The transform is valid but its object carries no Camera component. The failed attempt must
    // leave the ability ready for another try.
    lens->SetARCameraTransform(engine::SceneObject::Create("NoCamera")->GetTransform());
    lens->Setup();
    EXPECT_FALSE(lens->TryExecute(player));
    EXPECT_FALSE(engine::test::LoggedErrors(e).empty());
    EXPECT_TRUE(lens->CanExecute());
}

TEST_F(Lens, ACameraOfZeroScaleLeavesTheLensScaleAlone) {
    // A zero parent scale cannot be divided out, so the lens has to keep its own (2, 2, 2) instead
    // of ending up with infinite values.
    camera->GetTransform()->SetLocalScale({0, 0, 0});
    fx->GetTransform()->SetLocalScale({2, 2, 2});
    fx->AttachToNewParent(camera->GetTransform());
    EXPECT_EQ(fx->GetTransform()->LocalScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_EQ(fx->OriginalScale(), 1.0f);
}

TEST_F(Lens, TheScanWindowMovesOnSoEveryOneOfFiveTargetsIsSeen) {
    std::vector<std::string> seen;
    lens->OnSpendableHit = [&](location::SpendableAbility*, location::IInteractable* i) {
        seen.push_back(i->GetSceneObjectName());
    };
    // All five stand at the same point, so distance and angle cannot decide the order.
    for (int i = 0; i < 5; ++i) Hidden("Demon" + std::to_string(i), 0);
    lens->Setup();
    ASSERT_TRUE(lens->TryExecute(player));
    for (int frame = 0; frame < 5; ++frame) e.Step();
    // Not the order of registration: it also depends on how the scan moves on while revealed
    // targets leave the list, so a change to either shows up here.
    EXPECT_EQ(seen, (std::vector<std::string>{"Demon0", "Demon4", "Demon2", "Demon3", "Demon1"}));
    EXPECT_TRUE(fx->Targets().empty());  // revealed demons unregister themselves
}

TEST_F(Lens, ADestroyedTargetIsDroppedWithoutSkippingTheNext) {
    engine::SceneObject* gone = engine::SceneObject::Create("Gone");
    // Registered first, so its removal happens ahead of the surviving entry in the list.
    fx->RegisterTarget(gone->GetTransform());
    engine::SceneObject* next = engine::SceneObject::Create("Next");
    next->GetTransform()->SetPosition({0, 0, -5});  // behind: current all the same
    fx->RegisterTarget(next->GetTransform());
    lens->Setup();
    ASSERT_TRUE(lens->TryExecute(player));
    engine::Destroy(gone);
    // Leaves the phase room to fall, which the last check needs.
    fx->SetFocusPhase(0.5f);
    e.Step();
    EXPECT_EQ(fx->Targets().size(), 1u);
    EXPECT_EQ(fx->CurrentTarget(), next->GetTransform());
    EXPECT_LT(fx->FocusPhase(), 0.5f);  // not aligned: the focus falls
}

TEST_F(Lens, AHerbIsFocusedAboveThreePointThreeAndSeedsMoveTheCauldronOn) {
    engine::SceneObject* herbObject = engine::SceneObject::Create("Herb");
    herbObject->GetTransform()->SetPosition({0, 0, 10});
    auto* herb = herbObject->AddComponent<TestHerb>();
    auto* forest = engine::SceneObject::Create("Forest")->AddComponent<TestForestFX>();
    fx->ForestFX = forest;
    fx->RegisterTarget(herbObject->GetTransform());
    lens->Setup();
    ASSERT_TRUE(lens->TryExecute(player));
    // Before the first frame no time has passed, so the scan keeps the focus phase as set.
    struct Case {
        float phase;
        // The limit itself does not focus: 0.31 does, 0.3 does not. The second case also shows
        // that focus is taken back.
        bool focused;
    } cases[] = {{0.31f, true}, {0.3f, false}};
    for (const Case& c : cases) {
        fx->SetFocusPhase(c.phase);
        fx->ProcessClosestTarget(3);
        ASSERT_FALSE(herb->focus.empty());
        // Looks at the latest call, since earlier ones stay in the record.
        EXPECT_EQ(herb->focus.back(), c.focused) << c.phase;
    }
    // Each finished flight moves the cauldron on by one, so two calls give states 1 and 2.
    herb->done();
    herb->done();
    EXPECT_EQ(forest->states, (std::vector<int>{1, 2}));
}

TEST_F(Lens, WithNoTargetsTheFocusFallsAtTwoPerSecond) {
    lens->Setup();
    ASSERT_TRUE(lens->TryExecute(player));
    fx->SetFocusPhase(1.0f);
    e.StepSeconds(0.25);
    // 1.0 less 2 x 0.25 is 0.5. The margin of 0.07 equals 0.035 seconds of falling, which allows
    // for time being counted in whole frames.
    EXPECT_NEAR(fx->FocusPhase(), 0.5f, 0.07f);
    EXPECT_EQ(fx->CurrentTarget(), nullptr);
}

}  // namespace
}  // namespace chapters
