/*
 * Checks the timed phases of a power-up and the pull of the coin magnet. A spendable raises
 * started, finishing and finished on game time; a log notes each with its time, and the tests
 * compare order, spacing and count, also after a halt or a repeated use. The magnet is tested for
 * the track object types it accepts and for the distance a coin moves per frame.
 */
#include <gtest/gtest.h>

#include "core/SimplePool.h"
#include "engine/physics/SphereCollider.h"
#include "runner/powerups/CoinMagnet.h"
#include "runner/powerups/DashvaleDataSpendable.h"
#include "runner/tests/RunnerTestSupport.h"
#include "runner/track/RunnerPrefabs.h"

namespace runner {
namespace {

using namespace runnertest;
using Type = DashvaleDataSpendable::Type;

// Attach replaces the spendable's three callbacks with ones that point back at this log, so the
// log must outlive the last phase raised.
struct PhaseLog {
    std::vector<std::pair<std::string, double>> phases;
    void Attach(DashvaleDataSpendable& p) {
        p.OnStartedUse = [this](Type) { Add("started"); };
        p.OnFinishingUse = [this](Type) { Add("finishing"); };
        p.OnFinishedUse = [this](Type) { Add("finished"); };
    }
    // Reads the current engine's clock, so an engine has to exist whenever a phase is raised.
    void Add(const char* name) { phases.emplace_back(name, engine::Engine::Current().GameTime()); }
};

TEST(Powerups, AUseRunsItsThreePhasesOnGameTime) {
    struct Case {
        float finishing;
        double finishingAt, finishedAt;  // seconds after the use
    };
    // FinishingDuration acts as a fraction of the 5 s use: 0.75 × 5 = 3.75 s, 1 gives 5 s and 0
    // gives the start.
    for (const Case& c : {Case{0.75f, 3.75, 5}, Case{1, 5, 5}, Case{0, 0, 5}}) {
        engine::Engine engine;
        DashvaleDataSpendable boost;
        boost.PowerupType = Type::SpeedBoost;
        boost.FinishingDuration = c.finishing;
        PhaseLog log;
        log.Attach(boost);
        const double start = engine.GameTime();
        boost.Use();
        engine.StepSeconds(6);
        ASSERT_EQ(log.phases.size(), 3u) << c.finishing;
        EXPECT_EQ(log.phases[0], (std::pair<std::string, double>{"started", start}));
        // Within a frame of the due time, never before it.
        EXPECT_GE(log.phases[1].second - start, c.finishingAt - 1e-6);
        EXPECT_LT(log.phases[1].second - start, c.finishingAt + 1.5 / 30);
        EXPECT_GE(log.phases[2].second - start, c.finishedAt - 1e-6);
        // One frame wider than the window for finishing: with a fraction of 1 both are due at 5 s,
        // yet finished must come strictly later.
        EXPECT_LT(log.phases[2].second - start, c.finishedAt + 2.5 / 30);
        EXPECT_GT(log.phases[2].second, log.phases[1].second);
        EXPECT_FALSE(boost.IsTiming());
    }
}

TEST(Powerups, AHaltCancelsThePendingPhasesAndANewUseStartsOver) {
    engine::Engine engine;
    DashvaleDataSpendable magnet;
    PhaseLog log;
    log.Attach(magnet);
    magnet.Use();
    engine.StepSeconds(2);
    magnet.ClearRoutines();  // the run halted
    engine.StepSeconds(5);
    // Only "started" is there, though 7 s have passed since the use.
    EXPECT_EQ(log.phases.size(), 1u);
    magnet.Use();
    engine.StepSeconds(3);
    magnet.Use();  // starts over: nothing of the first use is raised
    engine.StepSeconds(4.5);
    // Three times started, then one finishing: 4.5 s after the last use its finishing is due and
    // its finished is not.
    ASSERT_EQ(log.phases.size(), 4u);
    EXPECT_EQ(log.phases[3].first, "finishing");
    engine.StepSeconds(1);
    EXPECT_EQ(log.phases.size(), 5u);
    // A phase handler that starts a new use ends the old timer there.
    magnet.OnFinishedUse = [&](Type) { magnet.Use(); };
    magnet.Use();
    engine.StepSeconds(5.1);
    // The new use was made inside the old timer's last phase, so the ending timer must not clear
    // the new one's state.
    EXPECT_TRUE(magnet.IsTiming());
}

TEST(Powerups, TheMagnetPullsOnlyPickUpsByUnitsPerFrame) {
    engine::Engine engine;
    using K = TrackObject::TrackObjectType;
    struct Case {
        K type;
        bool pulled;
    };
    for (const Case& c : {Case{K::Coin, true}, Case{K::Life, true}, Case{K::PowerupSuperSpeed, true},
                          Case{K::PowerupCoinMagnet, true}, Case{K::Obstacle, false}, Case{K::Tutorial, false},
                          Case{K::SpeedLane, false}, Case{K::Combo, false}, Case{K::Projectile, false}}) {
        TrackObject* t = engine::SceneObject::Create("T")->AddComponent<TrackObject>();
        t->Type = c.type;
        EXPECT_EQ(CoinMagnet::IsMagnetTarget(t), c.pulled) << static_cast<int>(c.type);
    }
    EXPECT_FALSE(CoinMagnet::IsMagnetTarget(nullptr));

    engine::SceneObject* player = engine::SceneObject::Create("Player");
    engine::SceneObject* volume = engine::SceneObject::Create("Magnet");
    volume->GetTransform()->SetParent(player->GetTransform(), false);
    auto* magnet = volume->AddComponent<CoinMagnet>();
    magnet->Init(player->GetTransform());
    engine::SceneObject* coin = engine::SceneObject::Create("Coin");
    coin->GetTransform()->SetPosition({0, 0, 40});
    magnet->MoveTowards(coin);  // the first step at once
    engine.Step(9);
    // One unit at once and one for each of nine frames: 40 - 1 - 9 = 30.
    EXPECT_NEAR(coin->GetTransform()->Position().z, 30, 1e-4);
    engine.SetTimeScale(0);  // frames, not time: a pause does not stop the pull
    engine.Step(5);
    EXPECT_NEAR(coin->GetTransform()->Position().z, 25, 1e-4);
    engine.SetTimeScale(1);
    magnet->Toggle(false);  // off: the pull ends where it is
    engine.Step(5);
    EXPECT_NEAR(coin->GetTransform()->Position().z, 25, 1e-4);
    EXPECT_FALSE(volume->ActiveSelf());
}

}  // namespace
}  // namespace runner
