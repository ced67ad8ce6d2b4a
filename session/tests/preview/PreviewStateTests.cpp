/*
 * Plays the preview state as a guest and checks that it posts no transactions and ends in the
 * GameSelector scene instead of another state of the machine. Tests that play go to the use panel
 * first, then act through the overlay, the inventory, the trailer or the state itself. Scene
 * changes are read from sceneStates->goTos, state changes from machine->goTo and host messages
 * from the platform. The last two tests don't play: one calls the trailer panel directly, the
 * other enters the state with panels taken away.
 */
#include <functional>

#include "engine/services/DataPaths.h"
#include "host/platform/PlatformVariant.h"
#include "session/tests/preview/TutorialStatesFixture.h"
#include "video/player/VideoController.h"

namespace session::tutorialtest {
namespace {

struct PreviewTest : TutorialStateTest<TestPreviewState> {
    PreviewTest() {
        // A guest: no auth token.
        appData->SetAuthToken("");
    }
};

TEST_F(PreviewTest, GuestPlaysWithoutTheBackendAndEndsAtTheGameSelector) {
    EnterAndPlayToTheUsePanel();
    EXPECT_TRUE(preview->IsVisible());
    EXPECT_EQ(game->selectedCollectibleId, kCollectible);
    // The gift box still plays and is reported, but records nothing.
    EXPECT_EQ(EventCount("receivedFreeTokens"), 1u);
    EXPECT_FALSE(user->IsGiftboxRewarded());
    EXPECT_TRUE(hint->IsVisible());

    UseEverySpendable();
    ASSERT_TRUE(StepUntil([&] { return flow->IsVisible(); }));
    ASSERT_NE(tstate->Flow(), nullptr);
    EXPECT_TRUE(tstate->Flow()->IsPreview());
    ASSERT_NE(tstate->Flow()->Payload(), nullptr);
    // The flow does get a payload, but its id is empty, in line with the check below that no
    // collectible was posted.
    EXPECT_TRUE(tstate->Flow()->Payload()->id.empty());
    EXPECT_TRUE(Posts("/spendable-transactions").empty());
    EXPECT_TRUE(Posts("/collectible-transactions").empty());

    flow->OnCompleted();
    EXPECT_EQ(sceneStates->goTos, (std::vector<std::string>{"GameSelector"}));
    EXPECT_TRUE(machine->goTo.empty());
}

TEST_F(PreviewTest, SpendableTapPlaysTheTrailerUntilTheStateIsLeft) {
    EnterAndPlayToTheUsePanel();
    EXPECT_FALSE(trailer->IsVisible());
    inventory->OnSpendableButtonClicked("108fc22f-f1a0-408c-b394-1debe1078661");
    EXPECT_TRUE(trailer->IsVisible());
    ASSERT_NE(trailer->video.Get(), nullptr);
    // The path is spelled out here instead of taken from PreviewModeUI::videoPath, so a change to
    // that constant fails this check.
    EXPECT_EQ(trailer->video->parameters->path, e.Paths().StreamingAssetsPath() + "/SignupOpt/OnTokenKeyClick.mp4");
    EXPECT_TRUE(trailer->video->parameters->loop);

    tstate->ExitState(true);
    ASSERT_TRUE(StepUntil([&] { return !trailer->IsVisible(); }));
    // Hiding the panel isn't enough: the video loops, so it would not end by itself.
    EXPECT_FALSE(trailer->video->IsPlaying());
    EXPECT_FALSE(preview->IsVisible());
}

TEST_F(PreviewTest, LoginAndSignUpAskTheHostForItsLoginScreen) {
    EnterAndPlayToTheUsePanel();
    const std::function<void()> taps[] = {
        [&] { preview->buttonLogin->onClick(); },
        [&] { trailer->_buttonSignUp->onClick(); },
    };
    for (const auto& tap : taps) {
        // Cleared before each tap, so that the single message found below belongs to this button
        // alone.
        platform->sent.clear();
        tap();
        auto sent = platform->Containing("\"Message\":\"1\"");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_NE(sent[0].find("9"), std::string::npos) << sent[0];
    }
    EXPECT_TRUE(sceneStates->goTos.empty());
}

TEST_F(PreviewTest, EveryWayOutLeadsOnceToTheGameSelector) {
    struct Case {
        const char* name;
        std::function<void(PreviewTest&)> leave;
        // Only the exit button reports tappedExitButton; going back and pausing the app leave
        // without the event and without a prompt.
        size_t exitEvents;
    };
    const Case cases[] = {
        {"exit, then yes",
         [](PreviewTest& t) {
             t.preview->buttonExit->onClick();
             // A failed ASSERT in here returns from the lambda only, so the checks after c.leave
             // still run.
             ASSERT_TRUE(t.StepUntil([&] { return t.prompts->yesNo->IsVisible() && !t.prompts->yesNo->IsTweening(); }));
             t.prompts->yesNo->OnYes();
             ASSERT_TRUE(t.StepUntil([&] { return !t.sceneStates->goTos.empty(); }));
         },
         1},
        {"back", [](PreviewTest& t) { t.tstate->GoToBackState(); }, 0},
        {"app pause", [](PreviewTest& t) { t.tstate->DoApplicationPause(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sceneStates->goTos.clear();
        machine->goTo.clear();
        platform->sent.clear();
        EnterAndPlayToTheUsePanel();
        c.leave(*this);
        // Gives a second scene change time to appear, since the list below must hold exactly one
        // entry.
        e.StepSeconds(0.5);
        EXPECT_EQ(sceneStates->goTos, (std::vector<std::string>{"GameSelector"}));
        EXPECT_TRUE(machine->goTo.empty());
        EXPECT_EQ(EventCount("tappedExitButton"), c.exitEvents);
        tstate->ExitState(true);
        e.StepSeconds(1.0);
    }
}

TEST_F(PreviewTest, MissingTrailerFileKeepsTheOldPathOutsideAndroid) {
    const std::string real = e.Paths().StreamingAssetsPath() + PreviewModeUI::videoPath;
    const std::string missing = e.Paths().StreamingAssetsPath() + "/SignupOpt/None.mp4";
    struct Case {
        host::PlatformVariant platform;
        std::string first, second, expected;
        bool warned;
    };
    // Both paths go to SetVideo in turn. Editor: the missing second file is refused with a warning
    // and the real path stays. IOS: the missing first file warns, then the real one is taken.
    // Android: the missing path is taken as it is, without a warning.
    const Case cases[] = {
        {host::PlatformVariant::Editor, real, missing, real, true},
        {host::PlatformVariant::IOS, missing, real, real, true},
        {host::PlatformVariant::Android, real, missing, missing, false},
    };
    // The selected platform is shared beyond this test, so it is put back after the loop. The loop
    // uses EXPECT, which doesn't return early and skip that.
    const host::PlatformVariant before = host::SelectedPlatformVariant();
    for (const Case& c : cases) {
        host::SelectPlatformVariant(c.platform);
        // Without this, a path left by the round before could pass for the expected one.
        trailer->video->parameters->path.clear();
        e.Log().ClearRecent();
        trailer->SetVideo(c.first);
        trailer->SetVideo(c.second);
        EXPECT_EQ(trailer->video->parameters->path, c.expected);
        bool warned = false;
        // rfind with position 0 matches only at the start of the message, so this is a prefix
        // test.
        for (auto& [type, msg] : e.Log().Recent())
            warned = warned || msg.rfind("Game trailer not found: ", 0) == 0;
        EXPECT_EQ(warned, c.warned);
    }
    host::SelectPlatformVariant(before);
}

TEST_F(PreviewTest, MissingPanelsAreLoggedAndSkipped) {
    ui->SetPreviewMode(nullptr);
    ui->SetInventoryPanel(nullptr);
    tstate->EnterState();
    // One error for each of the two panels taken away; a third would mean that entering trips over
    // a null panel elsewhere.
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 2u);
    tstate->ExitState(true);
    e.StepSeconds(1.0);
}

}  // namespace
}  // namespace session::tutorialtest
