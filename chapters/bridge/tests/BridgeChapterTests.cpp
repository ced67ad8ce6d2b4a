// Plays of the Bridge chapter object as its template builds it: the final scroll before the win,
// the loss by health, the heroine's comments, and a whole play left to itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/payloads/PayloadAccomplishment.h"
#include "chapters/bridge/BridgeConstants.h"
#include "chapters/bridge/BridgeDemonManager.h"
#include "chapters/bridge/BridgeGameManager.h"
#include "chapters/bridge/BridgeGameplay.h"
#include "chapters/bridge/BridgeMonkeySoldierManager.h"
#include "chapters/bridge/BridgeTemplates.h"
#include "chapters/core/Nira.h"
#include "chapters/core/tests/TestChapter.h"
#include "chapters/data/ILocationGameData.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/game/tests/ChapterObjectPlay.h"
#include "core/LevelScroller.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/services/Prefs.h"
#include "host/log/DeveloperLog.h"
#include "location/core/LocationServices.h"

namespace chapters {
namespace {

constexpr const char* BridgeId = "b660c8f3-af9c-4633-abe8-834682972fc9";

// Fixture that plays the chapter object built by the real template. `Enter` brings it to a running
// play; tests then drive it by calling the gameplay directly or by stepping the engine.
class BridgeChapter : public ::testing::Test, public test::ChapterObjectPlay {
public:
    BridgeGameManager* manager = nullptr;
    BridgeGameplay* play = nullptr;

    // The chapter object made from its template, signed in, set up and entered; returns once the
    // play runs (spawning, walking, scrolling).
    void Enter() {
        SignIn();
        // Set before the chapter object is made, so the play finds the tutorial already marked as
        // shown.
        e->GetPrefs().SetString("BridgeGameplay_SpendablesTutorial_Shown", "True");
        RegisterBridgeTemplates();
        auto chapter = std::make_shared<TumbraDataCollectible>();
        chapter->Id = BridgeId;
        chapter->SpendablesRequired.Set(test::ChapterApp::FireballId(), 10);
        // The shade is in both rosters, so it can appear at either level; the accomplishments test
        // below relies on that.
        chapter->RostersPerLevel = {{"tb-shade"}, {"tb-shade", "tb-wisp"}};
        manager = Make<BridgeGameManager>(BridgeChapterTemplate, chapter);
        ASSERT_NE(manager, nullptr);
        play = manager->BridgeGameplayOf();
        ASSERT_NE(play, nullptr);
        ChapterObjectPlay::Enter(*manager);
        // Waits at most 900 steps, thirty seconds at thirty steps a second. Running out is not an
        // error in itself; the two assertions after the loop report it.
        for (int i = 0; i < 30 * 30 && !(play->IsGameActive() && play->demonManager->IsSpawningStarted()); ++i) e->Step();
        ASSERT_TRUE(play->IsGameActive());
        ASSERT_TRUE(play->demonManager->IsSpawningStarted());
    }

    location::ILocationGameData& Data() const { return *play->GetData(); }
    core::LevelScroller& Scroller() const { return *play->levelScroller; }
    // Stops at the first outro or when the time is used up, without saying which, so callers check
    // `owner.outros` afterwards. 60 seconds allow 1800 steps.
    void StepUntilOutro(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30) && owner.outros.empty(); ++i) e->Step();
    }
};

// The rows build on one another in a single play: the inner loop adds just the rocks still
// missing, so reaching 1, 2, 10 and 11 takes 1, 1, 8 and 1 drops.
TEST_F(BridgeChapter, TheSecondRockScrollsTheLevelAndTheWinComesWhenTheFinalFasterScrollEnds) {
    Enter();
    struct Row {
        int rocks;
        bool scrolling;
        float speed;
    };
    for (const Row row : {Row{1, false, 0}, Row{2, true, BridgeGameplay::GAME_LEVEL_SCROLL_SPEED},
                          Row{10, true, BridgeGameplay::GAME_LEVEL_SCROLL_SPEED},
                          Row{11, true, BridgeGameplay::GAMEOVER_LEVEL_SCROLL_SPEED}}) {
        SCOPED_TRACE(row.rocks);
        while (Data().GetScore() < row.rocks) {
            // Each rock moves the tip first, as the soldier's throw does.
            play->monkeySoldierManager->AddBridgeTipPosition();
            play->DoDropBridgeRock(nullptr, nullptr);
        }
        EXPECT_EQ(Scroller().IsMoving(), row.scrolling);
        // The speed of the first row is a filler; with the scroller at rest it is not compared.
        if (row.scrolling) {
            EXPECT_FLOAT_EQ(Scroller().moveSpeed, row.speed);
        }
    }
    // The bridge is complete, yet the play goes on until the scroll has brought the tip in.
    EXPECT_TRUE(play->CheckWin());
    EXPECT_TRUE(owner.outros.empty());
    play->DoDropBridgeRock(nullptr, nullptr);  // a rock after the last adds nothing
    EXPECT_EQ(Data().GetScore(), BridgeConstants::ScoreWin);
    StepUntilOutro(60);
    EXPECT_EQ(owner.outros, std::vector<bool>{true});
    // The scroll ends once the tip is a fixed number of rock lengths from the origin. It moves in
    // steps, so the tip may rest slightly off that point, which the tolerance allows for.
    const float tipZ = play->demonManager->BridgeTip()->Position().z;
    EXPECT_NEAR(tipZ, BridgeConstants::BridgeRockLength * BridgeGameplay::WIN_BRIDGE_TIP_SCROLL_OFFSET_Z, 0.2f);
}

// Ten soldiers lost end the play; when the bridge is already complete, the win comes first.
class BridgeChapterLosses : public BridgeChapter, public ::testing::WithParamInterface<bool> {};

// The parameter is both the starting condition and the expected outcome: true completes the bridge
// first and expects a win, false expects a loss.
TEST_P(BridgeChapterLosses, TenSoldiersLostLoseThePlayUnlessTheBridgeIsAlreadyComplete) {
    const bool complete = GetParam();
    Enter();
    // These drops raise the score without moving the tip, since this test checks the outcome and
    // not the tip's place.
    if (complete)
        while (Data().GetScore() < BridgeConstants::ScoreWin) play->DoDropBridgeRock(nullptr, nullptr);
    // Two losses more than the health, to show that health stops at 0 instead of going negative
    // and that the extra losses bring no second outro or send.
    for (int i = 0; i < BridgeConstants::Health + 2; ++i) play->DoKillFriend(nullptr, nullptr);
    EXPECT_EQ(Data().GetHealth(), 0);
    StepUntilOutro(30);
    EXPECT_EQ(owner.outros, std::vector<bool>{complete});
    EXPECT_EQ(owner.sends, 1);
}

INSTANTIATE_TEST_SUITE_P(Bridge, BridgeChapterLosses, ::testing::Bool());

TEST_F(BridgeChapter, TheHeroineCommentsEveryThirtySecondsAtMostAndCheersFromEightRocks) {
    // Each message key translates to itself, which gives her a text to say whichever of the four
    // is picked.
    for (const char* key : {"NIRA_MESSAGE_BRIDGE_INGAME_SUCCEEDING_1", "NIRA_MESSAGE_BRIDGE_INGAME_SUCCEEDING_2",
                            "NIRA_MESSAGE_BRIDGE_INGAME_FAILING_1", "NIRA_MESSAGE_BRIDGE_INGAME_FAILING_2"})
        app.app.translations[key] = key;
    Enter();
    Nira* heroine = play->GetNira();
    ASSERT_NE(heroine, nullptr);
    // Either face of a mood is accepted, so the test does not depend on which one is chosen.
    const std::set<FaceAnimation> cheering{FaceAnimation::Determined, FaceAnimation::Happy};
    const std::set<FaceAnimation> encouraging{FaceAnimation::Confused, FaceAnimation::Disgust};
    struct Row {
        int rocks;
        int health;
        bool cheers;
    };
    // The rows circle the threshold: 7 rocks at full health still get encouragement, 8 get a
    // cheer. At 8 rocks the health matters, as 0 turns the cheer back into encouragement, while 9
    // rocks cheer even at 0.
    for (const Row row : {Row{0, 10, false}, Row{7, 10, false}, Row{8, 10, true}, Row{10, 2, true}, Row{9, 0, true}, Row{8, 0, false}}) {
        SCOPED_TRACE(row.rocks);
        Data().SetScore(row.rocks);
        Data().SetHealth(row.health);
        // Puts her last speech one second further back than the interval, so the next check may
        // speak at once instead of after a real wait.
        play->lastSpeechTime = location::GameTimeNow() - BridgeGameplay::SPEECH_INTERVAL - 1;
        play->CheckNiraSpeech();
        e->StepSeconds(1);
        EXPECT_EQ((row.cheers ? cheering : encouraging).count(heroine->LastFaceAnimation()), 1u);
        // Within the interval she says nothing new.
        heroine->StopFaceAnimation(heroine->LastFaceAnimation());
        // An unchanged speech time shows that the second check was turned down.
        const float spoke = play->lastSpeechTime;
        play->CheckNiraSpeech();
        EXPECT_FLOAT_EQ(play->lastSpeechTime, spoke);
        // Lets time pass before the next row, so her current message is less likely to run into
        // it.
        e->StepSeconds(3);
    }
}

TEST_F(BridgeChapter, TooFewLanesAreAConfigurationErrorSaidAtSetUp) {
    struct Case {
        size_t soldierLanes, demonLanes;
        const char* error;
    };
    // Each case falls short on one side alone, so the expected message can be traced to that
    // side's lane check.
    for (const Case c : {Case{2, 3, "the soldiers need three lanes"}, Case{3, 1, "the demons need two lanes"}}) {
        SCOPED_TRACE(c.error);
        host::DeveloperLog::SetFlagEnableDevErrors(true);
        SignIn();
        RegisterBridgeTemplates();
        auto* made = Make<BridgeGameManager>(BridgeChapterTemplate, std::make_shared<TumbraDataCollectible>());
        ASSERT_NE(made, nullptr);
        // The template builds enough lanes, so they are cut down after the object is made and
        // before `Setup`, where the error is expected.
        made->BridgeGameplayOf()->monkeySoldierManager->lanePositions.resize(c.soldierLanes);
        made->BridgeGameplayOf()->demonManager->lanePositions.resize(c.demonLanes);
        made->SetupChapterLevel({});
        made->Setup();
        const auto errors = engine::test::LoggedErrors(*e);
        EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                               [&](const std::string& line) { return line.find(c.error) != std::string::npos; }),
                  errors.end());
    }
}

// Nobody plays here, so the test leaves open whether the play is won or lost; it asks for a single
// outro and a single send within fifteen minutes, or 27000 steps.
TEST_F(BridgeChapter, APlayLeftToItselfEndsWithOneTransactionWhoseAccomplishmentsNameTheDemons) {
    Enter();
    StepUntilOutro(15 * 60);
    ASSERT_EQ(owner.outros.size(), 1u);
    EXPECT_EQ(owner.sends, 1);
    backend::PayloadAccomplishment* record = play->GetAccomplishmentPayload();
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->Accomplishments.has_value());
    const auto* shade = record->Accomplishments->Find("tb-shade");
    ASSERT_NE(shade, nullptr);
    const std::string* spawned = shade->Find("spawned");
    ASSERT_NE(spawned, nullptr);
    // The count is stored as text and has to be parsed before it can be compared.
    EXPECT_GT(std::stoi(*spawned), 0);
}

}  // namespace
}  // namespace chapters
