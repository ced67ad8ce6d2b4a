/*
 * Drives a states controller through transitions and compares the exact order of what it reports.
 * Instant states finish entering inside GoTo, while slow ones wait for Finish, which lets a test
 * act in the middle of a transition. The rig writes controller events and developer log lines into
 * one list, so the place of a warning among the events is checked too. Each test or table case
 * starts from a fresh rig.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/State.h"
#include "core/StatesController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "host/log/DeveloperLog.h"

using namespace engine;

namespace {

// The key is a plain field and must be set before the state is added to a machine, which looks
// states up by it.
struct KeyedState : core::State {
    std::string key;
    int resets = 0;
    std::string StateKey() const override { return key; }
    void Reset() override { ++resets; }
};

// Enters only when told to; an immediate exit reports that it was cut short before exiting.
struct SlowState : KeyedState {
    // Can be called at any moment, even after the machine has moved on; that is how the tests
    // produce a late report.
    void Finish() { StartStateDone(); }

protected:
    // Shows the state but does not report the entry as done, so the machine stays in transition
    // until Finish.
    void StartState() override { Show(); }
    void StopState() override {
        // Raised before the base class stops the state, which puts "exitImm" ahead of "exitDone"
        // in the recorded order. The handler may be unbound, hence the check.
        if (_isExitImmediately && OnExitImmediately) OnExitImmediately();
        KeyedState::StopState();
    }
};

struct Machine : core::StatesController<> {
    // Read while Setup runs, so it has to be filled beforehand.
    std::vector<core::IState*> toAdd;
    void SetupStates() override {
        StatesController::SetupStates();
        for (core::IState* s : toAdd) AddStates(s);
    }
    // Reset ends up here, so a state with the key "A" must have been added.
    void GoToDefault() override { GoTo("A"); }
};

// The dash stands for no state, as in "exitDone:-" on the first transition.
std::string KeyText(const std::optional<std::string>& key) {
    return key ? *key : "-";
}

}  // namespace

// One engine with four states (A and B instant, S and S2 slow) and a machine that records its
// events and the developer log's warnings and errors in one list.
struct Rig {
    Rig() {
        a = Make<KeyedState>("A");
        b = Make<KeyedState>("B");
        s = Make<SlowState>("S");
        s2 = Make<SlowState>("S2");
        machine = SceneObject::Create("machine")->AddComponent<Machine>();
        machine->toAdd = {a, b, s, s2};
        machine->Setup();
        auto record = [this](const char* what) {
            return [this, what](const std::optional<std::string>& key) {
                // Appended, not "c" + a temporary: that makes GCC 12 warn falsely (-Wrestrict).
                events.push_back(std::string(what).append(":").append(KeyText(key)));
            };
        };
        machine->OnExitState += record("exit");
        machine->OnExitStateDone += record("exitDone");
        machine->OnEnterState += record("enter");
        machine->OnEnterStateDone += record("enterDone");
        machine->OnExitStateImmediatelyDone += record("exitImm");
        host::DeveloperLog::OnWarning() +=
            [this](const std::string& v, SceneObject*) { events.push_back("warn:" + v); };
        host::DeveloperLog::OnError() +=
            [this](const std::string& v, SceneObject*) { events.push_back("error:" + v); };
    }
    // The handlers hold a pointer to this rig, so those of a copied rig would still write into the
    // original's list.
    Rig(const Rig&) = delete;

    template <class S>
    S* Make(const std::string& key) {
        S* st = SceneObject::Create(key)->AddComponent<S>();
        st->key = key;
        st->Setup();
        return st;
    }

    Engine engine{test::QuietOptions()};
    KeyedState* a = nullptr;
    KeyedState* b = nullptr;
    SlowState* s = nullptr;
    SlowState* s2 = nullptr;
    Machine* machine = nullptr;
    std::vector<std::string> events;
};

TEST(StatesController, TransitionEventOrders) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> before;  // events of this part are not checked
        std::function<void(Rig&)> act;
        std::vector<std::string> expected;
        const char* currentKey;
        bool transitioning;
    };
    // The first transition has no state to leave, so it raises no "exit", but "exitDone" still
    // comes, without a key. Cases that end on an unfinished slow state expect the machine to be
    // still transitioning.
    const Case cases[] = {
        {"first transition",
         nullptr,
         [](auto& t) { t.machine->GoTo("A"); },
         {"exitDone:-", "enter:A", "enterDone:A"},
         "A",
         false},
        {"plain switch",
         [](auto& t) { t.machine->GoTo("A"); },
         [](auto& t) { t.machine->GoTo("B"); },
         {"exit:A", "exitDone:A", "enter:B", "enterDone:B"},
         "B",
         false},
        {"reload",
         [](auto& t) { t.machine->GoTo("A"); },
         [](auto& t) { t.machine->GoTo("A", false, true); },
         {"exit:A", "exitDone:A", "enter:A", "enterDone:A"},
         "A",
         false},
        {"already active",
         [](auto& t) { t.machine->GoTo("A"); },
         [](auto& t) { t.machine->GoTo("A"); },
         {"warn:The state \"A\" is already active."},
         "A",
         false},
        {"already active while entering keeps transitioning",
         [](auto& t) { t.machine->GoTo("S"); },
         [](auto& t) { t.machine->GoTo("S"); },
         {"warn:The state \"S\" is already active."},
         "S",
         true},
        {"unknown key changes nothing",
         [](auto& t) { t.machine->GoTo("A"); },
         [](auto& t) { t.machine->GoTo("Nope"); },
         {"error:GoTo - no state has the key \"Nope\""},
         "A",
         false},
        // The entering state is not exited; its late report must not end the new state's entry.
        {"plain GoTo while entering",
         [](auto& t) { t.machine->GoTo("S"); },
         [](auto& t) {
             t.machine->GoTo("A");
             t.s->Finish();
         },
         {"exitDone:S", "enter:A", "enterDone:A",
          "warn:DoEnterStateDone - \"S\" is not the state being entered; ignored."},
         "A",
         false},
        {"plain GoTo while entering, both slow",
         [](auto& t) { t.machine->GoTo("S"); },
         [](auto& t) {
             t.machine->GoTo("S2");
             // The first Finish comes from a state already replaced and is ignored with a warning.
             // S2's first one ends its entry, and its second finds no entry left to end, so it
             // warns as well.
             t.s->Finish();
             t.s2->Finish();
             t.s2->Finish();
         },
         {"exitDone:S", "enter:S2", "warn:DoEnterStateDone - \"S\" is not the state being entered; ignored.",
          "enterDone:S2", "warn:DoEnterStateDone - \"S2\" is not the state being entered; ignored."},
         "S2",
         false},
        {"immediate exit while entering",
         [](auto& t) { t.machine->GoTo("S"); },
         [](auto& t) { t.machine->GoTo("A", true); },
         {"exit:S", "exitImm:S", "exitDone:S", "enter:A", "enterDone:A"},
         "A",
         false},
        {"handler chains another GoTo",
         [](auto& t) {
             t.machine->GoTo("A");
             // Added after the rig's recorder, so "enterDone:B" is in the list before the nested
             // GoTo adds its events. The test for "B" stops the chain once A is entered.
             t.machine->OnEnterStateDone += [&t](const std::optional<std::string>& k) {
                 if (k == "B") t.machine->GoTo("A");
             };
         },
         [](auto& t) { t.machine->GoTo("B"); },
         {"exit:A", "exitDone:A", "enter:B", "enterDone:B", "exit:B", "exitDone:B", "enter:A", "enterDone:A"},
         "A",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig t;
        if (c.before) c.before(t);
        // Drops the events of the preparation, so the expected list covers the action alone.
        t.events.clear();
        c.act(t);
        EXPECT_EQ(t.events, c.expected);
        EXPECT_EQ(t.machine->CurrentKey(), std::optional<std::string>(c.currentKey));
        EXPECT_EQ(t.machine->IsTransitioning(), c.transitioning);
    }
}

TEST(StatesController, StatesShowWhenEnteredAndHideWhenLeft) {
    Rig t;
    auto& a = t.a;
    auto& s = t.s;
    auto& machine = t.machine;
    EXPECT_FALSE(a->GetSceneObject()->ActiveSelf());  // Setup hides
    EXPECT_FALSE(machine->CurrentKey().has_value());
    machine->GoTo("A");
    EXPECT_TRUE(a->GetSceneObject()->ActiveSelf());
    machine->GoTo("S");
    EXPECT_FALSE(a->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(s->GetSceneObject()->ActiveSelf());
    // S has not reported its entry, so the next GoTo reaches the machine in the middle of a
    // transition.
    EXPECT_TRUE(machine->IsTransitioning());
    machine->GoTo("B", true);  // cut short: hidden at once
    EXPECT_FALSE(s->GetSceneObject()->ActiveSelf());
}

TEST(StatesController, DuplicateKeyKeepsFirstState) {
    Rig t;
    KeyedState* dup = t.Make<KeyedState>("A");
    t.machine->toAdd.push_back(dup);
    t.events.clear();
    // One error in total means that adding the same four states again is accepted; the second
    // object with the key "A" is what gets refused.
    t.machine->Setup();  // SetupStates again: the same four plus the duplicate
    EXPECT_EQ(
        t.events,
        (std::vector<std::string>{"error:AddStates - a state with the key \"A\" has already been added"}));
    t.machine->GoTo("A");
    EXPECT_TRUE(t.a->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(dup->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(dup->OnEnter);  // never bound to the machine
}

TEST(StatesController, ResetResetsEveryStateThenGoesToDefault) {
    Rig t;
    // No state has been entered yet, so the reset must reach states that are not current.
    t.machine->Reset();
    // The casts give the list a single element type, as two of the pointers are to SlowState.
    for (KeyedState* st : {t.a, t.b, static_cast<KeyedState*>(t.s), static_cast<KeyedState*>(t.s2)})
        EXPECT_EQ(st->resets, 1);
    EXPECT_EQ(t.machine->CurrentKey(), std::optional<std::string>("A"));
}
