/*
 * Checks how the moving target changes patterns, smashes, is stunned and is reset by its prop, and
 * also its token icon and the factory that makes it. Make builds a fresh target and stores it with
 * its prop in the fixture, so Offset and the checks read the newest one. Time passes only through
 * the engine's steps, which is why the expected values can be worked out from the seconds stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "chapters/core/BreakableFXController.h"
#include "chapters/training/EarnedTokensFX.h"
#include "chapters/training/MovingTarget.h"
#include "chapters/training/TrainingTargetFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace chapters {
namespace {

// Each test gets a new fixture and with it a new engine. The pointers are plain ones to objects of
// that engine, and a second Make within a test turns them to the new target.
class MovingTargets : public ::testing::Test {
public:
    engine::Engine e{engine::test::QuietOptions()};
    MovingTarget* target = nullptr;
    BreakableFXController* prop = nullptr;

    // A still target (no drift, no turn) whose patterns are easy to read.
    MovingTarget* Make(int difficulty) {
        engine::SceneObject* object = engine::SceneObject::Create("Target");
        prop = object->AddComponent<BreakableFXController>();
        target = object->AddComponent<MovingTarget>();
        target->_breakableFX = prop;
        target->Level2Range = {0, 1};
        target->Level3Range = {-1, 1};
        // The two pairs differ on purpose: the corner test expects x within 1 and y within 2, so
        // swapped axes can show up.
        target->Level4Ranges = {-1, 1, -2, 2};
        target->SetDifficulty(difficulty);
        return target;
    }
    // Reads the pattern's offset alone and not the object's position, so where the object stands
    // plays no part.
    engine::Vector3 Offset() const { return target->DifficultyDrivenPosition(); }
};

TEST_F(MovingTargets, DifficultyPatternsStartOnceTheirOffsetIsBackAtZero) {
    // A target made with difficulty 2 starts sliding at once: its offset is zero.
    Make(2);
    e.Step();
    EXPECT_EQ(target->DifficultyInForce(), 2);
    e.StepSeconds(1.25);
    EXPECT_NE(Offset().x, 0.0f);
    EXPECT_EQ(Offset().y, 0.0f);

    // From bobbing at 0.8 up to sliding: it first sinks back, at one unit a second.
    Make(1);
    e.Step();
    while (Offset().y < 0.8f) e.Step();
    target->SetDifficulty(2);
    // With a height of about 0.8, sinking for 0.7 s leaves 0.1, so the old difficulty is still in
    // force. The next 0.2 s carry it past zero, the new one takes over, and y stays at zero
    // because sliding moves only x.
    const float height = Offset().y;
    e.StepSeconds(height - 0.1);
    EXPECT_EQ(target->DifficultyInForce(), 1);
    EXPECT_GT(Offset().y, 0.0f);
    e.StepSeconds(0.2);
    EXPECT_EQ(target->DifficultyInForce(), 2);
    EXPECT_EQ(Offset().y, 0.0f);

    // A request back to the difficulty in force while it returns restarts the pattern at once.
    Make(1);
    e.StepSeconds(1);
    target->SetDifficulty(2);
    e.Step();
    // The return has run for a single step when the request is taken back. The small phase shows
    // that the bobbing began anew and did not go on from where it stood after a second.
    target->SetDifficulty(1);
    e.Step();
    EXPECT_EQ(target->DifficultyInForce(), 1);
    EXPECT_LT(target->DifficultyPhase(), 0.1f);
}

TEST_F(MovingTargets, CornerPatternHoldsItsFirstLegThenMovesBetweenCorners) {
    Make(3);
    e.Step();
    // At 2.4 s the offset must still be exactly zero. After 4.5 s more the target is somewhere
    // between corners, so only the bounds and the fact that it moved are checked, not a point.
    e.StepSeconds(2.4);
    EXPECT_EQ(Offset(), engine::Vector3{});
    e.StepSeconds(4.5);
    const engine::Vector3 at = Offset();
    EXPECT_TRUE(std::fabs(at.x) <= 1.0f && std::fabs(at.y) <= 2.0f);
    EXPECT_NE(at, engine::Vector3{});
}

TEST_F(MovingTargets, ThePropBuildingUpOrBurstingResetsTheRequestedDifficulty) {
    // The lambdas capture nothing, which lets them be stored as plain function pointers.
    struct Case {
        const char* name;
        void (*act)(BreakableFXController&);
    };
    const Case cases[] = {
        {"build-up", [](BreakableFXController& p) { p.BuildUpToExplosion({}, 1, 10, 1, 1); }},
        {"burst", [](BreakableFXController& p) { p.Explode(10, {}, 1); }},
    };
    for (const Case& c : cases) {
        Make(2);
        e.Step();
        // The call goes to the prop and no step follows, so the reset has to reach the target
        // through its link to the prop before the call returns.
        c.act(*prop);
        EXPECT_EQ(target->Difficulty(), 0) << c.name;
    }
}

TEST_F(MovingTargets, SmashFliesAtItsTargetAndBurstsUnlessStunnedFirst) {
    engine::SceneObject* heroine = engine::SceneObject::Create("Heroine");
    heroine->GetTransform()->SetPosition({0, 0, 5});

    // A stun with no smash running changes nothing.
    Make(1);
    e.Step();
    // The result tells whether a smash was stopped; here there is none, and the difficulty must
    // stay too.
    EXPECT_FALSE(target->Stun(3));
    EXPECT_EQ(target->Difficulty(), 1);

    int burst = 0;
    target->SmashIntoTarget(heroine->GetTransform(), {0, 1, 0}, [&](MovingTarget*) { ++burst; });
    EXPECT_TRUE(target->IsSmashingIntoTarget());
    // Starting the smash drops the requested difficulty to 0 at once, without a step.
    EXPECT_EQ(target->Difficulty(), 0);
    // Waits 2 s and builds up 1.5 s, then flies the 5.1 units at 10 a second.
    e.StepSeconds(3.4);
    EXPECT_EQ(burst, 0);
    // The aim is 5 ahead and 1 up, so the way is the root of 26, about 5.1, flown in 0.51 s. The
    // burst falls near 2 + 1.5 + 0.51 = 4.01 s, after the check at 3.4 s and before the one at 4.2
    // s.
    e.StepSeconds(0.8);
    EXPECT_EQ(burst, 1);
    EXPECT_FALSE(target->IsSmashingIntoTarget());
    EXPECT_EQ(prop->detonationStage, BreakableFXController::DetonationStage::PostDetonation);
    EXPECT_FALSE(target->Enabled());

    Make(0);
    e.Step();
    target->SmashIntoTarget(heroine->GetTransform(), {}, [&](MovingTarget*) { ++burst; });
    // One second lies within the 2 s wait, so the stun comes before the prop begins to build up.
    e.StepSeconds(1);
    EXPECT_TRUE(target->Stun(3));
    // Longer than a whole smash takes, so one that was merely delayed by less than that would have
    // burst by now. The count of 1 is still that of the first smash.
    e.StepSeconds(5);
    EXPECT_EQ(burst, 1);
    EXPECT_EQ(prop->detonationStage, BreakableFXController::DetonationStage::PreDetonation);
}

// Without drift, a leg starts and ends at the same point. Progress taken as way flown over length
// would be 0 / 0, which gives NaN and would spread into the position.
TEST_F(MovingTargets, ALegOfNoLengthCompletesAtOnce) {
    Make(0);
    e.Step(10);
    const engine::Vector3 p = target->GetTransform()->LocalPosition();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    EXPECT_EQ(p, engine::Vector3{});
}

TEST_F(MovingTargets, TokenIconRisesFadesAndGoes) {
    engine::SceneObject* parent = engine::SceneObject::Create("Target");
    engine::SceneObject* icon = engine::SceneObject::Create("Token");
    icon->GetTransform()->SetParent(parent->GetTransform(), false);
    auto* renderer = icon->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>("Unlit"));
    auto* token = icon->AddComponent<EarnedTokensFX>();
    token->_renderer = renderer;
    // Hidden as in the chapter's template, so the check after Show proves that it switches the
    // icon on.
    icon->SetActive(false);

    // This reference turns false once the object is destroyed, which a plain pointer could not
    // tell.
    engine::Ref<engine::SceneObject> alive(icon);
    token->Show(nullptr);
    EXPECT_TRUE(icon->ActiveSelf());
    e.StepSeconds(1.5);
    EXPECT_NEAR(icon->GetTransform()->LocalPosition().y, 0.75f, 0.02f);
    EXPECT_NEAR(token->Material()->GetColor().a, 0.5f, 0.02f);
    // That makes 2.1 s since Show: the object must be gone by then, not just faded out.
    e.StepSeconds(0.6);
    EXPECT_FALSE(alive);
}

TEST_F(MovingTargets, TheFactoryMakesATargetAtItsDifficultyOrLogsWhyNot) {
    e.GetTemplates().Register("Rock", [](engine::SceneObject& root) {
        root.AddComponent<MovingTarget>()->_breakableFX = root.AddComponent<BreakableFXController>();
    });
    // Builds a bare object, so the factory instantiates it, finds no prop on it and has to give
    // up.
    e.GetTemplates().Register("NoRock", [](engine::SceneObject&) {});
    auto* factory = engine::SceneObject::Create("Factory")->AddComponent<TrainingTargetFactory>();
    engine::Transform* start = engine::SceneObject::Create("Start")->GetTransform();
    struct Case {
        std::vector<location::FactoryTemplateData> templates;
        bool made;
    };
    for (const Case& c : {Case{{{"Rock", "Rock"}}, true}, Case{{}, false}, Case{{{"NoRock", "NoRock"}}, false}}) {
        factory->Templates = c.templates;
        // The log keeps growing over the cases, so each one compares with the count before its own
        // call: one more error on failure, none on success.
        const size_t errors = engine::test::LoggedErrors(e).size();
        BreakableFXController* made = factory->GetNewInstance(start, 2);
        EXPECT_EQ(made != nullptr, c.made);
        EXPECT_EQ(engine::test::LoggedErrors(e).size(), errors + (c.made ? 0 : 1));
        if (made) {
            EXPECT_EQ(made->GetTransform()->Parent(), start);
            EXPECT_EQ(made->GetSceneObject()->GetComponent<MovingTarget>()->Difficulty(), 2);
        }
    }
}

}  // namespace
}  // namespace chapters
