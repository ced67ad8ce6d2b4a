/*
 * Drives the training mode through a TrainingGround: timed hits cross threshold levels, blocked
 * rocks and elapsed play time move the stage, and the manager reports crossings. Each test calls
 * the fixture's Fresh for a new ground, acts on it with HitAt, BreakingBlock or direct calls, then
 * reads the gameplay, manager, owner or HUD. The ids of crossed levels gather in the fixture's
 * crossed list, which Fresh empties, so after a loop over cases it holds what the last case left.
 * Hits carry their own time as an argument, while waves, outros and exits need the engine stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "backend/payloads/PayloadThresholdLevelUpdate.h"
#include "chapters/core/abilities/ShieldSpendableAbility.h"
#include "chapters/data/ILocationGameData.h"
#include "chapters/training/tests/TrainingGround.h"
#include "engine/services/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace chapters {
namespace {

using State = TrainingGameplay::TrainingState;
using test::Level;
using test::Set;

// Matches by substring, so a test can name the telling words of a message and leave out its
// variable details. An empty log gives false.
bool Logged(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Owns the ground under test and the record of crossings. A reference returned by Fresh stays
// valid only until the next call of Fresh, which destroys the ground behind it.
class Training : public ::testing::Test {
public:
    std::unique_ptr<test::TrainingGround> ground;
    std::vector<std::string> crossed;

    // The old ground is destroyed before the new one is built; the assignment alone would
    // construct the new one while the old was still alive. The crossing handler is attached before
    // the targets spawn and before any hit, so no crossing is missed. Sets are taken by value and
    // moved on, which lets a case table be reused.
    test::TrainingGround& Fresh(std::vector<backend::LevelThresholds> sets = test::DefaultSets(), bool signedIn = true) {
        ground.reset();
        crossed.clear();
        ground = std::make_unique<test::TrainingGround>();
        ground->Build(std::move(sets), signedIn);
        ground->gameplay->OnThresholdCrossed += [this](const Level& level) { crossed.push_back(level.id); };
        ground->gameplay->SpawnTargets();
        return *ground;
    }
};

TEST_F(Training, ACrossingNeedsTheLevelsCountOfHitsWithinItsTime) {
    // The first fireball level: 3 hits, newest minus oldest strictly under 2 s.
    struct Case {
        const char* name;
        std::vector<double> hits;
        bool crosses;
    };
    // Traced against the limit of 2 s: "quick" spans 1.0 - 0.1 = 0.9 and crosses, "exactly the
    // time" spans 2.1 - 0.1 = 2.0 and does not. In "oldest dropped" the third hit spans 3.5 - 0.1
    // = 3.4, too long, but the fourth leaves 3.0, 3.5 and 4.0, which span 1.0.
    const Case cases[] = {
        {"quick", {0.1, 0.5, 1.0}, true},
        {"too few", {0.1, 1.0}, false},
        {"exactly the time", {0.1, 1.1, 2.1}, false},
        {"oldest dropped", {0.1, 3.0, 3.5, 4.0}, true},
    };
    for (const Case& c : cases) {
        test::TrainingGround& g = Fresh();
        for (double at : c.hits) g.HitAt(at);
        EXPECT_EQ(crossed.size(), c.crosses ? 1u : 0u) << c.name;
        // A crossing raises the tracked level and every target's next difficulty.
        EXPECT_EQ(g.gameplay->currentLevelThresholdIdx, c.crosses ? 1 : 0) << c.name;
        // The hits land on target 0, so reading target 2 shows that the difficulty also changes on
        // a target that was not hit.
        EXPECT_EQ(g.Target(2)->Difficulty(), c.crosses ? 1 : 0) << c.name;
    }
}

TEST_F(Training, CrossingTheTopLevelWrapsToLevelZero) {
    // Raising the level keeps the hits so far: one more quick hit crosses the second level too.
    test::TrainingGround& g = Fresh();
    // The third hit crosses fire-1 and moves the index from 0 to 1; the fourth crosses fire-2, the
    // last level of the set, and the index returns to 0 instead of running past the end.
    for (double at : {0.1, 0.2, 0.3, 0.4}) g.HitAt(at);
    EXPECT_EQ(crossed, (std::vector<std::string>{"fire-1", "fire-2"}));
    EXPECT_EQ(g.gameplay->currentLevelThresholdIdx, 0);
    EXPECT_EQ(g.Target(0)->Difficulty(), 0);
    ASSERT_TRUE(g.gameplay->currentThresholdLevel);
    EXPECT_EQ(g.gameplay->currentThresholdLevel->id, "fire-1");
}

TEST_F(Training, FocusingAnAbilityPicksItsThresholds) {
    struct Case {
        const char* name;
        std::string focus;
        std::string tracked;  // the level then current
        int difficulty;
    };
    // Each case starts after one crossing, so fire-2 is current and the difficulty is 1. Focusing
    // the bow swaps in bow-1 at difficulty 0. The shield has no set among the defaults: fire-2
    // stays current, yet the targets still fall back to difficulty 0.
    const Case cases[] = {
        {"the tracked one changes nothing", test::Fireball(), "fire-2", 1},
        {"one with thresholds starts at its level 0", test::Bow(), "bow-1", 0},
        {"one without thresholds keeps the levels", ShieldSpendableId(), "fire-2", 0},
    };
    for (const Case& c : cases) {
        test::TrainingGround& g = Fresh();
        for (double at : {0.1, 0.2, 0.3}) g.HitAt(at);
        g.gameplay->DoFocusSpendable(c.focus);
        EXPECT_EQ(g.gameplay->LastFocusedAbility(), c.focus) << c.name;
        EXPECT_EQ(g.gameplay->LastFocusedAbilityInternal(), c.focus) << c.name;
        ASSERT_TRUE(g.gameplay->currentThresholdLevel) << c.name;
        EXPECT_EQ(g.gameplay->currentThresholdLevel->id, c.tracked) << c.name;
        EXPECT_EQ(g.Target(0)->Difficulty(), c.difficulty) << c.name;
    }
}

TEST_F(Training, AfterAShieldWaveTheNextCrossingResetsTheWeaponToLevelZero) {
    std::vector<backend::LevelThresholds> sets = test::DefaultSets();
    // The default sets hold none for the shield, so one is added here: three hits within 2 s, the
    // same demand as fire-1.
    sets.push_back(Set("shield", ShieldSpendableId(), {{"shield-1", "1", 2.0f, 3, {}}}));
    test::TrainingGround& g = Fresh(sets);
    for (double at : {0.1, 0.2, 0.3}) g.HitAt(at);
    EXPECT_EQ(g.gameplay->currentLevelThresholdIdx, 1);
    // A breaking block makes the shield the internally focused ability although the stage is back
    // at weapon, so the next hits count towards the shield's level.
    g.BreakingBlock();
    EXPECT_EQ(g.gameplay->LastFocusedAbilityInternal(), ShieldSpendableId());
    EXPECT_EQ(g.gameplay->TrainingStage(), State::weapon);
    EXPECT_TRUE(g.gameplay->IsShieldTimerRunning());
    // These three hits span 0.2 s and cross shield-1. That hands the focus back to the fireball at
    // fire-1, not at fire-2 where it stood before the wave.
    for (double at : {1.1, 1.2, 1.3}) g.HitAt(at);
    EXPECT_EQ(crossed, (std::vector<std::string>{"fire-1", "shield-1"}));
    EXPECT_EQ(g.gameplay->LastFocusedAbilityInternal(), test::Fireball());
    ASSERT_TRUE(g.gameplay->currentThresholdLevel);
    EXPECT_EQ(g.gameplay->currentThresholdLevel->id, "fire-1");
}

TEST_F(Training, AnAbilityWithoutThresholdsOnlyNamesItsTargetUntilAnotherIsFocused) {
    test::TrainingGround& g = Fresh();
    // With no shield set, the block leaves no current level at all. This differs from focusing the
    // shield through DoFocusSpendable, which keeps the level that was tracked.
    g.BreakingBlock();
    EXPECT_FALSE(g.gameplay->currentThresholdLevel);
    for (double at : {0.1, 0.2, 0.3}) g.HitAt(at);
    EXPECT_TRUE(crossed.empty());
    // Without a level to measure against, a hit is still recorded as the last hit target.
    EXPECT_EQ(g.gameplay->_lastHitTarget.Get(), g.Target(0));
    g.gameplay->DoFocusSpendable(test::Fireball());
    for (double at : {1.1, 1.2, 1.3}) g.HitAt(at);
    EXPECT_EQ(crossed, (std::vector<std::string>{"fire-1"}));
}

TEST_F(Training, ThresholdSetsThatCannotWorkAreConfigurationErrors) {
    struct Case {
        const char* name;
        std::vector<backend::LevelThresholds> sets;
        const char* logged;
        bool warning;
    };
    // The first three cases log errors and leave nothing to cross. The duplicate only warns, and
    // its two sets differ in hits needed: a-1 takes three, b-1 takes one, so a crossing of b-1 on
    // the first hit would give away that the second set had been used.
    const Case cases[] = {
        {"none", {}, "no threshold sets", false},
        {"no levels", {Set("fire", test::Fireball(), {})}, "has no levels", false},
        {"no targets", {Set("fire", test::Fireball(), {{"fire-0", "0", 2.0f, 0, {}}})}, "fewer than one target", false},
        {"duplicate",
         {Set("a", test::Fireball(), {{"a-1", "1", 2.0f, 3, {}}}), Set("b", test::Fireball(), {{"b-1", "1", 2.0f, 1, {}}})},
         "the first is kept",
         true},
    };
    for (const Case& c : cases) {
        test::TrainingGround& g = Fresh(c.sets);
        EXPECT_TRUE(Logged(c.warning ? g.Warnings() : g.Errors(), c.logged)) << c.name;
        // Hits never cross and never fail.
        for (double at : {0.1, 0.2, 0.3}) g.HitAt(at);
        EXPECT_TRUE(crossed.empty() || std::string(c.name) == "duplicate") << c.name;
    }
    // Reads what the last case left behind, so "duplicate" must stay at the end of the table. The
    // single a-1 comes from its third hit.
    EXPECT_EQ(crossed, (std::vector<std::string>{"a-1"}));
}

TEST_F(Training, CrossingsAreReportedOnlyForASignedInFreeTraining) {
    struct Case {
        bool signedIn;
        bool tutorial;
        size_t sent;
    };
    // Both conditions are needed: signed in and outside the tutorial sends one report, and failing
    // either one sends none.
    for (const Case& c : {Case{true, false, 1}, Case{false, false, 0}, Case{true, true, 0}}) {
        test::TrainingGround& g = Fresh(test::DefaultSets(), c.signedIn);
        g.manager->SetFirstTutorial(c.tutorial);
        // The manager's handler is called directly, so the result depends on its own conditions
        // and not on hits or timing.
        g.manager->DoThresholdCrossed({"fire-1", "1", 2.0f, 3, {}});
        EXPECT_EQ(g.manager->sent.size(), c.sent) << c.signedIn << c.tutorial;
    }
    // An answer passes on what it granted; none raises nothing.
    test::TrainingGround& g = *ground;
    // Runs on the ground of the last case. The null answer follows the real one, so a count of
    // exactly one shows that the first was passed on and the second was ignored.
    auto answer = std::make_shared<backend::PayloadThresholdLevelUpdate>();
    answer->spendables_granted = backend::IdCounts{{test::Fireball(), 2}};
    g.manager->DoThresholdLevelUpdateSent(answer);
    g.manager->DoThresholdLevelUpdateSent(nullptr);
    ASSERT_EQ(g.earned.size(), 1u);
    EXPECT_EQ(g.earned[0].at(test::Fireball()), 2);
}

TEST_F(Training, TheFirstTutorialWinsOnTheBreakingBlockWithoutATransaction) {
    test::TrainingGround& g = Fresh();
    // The tutorial flag is set before entering and starting the game; the total of 5 read below is
    // the one for the tutorial's weapon part.
    g.manager->SetFirstTutorial(true);
    g.manager->DoEnterGame("COLLECTIBLE_LOCATION");
    g.gameplay->GameStart({});
    location::ILocationGameData* data = g.gameplay->GetData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetTotalScore(), 5);
    // Hits at 0.1 to 0.4 s go to targets 0, 1, 2 and 0 again, so hitting the same target a second
    // time also scores.
    for (int i = 0; i < 4; ++i) g.HitAt(0.1 * (i + 1), static_cast<size_t>(i % 3));
    EXPECT_EQ(data->GetScore(), 4);
    // The fifth hit starts the shield tutorial, which counts blocks out of two.
    g.HitAt(0.5);
    EXPECT_EQ(g.gameplay->TrainingStage(), State::shield);
    EXPECT_EQ(data->GetScore(), 0);
    EXPECT_EQ(data->GetTotalScore(), 2);

    // Its shield tutorial: an unblocked rock costs nothing, a plain block scores, the breaking one wins.
    g.gameplay->OnTargetSmashIntoNira(nullptr);
    EXPECT_FALSE(g.gameplay->HasPlayEnded());
    // The same call as before now counts as a block, because the only thing changed is the raised
    // shield: the score goes from 0 to 1.
    g.shieldFX->IsRaised = true;
    g.gameplay->OnTargetSmashIntoNira(nullptr);
    EXPECT_EQ(data->GetScore(), 1);
    g.BreakingBlock();
    EXPECT_TRUE(g.gameplay->IsWon());
    EXPECT_EQ(g.gameplay->TrainingStage(), State::inactive);
    // Thirty seconds leave room for the outro to play and for a send to happen, so zero sends
    // means none was made, not that it was still waiting.
    g.engine->StepSeconds(30);
    EXPECT_EQ(g.owner.sends, 0);
    EXPECT_EQ(g.owner.outros, (std::vector<bool>{true}));
    EXPECT_FALSE(Logged(g.Errors(), "Training cannot be won."));
}

TEST_F(Training, FreeTrainingEndsOnlyByTheExitAndSendsNothing) {
    test::TrainingGround& g = Fresh();
    g.manager->DoEnterGame("COLLECTIBLE_LOCATION");
    g.gameplay->GameStart({});
    EXPECT_EQ(g.gameplay->TrainingStage(), State::weapon);
    // Thirty seconds stay below the minute after which a shield wave comes, so the stage is not
    // disturbed and only the exit can end play.
    g.engine->StepSeconds(30);
    EXPECT_FALSE(g.gameplay->HasPlayEnded());
    g.manager->DoExitToMap();
    g.engine->StepSeconds(10);
    EXPECT_EQ(g.owner.sends, 0);
    EXPECT_EQ(g.owner.exits, 1);
}

TEST_F(Training, AShieldWaveComesAfterAMinuteAndEndsWhenItsChancesRunOut) {
    test::TrainingGround& g = Fresh();
    g.gameplay->GameStart({});
    // Steps to 59 s and then to 61 s, one second either side of the minute, to pin down when the
    // wave starts.
    g.engine->StepSeconds(59);
    EXPECT_EQ(g.gameplay->TrainingStage(), State::weapon);
    g.engine->StepSeconds(2);
    EXPECT_EQ(g.gameplay->TrainingStage(), State::shield);
    EXPECT_EQ(g.gameplay->RocksToSmash(), 5);
    // Five unblocked rocks use up the five chances but leave the wave running at zero. The sixth,
    // arriving with none left, ends it and starts the timer for the next wave.
    for (int i = 0; i < 5; ++i) g.gameplay->OnTargetSmashIntoNira(nullptr);
    EXPECT_EQ(g.gameplay->RocksToSmash(), 0);
    EXPECT_EQ(g.gameplay->TrainingStage(), State::shield);
    g.gameplay->OnTargetSmashIntoNira(nullptr);
    EXPECT_EQ(g.gameplay->TrainingStage(), State::weapon);
    EXPECT_TRUE(g.gameplay->IsShieldTimerRunning());
}

TEST_F(Training, ShieldWaveSendsOneUnstunnedTargetAtTheHeroine) {
    test::TrainingGround& g = Fresh();
    const size_t before = g.gameplay->activeTargets.size();
    g.gameplay->TrainingTargetAttackNira();
    EXPECT_EQ(g.gameplay->activeTargets.size(), before - 1);
    // The sent target bursts at her and is replaced a second later at its start position.
    g.engine->StepSeconds(8);
    EXPECT_EQ(g.gameplay->activeTargets.size(), before);
}

TEST_F(Training, TheObjectiveFillsByScoreAndNamesTheShieldInItsTutorial) {
    struct Case {
        float score, total;
        const char* text;
        float fill;
    };
    // Fill is score over total, held between 0 and 1: 3/5 gives 0.6, a total of 0 gives 0 and not
    // a division by zero, and 3/2 stops at 1. The last case uses the shield tutorial's total of 2,
    // which brings up the blocking text.
    const Case cases[] = {{3, 5, "3/5 Hit every target", 0.6f}, {3, 0, "3/0 Hit every target", 0.0f},
                          {3, 2, "3/2 hits blocked", 1.0f}};
    test::TrainingGround& g = Fresh();
    auto* label = engine::SceneObject::Create("Objective")->AddComponent<engine::Text>();
    auto* fill = static_cast<engine::RectTransform*>(engine::SceneObject::CreateWith<engine::RectTransform>("Fill")->GetTransform());
    // A bar 100 wide makes the expected width the fill in percent, so 0.6 reads as 60.
    fill->SetSizeDelta({100, 10});
    g.hud->_textVictoryObjective = label;
    g.hud->_fillVictoryObjective = fill;
    g.chapter->VictoryObjective = host::LocKeyLookup{"", "Hit every target"};
    g.hud->Setup();
    for (const Case& c : cases) {
        g.hud->SetScore(c.score, c.total);
        EXPECT_EQ(label->GetText(), c.text);
        EXPECT_NEAR(fill->Rect().width, 100 * c.fill, 0.01f) << c.text;
    }
}

TEST_F(Training, TheDebugConsoleSetsTheLevelUpTutorialUnderTheManagersKey) {
    Fresh();
    TrainingGameManager::SetTutorialLevel(3);
    // The key is spelled out here so that the static setter and the manager's own key are both
    // held to the same stored name. If the two drifted apart, the level set from the console would
    // not be found by the manager.
    const std::string key = "ShowLevelUpTutorial_nira_fan_TrainingGameManager";
    EXPECT_EQ(ground->engine->GetPrefs().GetString(key), "3");
    EXPECT_EQ(ground->manager->PreferencesKey_LeveledUpTutorialUUID(), key);
}

}  // namespace
}  // namespace chapters
