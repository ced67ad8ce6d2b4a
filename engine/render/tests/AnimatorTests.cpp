/*
 * Runs an `Animator` on a small graph parsed from JSON and checks its states, events and
 * behaviours frame by frame. `Fixture` builds a new engine, an object with the animator and a
 * listener, and a log of the states entered; the tests then set parameters, step the engine and
 * compare. One step is 1/30 s, and the expected values are counted in such steps. The last test
 * does without the fixture and feeds the parser graphs it must refuse.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Animator.h"

using namespace engine;

namespace {

// Idle (1 s loop) -> Jump on the trigger; Jump (0.5 s) -> Land at its end; Land -> Idle when
// "Grounded"; any state -> Hit when "Damage" > 0.5. Layer 1 "Face" starts at Blink.
constexpr const char* kGraph = R"({
  "name": "Player",
  "parameters": [ {"name": "Jump", "type": "trigger"}, {"name": "Grounded", "type": "bool"},
                  {"name": "Damage", "type": "float"}, {"name": "Combo", "type": "int", "default": 2} ],
  "layers": [
    { "name": "Base Layer", "defaultState": "Idle",
      "states": [ {"name": "Idle", "length": 1, "loop": true,
                   "events": [ {"time": 0.5, "function": "Footstep", "argument": "left"} ]},
                  {"name": "Jump", "length": 0.5},
                  {"name": "Land", "length": 0.2},
                  {"name": "Hit", "length": 0.4} ],
      "transitions": [ {"from": "*", "to": "Hit", "canTransitionToSelf": false,
                        "conditions": [ {"parameter": "Damage", "mode": "greater", "threshold": 0.5} ]},
                       {"from": "Idle", "to": "Jump", "conditions": [ {"parameter": "Jump", "mode": "if"} ]},
                       {"from": "Jump", "to": "Land", "hasExitTime": true, "exitTime": 1},
                       {"from": "Land", "to": "Idle", "conditions": [ {"parameter": "Grounded", "mode": "if"} ]} ] },
    { "name": "Face", "weight": 0.5, "states": [ {"name": "Blink", "length": 2, "loop": true} ] }
  ]
})";

// Keeps what the animator sends to its object as "message:argument", so the event in Idle is heard
// as "Footstep:left".
struct Listener : Component {
    std::vector<std::string> heard;
    bool HandleMessage(std::string_view message, std::string_view argument) override {
        heard.push_back(std::string(message) + ":" + std::string(argument));
        return true;
    }
};

struct Fixture {
    // Declared first, so the engine exists before the objects below are created and outlives the
    // other members.
    Engine e{test::QuietOptions()};
    SceneObject* obj = SceneObject::Create("Hero");
    Animator* anim = obj->AddComponent<Animator>();
    Listener* listener = obj->AddComponent<Listener>();
    std::vector<std::string> entered;

    Fixture() {
        auto c = AnimatorController::FromJson(kGraph);
        EXPECT_TRUE(c.has_value());
        // A constructor cannot use ASSERT, so a failed parse is reported above and the empty
        // result is not dereferenced.
        if (c) anim->SetController(*c);
        anim->stateEntered += [this](Animator&, const AnimatorStateInfo& s, int layer) {
            entered.push_back(std::to_string(layer) + ":" + s.name);
        };
    }
    std::string State(int layer = 0) const { return anim->GetCurrentAnimatorStateInfo(layer).name; }
};

TEST(Animator, TriggerThenExitTimeThenBool) {
    Fixture f;
    // The default state can be read before any step, but `stateEntered` reports it with the first
    // update.
    EXPECT_EQ(f.State(), "Idle");
    EXPECT_EQ(f.anim->GetInteger("Combo"), 2);
    f.e.Step(3);
    EXPECT_EQ(f.entered, (std::vector<std::string>{"0:Idle", "1:Blink"}));  // defaults on the first update
    f.anim->SetTrigger("Jump");
    f.e.Step();
    EXPECT_EQ(f.State(), "Jump");
    EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Jump"));
    EXPECT_FALSE(f.anim->GetBool("Jump"));  // the transition consumed the trigger
    EXPECT_FLOAT_EQ(f.anim->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    // Jump was entered at time 0 by the step above; 14 steps make 14/30 s of its 0.5 s, and the
    // 15th reaches the exit time.
    f.e.Step(14);
    EXPECT_EQ(f.State(), "Jump");
    EXPECT_NEAR(f.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 14.0f / 15.0f, 1e-4f);
    f.e.Step();
    EXPECT_EQ(f.State(), "Land");  // at its exit time
    // One second is five times Land's length: with no exit time on its transition, Land waits for
    // "Grounded" however long it takes.
    f.e.Step(30);
    EXPECT_EQ(f.State(), "Land");
    f.anim->SetBool("Grounded", true);
    f.e.Step();
    EXPECT_EQ(f.State(), "Idle");
    EXPECT_EQ(f.entered.back(), "0:Idle");
    EXPECT_EQ(f.State(1), "Blink");  // other layers run on their own
    EXPECT_FLOAT_EQ(f.anim->GetLayerWeight(1), 0.5f);
}

TEST(Animator, AnyStateTransitionAndPlay) {
    Fixture f;
    f.e.Step();
    f.anim->SetFloat("Damage", 1.0f);
    f.e.Step();
    EXPECT_EQ(f.State(), "Hit");
    f.e.Step(5);
    EXPECT_EQ(f.State(), "Hit");  // not re-entered while the condition holds
    EXPECT_EQ(std::count(f.entered.begin(), f.entered.end(), "0:Hit"), 1);
    // Cleared so that the any-state transition to Hit no longer applies. `Play` then switches at
    // once, with no step in between.
    f.anim->SetFloat("Damage", 0.0f);
    f.anim->Play("Land", 0, 0.5f);
    EXPECT_EQ(f.State(), "Land");
    EXPECT_FLOAT_EQ(f.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_EQ(f.entered.back(), "0:Land");
    // An unknown state name leaves the current state in place.
    f.anim->Play("Nope");
    EXPECT_EQ(f.State(), "Land");
}

TEST(Animator, SpeedZeroPausesAndEventsFireEachLoop) {
    Fixture f;
    // 14/30 is just short of the event at 0.5; two more steps, 16/30, pass it.
    f.e.Step(14);
    EXPECT_TRUE(f.listener->heard.empty());
    f.e.Step(2);  // Idle passes 0.5
    EXPECT_EQ(f.listener->heard, std::vector<std::string>{"Footstep:left"});
    f.anim->SetSpeed(0);
    f.e.Step(60);
    EXPECT_NEAR(f.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 16.0f / 30.0f, 1e-4f);
    EXPECT_EQ(f.listener->heard.size(), 1u);
    f.anim->SetSpeed(1);
    // 16 + 28 = 44 steps put Idle at 1.467 loops, short of the second event at 1.5; 46 steps give
    // 1.533 and pass it.
    f.e.Step(28);
    EXPECT_EQ(f.listener->heard.size(), 1u);
    f.e.Step(2);
    EXPECT_EQ(f.listener->heard.size(), 2u);  // once more, a loop later
}

TEST(Animator, StateBehavioursSeeEnterAndExit) {
    struct Recorder : AnimatorStateBehaviour {
        std::vector<std::string> log;
        void WhenStateEntered(Animator&, const AnimatorStateInfo& s, int) override {
            log.push_back("in:" + s.name);
        }
        void WhenStateExited(Animator&, const AnimatorStateInfo& s, int) override {
            log.push_back("out:" + s.name);
        }
    };
    Fixture f;
    auto rec = std::make_shared<Recorder>();
    f.anim->AddStateBehaviour("Jump", rec);
    f.e.Step();
    f.anim->SetTrigger("Jump");
    // One step enters Jump and 15 more run its 0.5 s, so the last of them leaves it. Idle and Land
    // are not logged, because the behaviour is attached to Jump alone.
    f.e.Step(16);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"in:Jump", "out:Jump"}));
    EXPECT_EQ(f.anim->GetBehaviour<Recorder>(), rec.get());
}

TEST(AnimatorController, BadJsonIsLoggedAndRejected) {
    Engine e(test::QuietOptions());
    // In turn: text that is not JSON, a transition to a state that does not exist, a length that
    // is not a number, and an unknown parameter type.
    const char* bad[] = {
        "not json",
        R"({"layers": [ {"states": [ {"name": "A"} ], "transitions": [ {"from": "A", "to": "B", "hasExitTime": true} ]} ]})",
        R"({"layers": [ {"states": [ {"name": "A", "length": "long"} ]} ]})",
        R"({"parameters": [ {"name": "P", "type": "vector"} ]})",
    };
    for (const char* json : bad) EXPECT_FALSE(AnimatorController::FromJson(json).has_value()) << json;
    EXPECT_EQ(test::LoggedErrors(e).size(), 4u);
}

}  // namespace
