#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"

using namespace engine;

namespace {
struct Host : Component {
    std::vector<std::string> log;
    Routine Steps() {
        log.push_back("a");
        co_await NextFrame{};
        log.push_back("b");
        co_await WaitForSeconds{0.5f};
        log.push_back("c");
    }
    Routine Child() {
        log.push_back("child1");
        co_await NextFrame{};
        log.push_back("child2");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent");
    }
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine StopsItself() {
        log.push_back("before");
        StopAllRoutines();
        co_await NextFrame{};
        log.push_back("after");
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }
};

struct Countdown : CustomWait {
    int left = 2;
    bool KeepWaiting() override { return left-- > 0; }
};
}  // namespace

class Routines : public ::testing::Test {
protected:
    Engine engine{test::QuietOptions()};
    Host* host = SceneObject::Create("host")->AddComponent<Host>();
};

TEST_F(Routines, FirstStepRunsAtOnceAndWaitsFollowTheClock) {
    host->StartRoutine(host->Steps());
    EXPECT_EQ(host->log, std::vector<std::string>{"a"});
    engine.Step();
    EXPECT_EQ(host->log.back(), "b");
    engine.StepSeconds(0.45);
    EXPECT_EQ(host->log.back(), "b");
    engine.StepSeconds(0.1);
    EXPECT_EQ(host->log.back(), "c");
}

TEST_F(Routines, AwaitingARoutineRunsItToTheEnd) {
    host->StartRoutine(host->Parent());
    EXPECT_EQ(host->log, std::vector<std::string>{"child1"});
    engine.Step();
    EXPECT_EQ(host->log, (std::vector<std::string>{"child1", "child2", "parent"}));
}

TEST_F(Routines, StoppedByDeactivationAndDestroyButNotByDisabling) {
    host->StartRoutine(host->Forever());
    host->SetEnabled(false);
    engine.Step();
    EXPECT_EQ(host->log.size(), 2u);  // disabling does not stop routines
    host->GetSceneObject()->SetActive(false);
    engine.Step();
    host->GetSceneObject()->SetActive(true);
    engine.Step();
    EXPECT_EQ(host->log.size(), 2u);  // deactivation stopped it for good
    EXPECT_EQ(engine.Routines().Count(), 0u);

    host->StartRoutine(host->Forever());
    Destroy(host->GetSceneObject());
    engine.Step();
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(Routines, StopOneHandleAndStopFromInside) {
    auto h = host->StartRoutine(host->Forever());
    EXPECT_TRUE(h.IsRunning());
    host->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    host->StopRoutine(h);  // stopping twice is harmless
    host->log.clear();
    host->StartRoutine(host->StopsItself());
    engine.Step(2);
    EXPECT_EQ(host->log, std::vector<std::string>{"before"});
}

TEST_F(Routines, CustomWaitsAndConditions) {
    Countdown countdown;
    bool flag = false;
    struct Runner : Component {
        std::vector<std::string> log;
        Routine Run(Countdown& c, bool& flag) {
            co_await c;
            log.push_back("countdown");
            co_await WaitUntil{[&] { return flag; }};
            log.push_back("flag");
        }
    };
    auto* r = host->GetSceneObject()->AddComponent<Runner>();
    r->StartRoutine(r->Run(countdown, flag));
    engine.Step(2);
    EXPECT_TRUE(r->log.empty());
    engine.Step();
    EXPECT_EQ(r->log, std::vector<std::string>{"countdown"});
    engine.Step(3);
    flag = true;
    engine.Step();
    EXPECT_EQ(r->log.back(), "flag");
}

TEST_F(Routines, ThrowingRoutineIsLoggedAndEnds) {
    host->StartRoutine(host->Throws());
    engine.Step(2);
    EXPECT_EQ(engine.Routines().Count(), 0u);
    ASSERT_EQ(test::LoggedErrors(engine).size(), 1u);
}

TEST_F(Routines, CannotStartOnInactiveObject) {
    host->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(host->StartRoutine(host->Forever()));
    EXPECT_TRUE(host->log.empty());
}
