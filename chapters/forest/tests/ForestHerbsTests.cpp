// The Forest's herb and cauldron effects: focus, flight, colour changes and the progress herbs.
#include <gtest/gtest.h>

#include "chapters/forest/ForestFX.h"
#include "chapters/forest/ForestHerb.h"
#include "chapters/forest/ForestTemplates.h"
#include "core/ui/widgets/AttachedSpeechBubble.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"

namespace chapters {
namespace {

// Needs a running Engine, since the templates are registered with the current one. Gives null when
// no herb can be made, which the tests assert on.
ForestHerb* MakeHerb() {
    RegisterForestTemplates();
    engine::SceneObject* o = engine::Engine::Current().GetTemplates().Instantiate(ForestHerbTemplate);
    return o ? o->GetComponent<ForestHerb>() : nullptr;
}

TEST(ForestHerb, FocusGrowsItAndLosingFocusShrinksItBackUntilTheRoutineEnds) {
    engine::Engine e(engine::test::QuietOptions());
    ForestHerb* herb = MakeHerb();
    ASSERT_NE(herb, nullptr);
    e.Step();
    struct Step {
        bool focus;
        double seconds;
        bool focusing;
        float minPhase, maxPhase;
    };
    // The steps run on one herb, each starting where the last left it. After 0.2 seconds of focus
    // the phase is past half; 0.1 without it brings it down, and 0.5 more ends the routine at 0.
    // The last step shows the other rule: at full size the routine stays on while the focus lasts.
    for (const Step s : {Step{true, 0.2, true, 0.5f, 0.75f}, Step{false, 0.1, true, 0.2f, 0.5f},
                         Step{false, 0.5, false, 0, 0}, Step{true, 0.5, true, 1, 1}}) {
        herb->SetFocus(s.focus);
        e.StepSeconds(s.seconds);
        EXPECT_EQ(herb->IsFocusing(), s.focusing);
        EXPECT_GE(herb->FocusPhase(), s.minPhase);
        EXPECT_LE(herb->FocusPhase(), s.maxPhase);
    }
}

TEST(ForestHerb, AHerbThatFlewNeverPromptsAgainAndArrivesOnceInTheCauldron) {
    engine::Engine e(engine::test::QuietOptions());
    ForestHerb* herb = MakeHerb();
    ASSERT_NE(herb, nullptr);
    herb->CauldronWorldPos = {0, 1, 3};
    int started = 0, arrived = 0;
    herb->OnFlyToCauldronStarted += [&](engine::Transform*) { ++started; };
    herb->OnFlyToCauldronDone += [&] { ++arrived; };
    e.Step();
    herb->FlyToCauldron();
    // A second call in flight changes nothing: both counters below end at 1.
    herb->FlyToCauldron();
    herb->ShowTapPrompt();
    EXPECT_TRUE(herb->_preemptBubble);
    // Brackets the flight time: not there after 2 seconds, there after 3.5 in total.
    e.StepSeconds(2);
    EXPECT_EQ(arrived, 0);
    e.StepSeconds(1.5);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(herb->GetSceneObject()->ActiveSelf());
    // It is the seed that travels; its position can still be read though the herb's object is
    // inactive.
    EXPECT_LT(engine::Vector3::Distance(herb->Seed()->Position(), herb->CauldronWorldPos), 0.01f);
}

// The effects with two progress herbs and three plain colour states.
ForestFX* MakeEffects() {
    engine::SceneObject* o = engine::SceneObject::Create("ForestFX");
    auto* fx = o->AddComponent<ForestFX>();
    for (float x : {-1.0f, 1.0f}) {
        engine::SceneObject* herb = engine::SceneObject::Create("ProgressHerb");
        herb->GetTransform()->SetParent(o->GetTransform(), false);
        herb->GetTransform()->SetLocalPosition({x, 2, 0});
        fx->progressHerbs.emplace_back(herb->GetTransform());
    }
    const engine::Color black{0, 0, 0, 1}, white{1, 1, 1, 1}, red{1, 0, 0, 1};
    // The index is the state's value: Stage1 turns white and Stage2 red, and with three rows Lose
    // has none.
    fx->CauldronStateDefs = {{black, black, black}, {white, white, white}, {red, red, red}};
    return fx;
}

TEST(ForestFX, AChangeBlendsFromWhereTheRunningOneStoodAndADelayedOneWaitsForIt) {
    engine::Engine e(engine::test::QuietOptions());
    ForestFX* fx = MakeEffects();
    e.Step();
    fx->ChangeCauldronStateTo(ForestFX::CauldronStates::Stage1);
    e.StepSeconds(0.5);  // froth lead, then half of the blend
    const float reached = fx->CurrentCauldronStateDef().ColorA.r;
    EXPECT_GT(reached, 0.2f);
    EXPECT_LT(reached, 0.9f);
    fx->ChangeCauldronStateTo(ForestFX::CauldronStates::Stage2);
    e.StepSeconds(0.3);
    // The new blend starts at the colour reached, not at black or white. Red has its r at 1, so r
    // moves little, while g falls from `reached` towards 0.
    EXPECT_NEAR(fx->CurrentCauldronStateDef().ColorA.r, reached, 0.2f);
    EXPECT_LT(fx->CurrentCauldronStateDef().ColorA.g, reached);
    fx->ChangeCauldronStateWithDelayAfterCurrentFroth(ForestFX::CauldronStates::Stage1, 1.0f);
    // This makes 1.5 seconds since the change to Stage2, which is enough to finish it but not the
    // delay that follows.
    e.StepSeconds(1.2);
    EXPECT_EQ(fx->CurrentCauldronStateDef().ColorA.g, 0);  // still red: the delay runs after the change
    e.StepSeconds(2);
    EXPECT_EQ(fx->CurrentCauldronStateDef().ColorA, engine::Color(1, 1, 1, 1));
    // A state the definitions lack changes nothing.
    fx->ChangeCauldronStateTo(ForestFX::CauldronStates::Lose);
    EXPECT_FALSE(fx->IsChangingCauldron());
}

TEST(ForestFX, ProgressHerbsShowAndHideAndAHiddenOneSnapsBackBeforeHiding) {
    engine::Engine e(engine::test::QuietOptions());
    ForestFX* fx = MakeEffects();
    e.Step();
    engine::Transform* herb = fx->progressHerbs[0].Get();
    EXPECT_EQ(herb->LocalScale(), engine::Vector3::Zero());
    struct Step {
        float direction;
        double after;
        float scale;
    };
    // One herb goes through the steps in turn: shown to scale 1, hidden to 0, then hidden again.
    // That last hide starts from full size, so 0.05 seconds in, the scale is still about 0.99 and
    // not 0.
    for (const Step s : {Step{1, 1.2, 1}, Step{-1, 1.2, 0}, Step{-1, 0.05f, 0.99f}}) {
        fx->AnimatProgresseHerb(0, s.direction);
        e.StepSeconds(s.after);
        EXPECT_NEAR(herb->LocalScale().x, s.scale, 0.05f) << s.direction;
    }
    // No such herb: said, and nothing moves.
    fx->AnimatProgresseHerb(5, 1);
}

}  // namespace
}  // namespace chapters
