/*
 * Plays whole chapters against canned backend answers and checks what is posted, which post-game
 * screens appear and how failures end. A test first sets up the player and the answer, then calls
 * EnterAndPlay, drives the play with Use, Win or Lose, and steps the engine until the flow, an
 * offer or a state change shows up. Only then does it read the recorded posts, the chapter state
 * and the flow. The order matters, because the answer has to be in place before the event that
 * triggers the post. Tests that set withPotionAbility to false keep the health-potion offer out of
 * a loss; PotionOffer leaves the flag alone to get it.
 */
#include <gtest/gtest.h>

#include "chapters/game/tests/ChapterStateFixture.h"
#include "chapters/scene/postgame/TumbraPostgameXPLevelUpUI.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace chapters::statetest {
namespace {

using Json = nlohmann::ordered_json;

// These strings live for the whole test run, so the GoToTraining cases can keep a c_str() pointer
// into kIceball.
const std::string kFireball = SpendableOf("Fireball");
const std::string kIceball = SpendableOf("Iceball");
const std::string kChakra = SpendableOf("Chakra");

// --- the collectible transaction -----------------------------------------------------------------

struct BodyCase {
    // Becomes the suffix of the test name, so it must be unique within the suite and hold only
    // letters, digits and underscores. The same goes for the name in the other case structs.
    const char* name;
    bool win;
    // The expected entry under collectibles_received: 1 for a win. A loss still sends the entry,
    // with 0.
    int chapterCount;
};

class TransactionBody : public ChapterStateTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(TransactionBody, CarriesTheChapterTheUsesAndTheAccomplishmentsOfThePlay) {
    ReturningPlayer();
    Answer(Record(2, 60, 150, 20));
    withPotionAbility = false;
    EnterAndPlay();
    Use(kFireball);
    Use(kFireball);
    parts.gameplay->Data()->IncrementAccomplishmentValue("tb-shade", "killed", 2);
    parts.gameplay->Data()->IncrementAccomplishmentValue("tb-shade", "spawned", 3);
    GetParam().win ? Win() : Lose();
    ASSERT_TRUE(StepUntil([this] { return FlowShown(); })) << Dump();
    const auto posts = Posts("/collectible-transactions");
    // An assert rather than an expect, because posts[0] is read next. With fireballs still in
    // stock, two uses cause no mid-play record, so the end of the play posts just once.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].Header("Authorization"), "Bearer token");
    const Json body = Body(posts[0]);
    EXPECT_EQ(body["game_id"], kGame);
    EXPECT_EQ(body["collectibles_received"], Json({{kGoldenCircle, GetParam().chapterCount}}));
    // Spendables the play did not use stay out.
    EXPECT_EQ(body["spendables_spent"], Json({{kFireball, 2}}));
    // The counts travel as strings, so 2 is sent as "2". ordered_json also compares key order, so
    // killed has to come before spawned.
    EXPECT_EQ(body["accomplishments"], Json({{"tb-shade", {{"killed", "2"}, {"spawned", "3"}}}}));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, TransactionBody,
                         ::testing::Values(BodyCase{"win", true, 1}, BodyCase{"loss", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks that two transactions split one play without counting anything twice. Fireballs: one use
// goes out with the depletion, one with the win, and the manager still reports 2. Kills: 1 goes
// out first and 2 later.
TEST_F(ChapterStateTest, ADepletionSendsThePlaySoFarAndTheFinalTransactionOnlyTheUsesSince) {
    // One fireball: its use empties the bar, and the depletion record goes out mid-play.
    Player({{kFireball, 1}, {kPotion, 0}}, {{kGoldenCircle, 0}}, {{kGoldenCircle, Record(2, 40, 150)}});
    // Both posts of the depletion phase rely on this table: it reports zero fireballs left, which
    // matches the single one being used up.
    Answer(Record(2, 40, 150, 0), Json({{kFireball, 0}, {kPotion, 0}}));
    withPotionAbility = false;
    EnterAndPlay();
    // Has to come before Use: that call empties the bar and triggers the record, which should
    // already include this kill.
    parts.gameplay->Data()->IncrementAccomplishmentValue("tb-shade", "killed", 1);
    Use(kFireball);
    ASSERT_TRUE(StepUntil([this] { return ImpulseShown(); })) << Dump();
    auto posts = Posts("/collectible-transactions");
    ASSERT_EQ(posts.size(), 1u);
    // Nothing is won yet, so the mid-play record carries 0. The win is counted once, by the final
    // post.
    EXPECT_EQ(Body(posts[0])["collectibles_received"], Json({{kGoldenCircle, 0}}));
    EXPECT_EQ(Body(posts[0])["spendables_spent"], Json({{kFireball, 1}}));
    EXPECT_EQ(Body(posts[0])["accomplishments"], Json({{"tb-shade", {{"killed", "1"}}}}));
    // The answer took the use off the stock: the bar no longer counts it.
    EXPECT_EQ(parts.hud->SpendablesSpent()->at(kFireball), 0);
    // The play stands still while the offer is open and resumes only after the purchase below.
    EXPECT_FALSE(parts.gameplay->IsGameActive());

    // Bought with coins (the fixture's answer holds ten fireballs): the play goes on.
    impulse->DoButtonPurchaseSelected();
    ASSERT_TRUE(StepUntil([this] { return parts.gameplay->IsGameActive(); })) << Dump();
    EXPECT_EQ(Body(Posts("/spendable-transactions").at(0))["collection_type"], "coin_transaction");
    EXPECT_EQ(*user->Spendables().Find(kFireball), 10);
    Use(kFireball);
    parts.gameplay->Data()->IncrementAccomplishmentValue("tb-shade", "killed", 2);
    // Replaces the first answer before Win posts again. The gain of 40 is what the last check of
    // this test looks for.
    Answer(Record(2, 80, 150, 40));
    Win();
    ASSERT_TRUE(StepUntil([this] { return FlowShown(); })) << Dump();
    posts = Posts("/collectible-transactions");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(Body(posts[1])["collectibles_received"], Json({{kGoldenCircle, 1}}));
    EXPECT_EQ(Body(posts[1])["spendables_spent"], Json({{kFireball, 1}}));
    // The total is 3 kills, but 1 went out with the depletion, so just the remaining 2 are sent.
    EXPECT_EQ(Body(posts[1])["accomplishments"], Json({{"tb-shade", {{"killed", "2"}}}}));
    // The chapter still reads the whole play, and the outro the final answer.
    EXPECT_EQ(parts.manager->SpendablesUsed().at(kFireball), 2);
    EXPECT_EQ(state->ExperienceInfo()->gained, 40);
}

TEST_F(ChapterStateTest, ADeclinedDepletionOfferEndsThePlayAsALoss) {
    Player({{kFireball, 1}, {kPotion, 0}}, {{kGoldenCircle, 0}}, {{kGoldenCircle, Record(2, 40, 150)}});
    // This answer serves both posts. Its gain is 0, so the loss opens on gameOver; a loss that
    // gained experience would open on earnedXP, as the Screens cases show.
    Answer(Record(2, 40, 150, 0), Json({{kFireball, 0}}));
    withPotionAbility = false;
    EnterAndPlay();
    Use(kFireball);
    ASSERT_TRUE(StepUntil([this] { return ImpulseShown(); })) << Dump();
    impulse->DoCloseButtonSelected();
    ASSERT_TRUE(StepUntil([this] { return FlowShown(); })) << Dump();
    // Closing the offer has to end the play exactly once, not once for the depletion and again for
    // the refusal.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "lose"), 1);
    EXPECT_EQ(flow->CurrentScreenAnalyticsValue(), "gameOver");
    EXPECT_TRUE(Posts("/spendable-transactions").empty());
    // The loss sends the play since the depletion: nothing more was used.
    const auto posts = Posts("/collectible-transactions");
    ASSERT_EQ(posts.size(), 2u);
    // An empty object is required here; a null value would not compare equal to it.
    EXPECT_EQ(Body(posts[1])["spendables_spent"], Json::object());
}

// --- the experience record -----------------------------------------------------------------------

struct LevelCase {
    const char* name;
    backend::PayloadExperienceInfo answer;
    bool levelUp;
    // The level expected after the client has applied the answer. The threshold case is answered
    // with level 2 and 150 of 150, and ends at 3.
    int level;
    const char* screen;
    // This and percent are read only when no level-up is expected, so their values in the
    // threshold case play no part.
    int remaining;
    float percent;
};

class LevelUp : public ChapterStateTest, public ::testing::WithParamInterface<LevelCase> {};

// A level-up needs the current experience to reach a real threshold. 150 of 150 counts and 149 of
// 150 does not. At the top the threshold is 0, so a plain comparison of 30 with 0 would wrongly
// report a level-up; the top case guards against that.
TEST_P(LevelUp, IsAReachedThresholdAndNeverTheTopOfTheLadder) {
    const LevelCase& c = GetParam();
    ReturningPlayer();
    Answer(c.answer);
    withPotionAbility = false;
    EnterAndPlay();
    Win();
    ASSERT_TRUE(StepUntil([this] { return FlowShown(); })) << Dump();
    EXPECT_EQ(state->DidLevelUp(), c.levelUp);
    EXPECT_EQ(state->ExperienceInfo()->level, c.level);
    // The raised level must also reach the player's stored experience, not just the state's own
    // copy, or the next chapter would start from the old level.
    EXPECT_EQ(user->Experience()->Find(kGoldenCircle)->level, c.level);
    EXPECT_EQ(flow->CurrentScreenAnalyticsValue(), c.screen);
    auto* screen = flow->_xpLevelUpUI.Get();
    if (!c.levelUp) {
        // Searches for the number instead of comparing the whole text, so the wording can change
        // without breaking the test.
        EXPECT_NE(screen->_textCircleInnerTop->GetText().find(std::to_string(c.remaining)), std::string::npos)
            << screen->_textCircleInnerTop->GetText();
        // For oneShort this is 149/150, about 0.993. At the top the expected fill is 0, which
        // rules out a division by the zero threshold.
        EXPECT_FLOAT_EQ(screen->_imageXPFill->FillAmount(), c.percent);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, LevelUp,
    ::testing::Values(LevelCase{"threshold", Record(2, 150, 150, 20), true, 3, "levelAward", 0, 0},
                      LevelCase{"oneShort", Record(2, 149, 150, 20), false, 2, "earnedXP", 1, 149.0f / 150.0f},
                      LevelCase{"top", Record(4, 30, 0, 20), false, 4, "earnedXP", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the post-game screens -----------------------------------------------------------------------

struct ScreensCase {
    const char* name;
    const char* chapter;
    bool win;
    backend::PayloadExperienceInfo answer;
    // Counts the screens queued when the flow first shows, including the one on display.
    size_t screens;
    const char* first;
    // Compared as a vector, so the order of the unlocks matters as well as their ids.
    std::vector<std::string> weapons;
};

class Screens : public ChapterStateTest, public ::testing::WithParamInterface<ScreensCase> {};

TEST_P(Screens, AreQueuedForTheOutcomeAndTheUnlocks) {
    const ScreensCase& c = GetParam();
    // Selected before EnterAndPlay, since this decides which chapter is played; one case plays the
    // forest instead of GoldenCircle.
    games->SetSelectedCollectibleId(c.chapter);
    // Iceball and chakra come with level 3; Kingdom opens with GoldenCircle's first win.
    Player({{kFireball, 5}, {kIceball, 0}, {kChakra, 0}, {kPotion, 0}},
           {{TrainingConstants::Id, 1}, {kBridge, 2}, {ForestConstants::Id, 0}, {kGoldenCircle, 0}, {kKingdom, 0}},
           {{kGoldenCircle, Record(2, 40, 150)}, {ForestConstants::Id, Record(0, 10, 100)}});
    // The body is written by hand so that the record can be keyed by c.chapter, which differs
    // between cases.
    Json record = {{"level", c.answer.level},
                   {"relative_current_xp", c.answer.currentXP},
                   {"relative_next_level_xp", c.answer.nextLevelXP},
                   {"gained", c.answer.gained}};
    Json body = {{"id", "ct"}, {"game_id", kGame}, {"collectibles_received", {{c.chapter, c.win ? 1 : 0}}}};
    body["experience"]["chapters"][c.chapter] = record;
    AnswerBody(body);
    withPotionAbility = false;
    EnterAndPlay();
    c.win ? Win() : Lose();
    ASSERT_TRUE(StepUntil([this] { return FlowShown(); })) << Dump();
    EXPECT_EQ(flow->QueuedScreens(), c.screens);
    EXPECT_EQ(flow->CurrentScreenAnalyticsValue(), c.first);
    EXPECT_EQ(state->UnlockedSpendableIDs(), c.weapons);
}

// A loss queues a single screen, and the gain picks which: 0 gives gameOver, 20 gives earnedXP. A
// forest win shows earnedTraining even though it also gained 20.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, Screens,
    ::testing::Values(
        ScreensCase{"lossWithoutXP", kGoldenCircle, false, Record(2, 40, 150, 0), 1, "gameOver", {}},
        ScreensCase{"lossWithXP", kGoldenCircle, false, Record(2, 60, 150, 20), 1, "earnedXP", {}},
        ScreensCase{"forestWin", ForestConstants::Id, true, Record(0, 30, 100, 20), 1, "earnedTraining", {}},
        // Level-up, two weapons, and Kingdom.
        ScreensCase{"twoWeapons", kGoldenCircle, true, Record(2, 150, 150, 110), 4, "levelAward", {kIceball, kChakra}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TrainingCase {
    const char* name;
    backend::PayloadExperienceInfo answer;
    const char* stored;
};

class GoToTraining : public ChapterStateTest, public ::testing::WithParamInterface<TrainingCase> {};

// Reaching 150 of 150 unlocks iceball and chakra, and the first of them is stored for the training
// screen. With 60 of 150 nothing is announced.
TEST_P(GoToTraining, HighlightsTheFirstAnnouncedWeaponAndRedirectsTheHomepage) {
    Player({{kFireball, 5}, {kIceball, 0}, {kChakra, 0}}, {{kGoldenCircle, 0}}, {{kGoldenCircle, Record(2, 40, 150)}});
    Answer(GetParam().answer);
    withPotionAbility = false;
    EnterAndPlay();
    Win();
    ASSERT_TRUE(StepUntil([this] { return FlowShown(); })) << Dump();
    // Taken just before the call, so the size check below proves that the button sends exactly one
    // event and that back() is that event.
    const size_t before = platform->sent.size();
    flow->OnGoToTrainingSelected("unlockedSpendable");
    // The fallback "unset" tells a key that was never written from one that was.
    EXPECT_EQ(e.GetPrefs().GetString("Training_HighlightWeapon", "unset"), GetParam().stored);
    EXPECT_EQ(session::GameHomepageState::CollectibleRedirectID(), TrainingConstants::Id);
    ASSERT_EQ(platform->sent.size(), before + 1);
    const std::string event = platform->sent.back();
    EXPECT_NE(event.find("\"button\":\"goTo\""), std::string::npos) << event;
    EXPECT_NE(event.find(std::string("\"goToCollectibleId\":\"") + TrainingConstants::Id), std::string::npos) << event;
    // A second way out in the same visit does nothing.
    flow->OnOutroFlowCompleted("earnedXP");
    // Gives a second transition time to happen; the list must still hold a single HOMEPAGE.
    e.StepSeconds(2);
    EXPECT_EQ(machine->goTo, std::vector<std::string>{"HOMEPAGE"});
}

INSTANTIATE_TEST_SUITE_P(Weapons, GoToTraining,
                         ::testing::Values(TrainingCase{"twoAnnounced", Record(2, 150, 150, 110), kIceball.c_str()},
                                           TrainingCase{"noneAnnounced", Record(2, 60, 150, 20), ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- failures ------------------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    bool win;
    // True when the outro screens appear, false when the player is sent straight to the homepage.
    bool screens;
};

class FailedTransaction : public ChapterStateTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedTransaction, NeverLeavesThePlayerAtADeadEnd) {
    ReturningPlayer();
    // The record says 20 gained, but the status is 500, so none of it may reach the state;
    // ExperienceInfo has to stay empty.
    Answer(Record(2, 60, 150, 20), nullptr, 500);
    withPotionAbility = false;
    EnterAndPlay();
    GetParam().win ? Win() : Lose();
    // Waits for either ending, so one test body covers both cases and a stuck player fails here.
    ASSERT_TRUE(StepUntil([this] { return FlowShown() || !machine->goTo.empty(); })) << Dump();
    EXPECT_TRUE(state->TransactionFailed());
    EXPECT_FALSE(state->ExperienceInfo());
    if (GetParam().screens) {
        // The loss goes on to its game over.
        EXPECT_EQ(flow->CurrentScreenAnalyticsValue(), "gameOver");
    } else {
        // The win runs without a record and ends on the homepage.
        EXPECT_EQ(machine->goTo, std::vector<std::string>{"HOMEPAGE"});
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FailedTransaction,
                         ::testing::Values(FailureCase{"win", true, false}, FailureCase{"loss", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChapterStateTest, SpendablesEarnedDuringAPlayJoinThePlayersTable) {
    ReturningPlayer();
    EnterAndPlay();
    parts.manager->OnSpendablesEarned(std::map<std::string, int>{{kFireball, 2}, {kIceball, 1}});
    // ReturningPlayer starts with five fireballs, and the two earned are added to them instead of
    // replacing the count.
    EXPECT_EQ(*user->Spendables().Find(kFireball), 7);
    // An id the table lacks joins it.
    EXPECT_EQ(*user->Spendables().Find(kIceball), 1);
}

TEST_F(ChapterStateTest, AChapterFlowOfAnotherTypeEndsTheOutroAtOnce) {
    ReturningPlayer();
    Answer(Record(2, 60, 150, 20));
    withPotionAbility = false;
    // Swapped in before the play starts, so the outro meets a flow it cannot use. It must log the
    // error and go home instead of waiting for a flow that never completes.
    ui->SetCollectibleCollectionFlowUI(meta::CollectibleCollectionFlowUI::Create(app.canvas));
    EnterAndPlay();
    Lose();
    ASSERT_TRUE(StepUntil([this] { return !machine->goTo.empty(); })) << Dump();
    EXPECT_EQ(machine->goTo, std::vector<std::string>{"HOMEPAGE"});
    const auto errors = engine::test::LoggedErrors(e);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Tumbra collection flow UI is not of correct type!"), errors.end());
}

TEST_F(ChapterStateTest, AChapterObjectWithoutItsManagerIsLoggedAndNotWired) {
    // The chapter object gets its collectible component but no manager, which is the one part this
    // test leaves out.
    e.GetTemplates().Register("BareChapterObject",
                              [](engine::SceneObject& root) { root.AddComponent<TumbraCollectibleObject>(); });
    games->GetSelectedCollectibleData()->CollectTemplate = "BareChapterObject";
    ReturningPlayer();
    // Enters the state directly instead of through EnterAndPlay, because without a manager there
    // is no play to start.
    state->EnterState();
    ASSERT_TRUE(StepUntil([this] { return state->GetCollectibleObject() != nullptr; }));
    // The object exists by now; the extra second gives the wiring time to run, so the null check
    // below is not just early.
    e.StepSeconds(1);
    EXPECT_EQ(state->LocationGameManager(), nullptr);
    const auto errors = engine::test::LoggedErrors(e);
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "TumbraCollectibleLocationState: the chapter object has no chapter manager; nothing is wired"),
              errors.end());
    // The exit prompt still leads home.
    state->ExitState(true);
    e.StepSeconds(1);
}

// --- the health-potion offer ---------------------------------------------------------------------

struct PotionCase {
    const char* name;
    // Makes the offer request answer 500. No offer opens then, and the loss goes ahead as if it
    // had been refused.
    bool offerFails;
    bool confirm;
    bool rescued;
};

class PotionOffer : public ChapterStateTest, public ::testing::WithParamInterface<PotionCase> {};

// A loss is held back while the offer is open. Buying cancels it and the play resumes; refusing,
// or an offer that cannot load, lets it through.
TEST_P(PotionOffer, RescuesTheHeroineOnlyOnceThePurchaseIsRecorded) {
    const PotionCase& c = GetParam();
    if (c.offerFails) backend.Json("POST", "^/games/[^/]+/impulse-purchase-spendables", 500, R"({"error":"no"})");
    // The stock after the purchase includes one potion, which the rescue then uses up.
    backend.Json("POST", "/spendable-transactions", 200,
                 Json({{"game_id", kGame}, {"spendables", {{kFireball, 5}, {kPotion, 1}}}, {"coins", 70}}).dump());
    ReturningPlayer();
    Answer(Record(2, 40, 150, 0));
    EnterAndPlay();
    Lose();
    if (!c.offerFails) {
        ASSERT_TRUE(StepUntil([this] { return ImpulseShown(); })) << Dump();
        // The callback exists only while an answer to the offer is awaited. The check after the
        // wait shows that it is dropped however the offer ended.
        EXPECT_TRUE(state->HasHealthPotionCallback());
        c.confirm ? impulse->DoButtonPurchaseSelected() : impulse->DoCloseButtonSelected();
    }
    ASSERT_TRUE(StepUntil([&] { return c.rescued ? parts.gameplay->IsGameActive() : FlowShown(); })) << Dump();
    EXPECT_FALSE(state->HasHealthPotionCallback());
    // A rescued play must leave no trace of a loss; otherwise there is exactly one.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "lose"), c.rescued ? 0 : 1);
    EXPECT_EQ(Posts("/spendable-transactions").size(), c.confirm ? 1u : 0u);
    if (c.rescued) {
        // The bought potion is spent on the rescue and counts in the play.
        EXPECT_EQ(parts.manager->SpendablesUsed().at(kPotion), 1);
        EXPECT_EQ(Body(Posts("/games/" + std::string(kGame) + "/impulse-purchase-spendables").at(0)),
                  Json({{kPotion, 1}})) << "the offer asks for one potion";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, PotionOffer,
                         ::testing::Values(PotionCase{"bought", false, true, true},
                                           PotionCase{"refused", false, false, false},
                                           PotionCase{"offerNotLoaded", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chapters::statetest
