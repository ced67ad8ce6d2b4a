/*
 * Puts the heroine in a small scene and checks her walking, throwing, shield and bow actions,
 * damage, speech and facial expressions. The fixture gives her an animator graph, a camera and a
 * bubble template; a test then calls an action, steps frames and looks at callbacks, animator
 * booleans and the texts beneath her. Many actions finish frames later and can be cancelled or
 * replaced by another, so the number of frames stepped between two calls is part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chapters/core/BubbleMessageFactory.h"
#include "chapters/core/Nira.h"
#include "chapters/data/LocationGameData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "host/log/DeveloperLog.h"
#include "location/core/LocationGameplay.h"
#include "location/core/PopupMessageFactory.h"
#include "location/ui/PopupMessage.h"

namespace chapters::nira_tests {

// Every parameter the heroine sets, and her three waited-for states at 1 s each.
constexpr const char* kGraph = R"({
  "parameters": [ {"name": "Walk", "type": "bool"}, {"name": "Run", "type": "bool"},
                  {"name": "ShieldIdleBool", "type": "bool"}, {"name": "Angry", "type": "bool"}, {"name": "Happy", "type": "bool"},
                  {"name": "Determined", "type": "bool"}, {"name": "Surprised", "type": "bool"},
                  {"name": "Attack", "type": "trigger"}, {"name": "TakeDamage", "type": "trigger"},
                  {"name": "Fall", "type": "trigger"}, {"name": "ShieldIdle", "type": "trigger"} ],
  "layers": [ { "defaultState": "Idle",
      "states": [ {"name": "Idle", "length": 1, "loop": true}, {"name": "AN_Attack", "length": 1},
                  {"name": "AN_TakeDamage", "length": 1}, {"name": "AN_Fall", "length": 1},
                  {"name": "AN_ShieldIdle", "length": 1} ],
      "transitions": [
        {"from": "*", "to": "AN_Attack", "conditions": [ {"parameter": "Attack", "mode": "if"} ]},
        {"from": "*", "to": "AN_TakeDamage", "conditions": [ {"parameter": "TakeDamage", "mode": "if"} ]},
        {"from": "*", "to": "AN_ShieldIdle", "conditions": [ {"parameter": "ShieldIdle", "mode": "if"} ]},
        {"from": "*", "to": "AN_Fall", "conditions": [ {"parameter": "Fall", "mode": "if"} ]},
        {"from": "AN_Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1},
        {"from": "AN_TakeDamage", "to": "Idle", "hasExitTime": true, "exitTime": 1} ] } ]
})";

// A running gameplay whose health the hit rule reads.
class HealthGameplay : public location::LocationGameplay {
public:
    // Replaces the whole data object on each call, so a new health value carries nothing over from
    // the previous case.
    void SetHealth(int health) {
        auto d = std::make_shared<location::LocationGameData>(nullptr);
        d->SetHealth(health);
        data = d;
    }
};

// Runs the routine a caller waits on.
struct Driver : engine::Component {};

// Her parent, the area, stays at the origin, so her local and world positions agree. The engine is
// declared first because the initializers after it create scene objects.
class Heroine : public ::testing::Test {
public:
    engine::Engine e{engine::test::QuietOptions()};
    engine::SceneObject* area = engine::SceneObject::Create("Area");
    engine::SceneObject* camera = engine::SceneObject::Create("Camera");
    Nira* nira = nullptr;

    Heroine() {
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        // Behind her start and one unit up: the walk test relies on both when it checks which way
        // she faces.
        camera->GetTransform()->SetPosition({0, 1, -5});
        e.GetTemplates().Register("Bubble", [](engine::SceneObject& root) {
            engine::SceneObject::Create("Label")->GetTransform()->SetParent(root.GetTransform(), false);
            root.GetTransform()->GetChild(0)->GetSceneObject()->AddComponent<engine::Text>();
        });
        engine::SceneObject* o = engine::SceneObject::Create("Nira");
        o->GetTransform()->SetParent(area->GetTransform(), false);
        engine::SceneObject::Create("Nira_Head_TopSHJnt")->GetTransform()->SetParent(o->GetTransform(), false);
        auto* animator = o->AddComponent<engine::Animator>();
        animator->SetController(*engine::AnimatorController::FromJson(kGraph));
        auto* bubbles = o->AddComponent<BubbleMessageFactory>();
        bubbles->Templates.push_back({"BubbleMessage", "Bubble"});
        nira = o->AddComponent<Nira>();
        nira->bubbleMessageFactory = bubbles;
    }

    // Steps n frames at 30 to the second, so Frames(60) is 2 s. The counts in the tests are chosen
    // to fall clearly before or after a moment, not exactly on it.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step();
    }
    // Collects the texts of all Text components beneath her, so an empty result means that no
    // bubble is left. A test that adds other labels under her would see them here too.
    std::vector<std::string> Bubbles() {
        std::vector<std::string> texts;
        for (auto* t : nira->GetSceneObject()->GetComponentsInChildren<engine::Text>()) texts.push_back(t->GetText());
        return texts;
    }
};

// Arrival is judged by distance alone: a target 0.1 away counts as reached although she is not
// walking and does not move. Both callbacks must come once in 90 frames, not on each frame spent
// at the target.
TEST_F(Heroine, ArrivesAtTheThresholdOnceAndTurnsOnce) {
    int positions = 0, rotations = 0;
    nira->OnTargetPositionReached = [&] { ++positions; };
    nira->OnTargetRotationReached = [&] { ++rotations; };
    nira->SetActive(true);
    nira->SetTargetLocalPosition({0.1f, 0, 0});
    nira->SetTargetWorldRotation(engine::Quaternion::Euler(0, 90, 0));
    nira->SetFlagRotation(true);
    Frames(90);
    EXPECT_EQ(positions, 1);
    EXPECT_EQ(rotations, 1);
    EXPECT_EQ(nira->GetTransform()->LocalPosition(), (engine::Vector3{0, 0, 0}));  // not walking: flag off
    EXPECT_LE(engine::Quaternion::Angle(nira->GetTransform()->Rotation(), engine::Quaternion::Euler(0, 90, 0)), 0.1f);

    // Just outside the 0.1 threshold, and she still does not walk, so no second arrival may be
    // reported.
    nira->SetTargetLocalPosition({0.11f, 0, 0});
    Frames(3);
    EXPECT_EQ(positions, 1);
}

TEST_F(Heroine, MoveToWalksThenFacesTheCameraAndBothWalksCallBack) {
    int done = 0;
    nira->MoveTo({0, 0, 1}, [&] { ++done; });
    // A second walk to the same place while the first is under way must not drop the first
    // callback: both are counted.
    nira->MoveTo({0, 0, 1}, [&] { ++done; });
    EXPECT_EQ(nira->LastMovementAnimation(), MovementAnimation::Run);
    Frames(60);
    EXPECT_EQ(done, 2);
    EXPECT_LE(engine::Vector3::Distance(nira->GetTransform()->LocalPosition(), {0, 0, 1}), 0.1f);
    const engine::Vector3 forward = nira->GetTransform()->Forward();
    // She has to turn level and not look up at the camera. From (0, 0, 1) the straight line to (0,
    // 1, -5) has a z of -6 / sqrt(37), about -0.986, which would fail this limit; with the height
    // ignored it is -1.
    EXPECT_LT(forward.z, -0.99f);  // the camera is behind her start
    EXPECT_EQ(nira->LastMovementAnimation(), MovementAnimation::None);
}

TEST_F(Heroine, TheThrowHappensOnceAtItsMomentAndAHitCancelsIt) {
    int throws = 0;
    nira->OnExecuteFireball = [&](engine::Transform* from, engine::Transform*) {
        EXPECT_EQ(from, nira->GetTransform());
        ++throws;
    };
    nira->ExecuteFireball();
    nira->ExecuteFireball();
    Frames(6);
    EXPECT_EQ(throws, 0);
    EXPECT_TRUE(nira->IsExecutingFireball());
    Frames(10);
    EXPECT_EQ(throws, 1);
    EXPECT_FALSE(nira->IsExecutingFireball());

    // Together with the 16 frames above this outlasts the 1 s attack state, so the next throw
    // starts afresh. The hit then lands 2 frames in, ahead of the throw's moment.
    Frames(40);
    nira->ExecuteFireball();
    Frames(2);
    nira->DamageNira(nullptr);
    EXPECT_FALSE(nira->IsExecutingFireball());
    Frames(30);
    EXPECT_EQ(throws, 1);
}

TEST_F(Heroine, AHitLeavingMoreThanOneHealthStandsHerUpAndOtherwiseSheFalls) {
    struct Case {
        int health;
        ActionAnimation during;
        bool activeAfter;
    };
    // With 2 health she plays TakeDamage and becomes active again by herself; with 1 she falls and
    // stays inactive until DamageNiraDone is called.
    const Case cases[] = {{2, ActionAnimation::TakeDamage, true}, {1, ActionAnimation::Fall, false}};
    auto* gameplay = engine::SceneObject::Create("Gameplay")->AddComponent<HealthGameplay>();
    int damaged = 0;
    nira->OnDamaged += [&](location::IInteractable*) { ++damaged; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        gameplay->SetHealth(c.health);
        nira->SetActive(true);
        nira->DamageNira(nullptr);
        EXPECT_FALSE(nira->IsActive());
        EXPECT_EQ(nira->LastActionAnimation(), c.during);
        EXPECT_EQ(nira->LastFaceAnimation(), FaceAnimation::Angry);
        // 1.5 s, longer than the 1 s that either animation state lasts in the graph.
        Frames(45);
        EXPECT_EQ(nira->IsActive(), c.activeAfter);
    }
    EXPECT_EQ(damaged, 2);
    nira->DamageNiraDone();
    EXPECT_TRUE(nira->IsActive());
}

// The second speech starts at 2 s, while the first still has 1 s to go. At 4 s the first would
// long have ended, yet its callback must stay silent and its text must be gone. The second ends at
// 5 s, and by 6 s it has called back once.
TEST_F(Heroine, SpeechShowsOneBubbleAndAReplacedSpeechNeverCallsBack) {
    int first = 0, second = 0;
    nira->SpeakToPlayer("one", 3, FaceAnimation::Happy, ActionAnimation::None, [&] { ++first; });
    Frames(60);
    EXPECT_EQ(Bubbles(), (std::vector<std::string>{"one"}));
    nira->SpeakToPlayer("two", 3, FaceAnimation::None, ActionAnimation::None, [&] { ++second; });
    Frames(60);
    EXPECT_EQ(Bubbles(), (std::vector<std::string>{"two"}));
    Frames(60);
    EXPECT_TRUE(Bubbles().empty());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    std::vector<std::string> warnings;
    // Attached after the earlier speeches, so the list holds just what the last call logs.
    host::DeveloperLog::OnWarning() += [&](const std::string& v, engine::SceneObject*) { warnings.push_back(v); };
    nira->SpeakToPlayer("", 1, FaceAnimation::None, ActionAnimation::None, [&] { ++second; });
    EXPECT_EQ(warnings, (std::vector<std::string>{"SpeakToPlayer cancelled: null message"}));
}

TEST_F(Heroine, SpeakToPlayerCREndsAtADoubleTap) {
    bool ended = false;
    auto* host = engine::SceneObject::Create("Driver")->AddComponent<Driver>();
    // The pointers are passed as parameters, not captured. The lambda object is a temporary that
    // is gone after this statement, and captures would go with it, whereas parameters are copied
    // into the coroutine's frame and survive its suspensions.
    host->StartRoutine([](Nira* n, bool* flag) -> engine::Routine {
        co_await n->StartRoutine(n->SpeakToPlayerCR("hello", 10));
        *flag = true;
    }(nira, &ended));
    Frames(60);
    EXPECT_EQ(Bubbles(), (std::vector<std::string>{"hello"}));
    // The message would last 10 s, and only about 2 s have passed, so an end seen here comes from
    // the two taps, 3 frames apart, and not from the timeout.
    engine::InputInjector::Tap(0, {10, 10});
    Frames(3);
    engine::InputInjector::Tap(0, {10, 10});
    Frames(2);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(Bubbles().empty());
}

TEST_F(Heroine, FaceExpressionsResetAfterFiveSecondsAndStopsClearTheirBoolean) {
    auto* animator = nira->GetSceneObject()->GetComponent<engine::Animator>();
    nira->PlaySurprisedAnimation();
    EXPECT_TRUE(animator->GetBool("Surprised"));
    nira->StopSurprisedAnimation();
    EXPECT_FALSE(animator->GetBool("Surprised"));
    nira->PlayAngryAnimation();
    // 140 frames are 4.67 s, just short of the five-second reset; the 20 that follow bring it to
    // 5.33 s, just past it.
    Frames(140);
    EXPECT_TRUE(animator->GetBool("Angry"));
    Frames(20);
    EXPECT_FALSE(animator->GetBool("Angry"));
    EXPECT_EQ(nira->LastFaceAnimation(), FaceAnimation::None);

    nira->PlayWalkAnimation();
    nira->PlayMovementAnimation(MovementAnimation::Walk);
    // Starting one movement must clear the boolean of the one before, or Walk and Run would both
    // be set.
    nira->PlayMovementAnimation(MovementAnimation::Run);
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_TRUE(animator->GetBool("Run"));
}


// Named as the heroine's shield is: she finds it among her children by that name.
class Shield : public location::SpendableAbility {
public:
    int strikes = 0;
    std::string SpendableId() const override { return "shield"; }
    void Execute(location::IInteractable*) override { ++strikes; }
};

// The bow as the heroine's shot drives it.
class FakeBow : public engine::Component {
public:
    // Starts as true so that the change made by SetupBowArrow can be seen.
    bool RespawnArrow = true;
    int loads = 0;
    bool draw = false;
    // Set by the test, which thereby decides when the bow counts as fully drawn.
    float phase = 0;
    void LoadArrow() { ++loads; }
    void SetDrawBow(bool d) { draw = d; }
    float DrawPhase() const { return phase; }
};

// The shield strike is called while the throw is still pending and must drop it. The second strike
// call falls into the first and is ignored, so both the callback and the shield itself count 1.
TEST_F(Heroine, AShieldStrikeCancelsAThrowAndStrikesOnce) {
    engine::SceneObject* s = engine::SceneObject::Create("Shield");
    s->GetTransform()->SetParent(nira->GetTransform(), false);
    auto* shield = s->AddComponent<Shield>();
    nira->SetupShield();
    int throws = 0, strikes = 0;
    nira->OnExecuteFireball = [&](engine::Transform*, engine::Transform*) { ++throws; };
    nira->OnExecuteShield = [&] { ++strikes; };
    nira->ExecuteFireball();
    nira->ExecuteShield();
    nira->ExecuteShield();
    Frames(60);
    EXPECT_EQ(throws, 0);
    EXPECT_EQ(strikes, 1);
    EXPECT_EQ(shield->strikes, 1);
}

// The bow type is a template argument, so FakeBow needs no common base class, just the members the
// shot uses. The arrow must end as it began: inactive and at its own local position.
TEST_F(Heroine, TheBowShotLoadsDrawsAndReleasesTheBow) {
    auto* bow = nira->GetSceneObject()->AddComponent<FakeBow>();
    nira->SetupBowArrow(bow);
    EXPECT_FALSE(bow->RespawnArrow);
    EXPECT_EQ(nira->Bow<FakeBow>(), bow);
    engine::SceneObject* arrow = engine::SceneObject::Create("Arrow");
    arrow->GetTransform()->SetParent(nira->GetTransform(), false);
    arrow->GetTransform()->SetLocalPosition({0, 1, 0});
    engine::SceneObject::Create("Tip")->GetTransform()->SetParent(arrow->GetTransform(), false);
    arrow->SetActive(false);
    nira->SetActive(true);
    nira->ExecuteBowArrow<FakeBow>({0, 0, 5}, arrow->GetTransform());
    Frames(30 * 7);
    EXPECT_EQ(bow->loads, 1);
    EXPECT_TRUE(bow->draw);
    EXPECT_FALSE(arrow->ActiveSelf());
    EXPECT_EQ(arrow->GetTransform()->LocalPosition(), (engine::Vector3{0, 1, 0}));
    // For 7 s the phase stayed at 0 and the bow was held drawn; reaching 1 is what lets it go.
    // Afterwards no rotation callback may be left on her, or a later turn would run it.
    bow->phase = 1;
    Frames(2);
    EXPECT_FALSE(bow->draw);
    EXPECT_FALSE(nira->OnTargetRotationReached);
}


// Walks must still call back with no camera to face, or their callers would wait for good. Speech
// shows no bubble and does not call back: its 1 s is well over within the 120 frames.
TEST_F(Heroine, WithoutACameraWalksStillEndAndSpeechDoesNothing) {
    engine::DestroyImmediate(camera);
    int walks = 0, speeches = 0;
    nira->MoveTo({0, 0, 1}, [&] { ++walks; });
    nira->MoveToCenter([&] { ++walks; });
    nira->SpeakToPlayer("hello", 1, FaceAnimation::None, ActionAnimation::None, [&] { ++speeches; });
    Frames(120);
    EXPECT_EQ(walks, 2);
    EXPECT_EQ(speeches, 0);
    EXPECT_TRUE(Bubbles().empty());
}


TEST_F(Heroine, AHitShowsTheDemonDamageInRedOrWarnsOnceWithoutIt) {
    e.GetTemplates().Register("Popup", [](engine::SceneObject& root) {
        auto* popup = root.AddComponent<location::PopupMessage>();
        engine::SceneObject* label = engine::SceneObject::Create("Text");
        label->GetTransform()->SetParent(root.GetTransform(), false);
        popup->text = label->AddComponent<engine::Text>();
    });
    auto* popups = nira->GetSceneObject()->AddComponent<location::PopupMessageFactory>();
    popups->Templates.push_back({"PopupMessage", "Popup"});
    nira->damageUITextFactory = popups;
    std::vector<std::string> warnings;
    host::DeveloperLog::OnWarning() += [&](const std::string& v, engine::SceneObject*) { warnings.push_back(v); };
    auto popupTexts = [&] {
        std::vector<std::string> texts;
        for (auto* p : nira->GetSceneObject()->GetComponentsInChildren<location::PopupMessage>())
            texts.push_back(p->text->GetText());
        return texts;
    };

    // Two hits with no table entry give one warning, so the warning must not repeat per hit. Once
    // the entry is set, the same call shows the amount with a minus sign, before any frame is
    // stepped.
    nira->DamageNira(nullptr);
    nira->DamageNira(nullptr);
    EXPECT_TRUE(popupTexts().empty());
    EXPECT_EQ(warnings, (std::vector<std::string>{"Nira: no \"Demon\" entry in the damage table; no damage popup."}));

    nira->SetDamageTable("Demon", 1);
    nira->DamageNira(nullptr);
    EXPECT_EQ(popupTexts(), (std::vector<std::string>{"-1"}));
}

}  // namespace chapters::nira_tests
