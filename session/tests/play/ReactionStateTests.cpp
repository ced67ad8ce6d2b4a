/*
 * Runs the two reaction states in a play scene and checks where control goes, whether the last
 * view survives, and what analytics reach the platform. The fixture gives one GameReactionState to
 * the machine before Setup. Tests then either drive the machine with GoTo and Settle, or call the
 * analytics methods directly and read the messages back through platform->Events.
 */
#include <gtest/gtest.h>

#include <string>

#include "session/states/play/GameReactionState.h"
#include "session/states/play/NativeReactionState.h"
#include "session/tests/play/PlayTestScene.h"
#include "video/data/ManualRecordInfo.h"
#include "video/data/ReactionRecordInfo.h"

namespace session::test {
namespace {

class ReactionStateTest : public ::testing::Test, public PlayTestScene {
public:
    GameReactionState* reaction = nullptr;

    ReactionStateTest() {
        reaction = MakeState<GameReactionState>("Reaction");
        machine->SetReactionState(reaction);
        machine->Setup();
    }
};

TEST_F(ReactionStateTest, PassesStraightThroughToTheHomepageKeepingTheLastView) {
    homepage->writesView = false;  // only the reaction state could change the view
    game->SetLastVisitedView("collectibleLocation");
    machine->GoTo("REACTION");
    Settle();
    EXPECT_EQ(Current(), "HOMEPAGE");
    EXPECT_EQ(homepage->games, 1);
    // The machine has already moved on, so the state's scene object has to be inactive again.
    EXPECT_FALSE(reaction->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(game->LastVisitedView(), "collectibleLocation");
}

TEST_F(ReactionStateTest, TappedButtonEventsCarryFreshVideoIds) {
    reaction->SendAnalyticTappedButtonInReaction("redo");
    reaction->SendAnalyticTappedButtonInReaction("next");
    auto events = platform->Events("tappedButtonInReaction");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["button"], "redo");
    EXPECT_EQ(events[1]["button"], "next");
    EXPECT_EQ(events[0]["gameId"], "game-1");
    EXPECT_EQ(events[0]["gameSessionId"], *data->GetSessionId("Game"));
    // The two calls differ only in the button, so unequal ids show that an id is made per event
    // and not once per state.
    EXPECT_NE(events[0]["video_id"], events[1]["video_id"]);
}

TEST_F(ReactionStateTest, CreatedVideoTakesTheSessionsRecordingAndTheReaction) {
    data->isARSupported = true;
    data->CreateSessionId("Video");
    user->SetAnalyticCreateVideoScreen("journal");
    // The clip counts differ, 3 for the game and 2 for the reaction, so mixing up the two records
    // fails the count checks below.
    game->SetRecordedVideo(video::ManualRecordInfo("/tmp/game.mp4", 3));
    reaction->SendAnalyticCreatedVideo(video::ReactionRecordInfo("/tmp/reaction.mp4", true, 2, "homepage"));
    auto events = platform->Events("createdVideo");
    ASSERT_EQ(events.size(), 1u);
    const json& v = events[0];
    EXPECT_EQ(v["enterScreen"], "journal");
    EXPECT_EQ(v["hasAddedReaction"], true);
    EXPECT_EQ(v["collectibleId"], "bird");
    EXPECT_EQ(v["videoSessionId"], *data->GetSessionId("Video"));
    EXPECT_EQ(v["recordingGameClipCount"], 3);
    EXPECT_EQ(v["recordingReactionClipCount"], 2);
    EXPECT_EQ(v["isAR"], true);
    // The dump holds every key, so this catches the local file name wherever it might end up in
    // the event.
    EXPECT_EQ(v.dump().find("reaction.mp4"), std::string::npos);
}

TEST_F(ReactionStateTest, NativeReactionLeavesForTheHomepageWhenItsGameIsStopped) {
    struct Native : NativeReactionState {
        void Stop() { StopGame(); }
    };
    auto* native = engine::SceneObject::Create("Native")->AddComponent<Native>();
    native->SetStateController(machine);
    EXPECT_EQ(native->StateKey(), "REACTION");
    // The native state is never entered; it only holds the controller. Starting from PREVIEW shows
    // that StopGame itself moves the machine to HOMEPAGE.
    machine->GoTo("PREVIEW");
    Settle();
    ASSERT_EQ(Current(), "PREVIEW");
    native->Stop();
    Settle();
    EXPECT_EQ(Current(), "HOMEPAGE");
}

}  // namespace
}  // namespace session::test
