// The chapter game's session states: the first state per player, the homepage's gift box and its
// free-tokens transaction, the time reported per homepage visit, and a guest's preview outro.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "chapters/game/states/TumbraHomepageState.h"
#include "chapters/game/states/TumbraPreviewState.h"
#include "chapters/game/states/TumbraStatesController.h"
#include "chapters/scene/postgame/CollectibleCollectionFlowUITumbra.h"
#include "chapters/scene/postgame/TumbraPostgameGameOverUI.h"
#include "engine/ui/Button.h"
#include "session/tests/SessionTestSupport.h"
#include "session/tests/preview/TutorialStatesFixture.h"

namespace chapters {
namespace {

using session::tutorialtest::TutorialStateTest;
using Json = nlohmann::ordered_json;

// Ids of the two spendables in the gift box; the transaction test expects 10 of kEmber and 5 of
// kMoon.
constexpr const char* kEmber = "fda20a7e-4811-4ae5-8cc0-e8bf126c1989";
constexpr const char* kMoon = "108fc22f-f1a0-408c-b394-1debe1078661";

// Runs the states controller over sign-in, gift and play history, with stub states in place of the
// real ones. A guest gets PREVIEW whatever the other flags say; for a signed-in player the gift
// flag alone decides between FIRST_TIME and HOMEPAGE.
TEST(TumbraStates, TheFirstStateFollowsTheGiftBoxNotThePlays) {
    struct Case {
        bool signedIn;
        bool giftRewarded;
        bool playedBefore;  // a returning player with a chapter won
        const char* expected;
    };
    // The rows come in pairs that differ in playedBefore, and both rows of a pair expect the same
    // state. The guest pair varies the gift flag as well.
    const Case cases[] = {
        {false, false, false, "PREVIEW"},    {false, true, true, "PREVIEW"},
        {true, false, false, "FIRST_TIME"},  {true, false, true, "FIRST_TIME"},  // e.g. its free tokens failed
        {true, true, false, "HOMEPAGE"},     {true, true, true, "HOMEPAGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expected) + (c.signedIn ? " signed in" : " guest") +
                     (c.giftRewarded ? ", rewarded" : "") + (c.playedBefore ? ", played" : ""));
        // Each case gets its own engine and app, so no user flag or current state carries over
        // from the case before.
        engine::Engine e(sessiontest::Options());
        sessiontest::App app;
        if (c.signedIn) app.SignIn();
        app.user->isGiftboxRewarded = c.giftRewarded;
        app.user->isReturningUser = c.playedBefore;
        if (c.playedBefore) app.user->collectibles["chapter"] = 1;
        auto* machine = engine::SceneObject::Create("Machine")->AddComponent<TumbraStatesController>();
        std::vector<sessiontest::StubState*> states;
        // The order of the keys matters: the setters below take the stubs by index, 0 for the
        // preview, 1 for the first time and 2 for the homepage.
        for (const char* key : {"PREVIEW", "FIRST_TIME", "HOMEPAGE"}) {
            auto* s = engine::SceneObject::Create(key)->AddComponent<sessiontest::StubState>();
            s->key = key;
            states.push_back(s);
        }
        machine->SetPreviewState(states[0]);
        machine->SetFirstTimeState(states[1]);
        machine->SetHomepageState(states[2]);
        machine->Setup();
        machine->GoToDefault();
        e.Step(20);
        // A machine without a current state gives no key, which then reads as an empty text and
        // fails the comparison instead of the access.
        EXPECT_EQ(machine->CurrentKey().value_or(""), c.expected);
    }
}

// --- the homepage --------------------------------------------------------------------------------

class TestHomepage : public TumbraHomepageState {
public:
    using TumbraHomepageState::GoToGameSelector;
};

// Puts the homepage state on the tutorial fixture with a player who starts without plays, and
// gives the tests a visit as an Enter and Leave pair. Both step half a second, so that what the
// state starts on entering or leaving has time to run.
struct TumbraHomepageTest : TutorialStateTest<TestHomepage> {
    TumbraHomepageTest() {
        Player(0, {});
        // The gift box reaches the homepage's inventory, which shows the player's counts.
        inventory->Init({{"Spendables", game->spendables}});
    }
    void Enter() {
        tstate->EnterState();
        e.StepSeconds(0.5);
    }
    void Leave() {
        tstate->ExitState(true);
        e.StepSeconds(0.5);
    }
};

// Follows one gift from the box to the recorded transaction, then visits again to see that neither
// the box nor a second transaction comes.
TEST_F(TumbraHomepageTest, TheGiftBoxIsRecordedAsFreeTokensOnceAndShownOnTheInventoryFirst) {
    std::vector<int> shownEmbers;
    Enter();
    // The condition also samples: it runs as the engine steps and notes the inventory's amount
    // while the box is visible. It holds once a transaction has been posted and the spinner is
    // gone, so the answer has been dealt with before the checks below.
    ASSERT_TRUE(StepUntil([&] {
        if (giftBox->IsVisible()) shownEmbers.push_back(inventory->GetSpendableAmount(kEmber));
        return !Posts("/spendable-transactions").empty() && !spinner->IsVisible();
    }));
    // The amounts rise as the images arrive, before any answer.
    EXPECT_NE(std::find(shownEmbers.begin(), shownEmbers.end(), 10), shownEmbers.end());
    auto posts = Posts("/spendable-transactions");
    ASSERT_EQ(posts.size(), 1u);
    Json body = Body(posts[0]);
    EXPECT_EQ(body["collection_type"], "free_tokens");
    // The whole map is compared, so a third spendable or another amount in the request would fail
    // too.
    EXPECT_EQ(body["spendables_received"], Json({{kEmber, 10}, {kMoon, 5}}));
    EXPECT_EQ(body["game_id"], session::collectibletest::kGame);
    EXPECT_EQ(posts[0].Header("Authorization"), "Bearer token-1");
    EXPECT_TRUE(user->IsGiftboxRewarded());
    EXPECT_EQ(EventCount("receivedFreeTokens"), 1u);
    EXPECT_FALSE(giftBox->IsVisible());

    Leave();
    Enter();
    e.StepSeconds(3);
    EXPECT_FALSE(giftBox->IsVisible());
    // The count still includes the first visit's post, so 1 means that the second visit sent
    // nothing.
    EXPECT_EQ(Posts("/spendable-transactions").size(), 1u);
}

// Takes each kind of failure through two visits: the first is left with the retry prompt
// unanswered, the second answers it. Until a transaction succeeds the user must stay unrewarded
// and no receivedFreeTokens event may go out.
TEST_F(TumbraHomepageTest, AFailedFreeTokensTransactionOffersARetryOfTheSameRecordAndTheNextVisitTheGiftAgain) {
    struct Case {
        const char* name;
        tools::Fault fault;
        bool online;
        size_t postsBeforeRetry;
    };
    // A dropped request and a 500 answer both reach the backend, which counts one post. Without a
    // connection nothing is sent, so that case expects none.
    const Case cases[] = {
        {"dropped", tools::Fault::Drop(), true, 1},
        {"server error", tools::Fault::Status(500), true, 1},
        {"no connection", {}, false, 0},
    };
    // Offline, the homepage's own connection message comes first; the gift's offers the retry.
    auto RetryOffered = [&] {
        // Looking for the word in the prompt's text tells the gift's own prompt from the
        // connection message, which uses the same box.
        return prompts->box->IsVisible() && !spinner->IsVisible() &&
               TextOf(prompts->box).find("retry") != std::string::npos;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The posts of the case before are forgotten here, so postsBeforeRetry counts this case
        // alone.
        backend.Clear();
        user->SetIsGiftboxRewarded(false);
        if (!c.fault.IsNone()) backend.SetFault("POST", "/spendable-transactions", c.fault);
        store->SetHasInternetConnection(c.online);
        Enter();
        ASSERT_TRUE(StepUntil(RetryOffered));
        EXPECT_EQ(Posts("/spendable-transactions").size(), c.postsBeforeRetry);
        EXPECT_FALSE(user->IsGiftboxRewarded());
        EXPECT_EQ(EventCount("receivedFreeTokens"), 0u);

        // Left unanswered, the next visit presents the gift box again.
        Leave();
        Enter();
        ASSERT_TRUE(StepUntil([&] { return giftBox->IsVisible(); }));
        ASSERT_TRUE(StepUntil(RetryOffered));

        backend.ClearFaults();
        store->SetHasInternetConnection(true);
        // Taken after the second visit, so it covers the failed posts of both visits; the retry
        // must add exactly one to it.
        const size_t before = Posts("/spendable-transactions").size();
        prompts->box->OnContinue();
        ASSERT_TRUE(StepUntil([&] { return user->IsGiftboxRewarded(); }));
        auto posts = Posts("/spendable-transactions");
        ASSERT_EQ(posts.size(), before + 1);
        // The retry has to repeat the failed request word for word, so that it stands for the same
        // record. Offline there is no earlier body to compare with.
        if (before > 0) {
            EXPECT_EQ(posts[before - 1].body, posts.back().body);
        }
        EXPECT_EQ(EventCount("receivedFreeTokens"), 1u);
        Leave();
        // The events are dropped so that the next case can again expect a count of 0 before its
        // retry.
        platform->sent.clear();
    }
}

// Visits the homepage in three ways and counts the spentTimeInGame messages after leaving. A
// redirect only passes through, so its visit must report no time.
TEST_F(TumbraHomepageTest, TheTimeOnTheHomepageIsReportedOncePerVisitAndNotForARedirect) {
    user->SetIsGiftboxRewarded(true);
    struct Case {
        const char* name;
        bool redirect;
        bool viaSelector;
        size_t reports;
    };
    const Case cases[] = {
        {"left for a chapter", false, false, 1},
        {"left for the game selector", false, true, 1},
        {"passed through to a chapter", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform->sent.clear();
        // The redirect id is static, so each case sets it instead of relying on what the case
        // before left.
        session::GameHomepageState::SetCollectibleRedirectID(c.redirect ? session::collectibletest::kCollectible : "");
        user->SetIsGiftboxRewarded(!c.redirect);  // a redirect shows no gift box either
        Enter();
        if (c.viaSelector) tstate->GoToGameSelector();
        Leave();
        auto reports = platform->Containing("\"spentTimeInGame\"");
        ASSERT_EQ(reports.size(), c.reports);
        if (c.reports) {
            EXPECT_NE(reports[0].find("\"screen\":\"homepage\""), std::string::npos) << reports[0];
        }
        EXPECT_FALSE(giftBox->IsVisible());
        EXPECT_TRUE(Posts("/spendable-transactions").empty());
    }
}

// --- a guest's preview ---------------------------------------------------------------------------

class TestPreview : public TumbraPreviewState {
public:
    using TumbraPreviewState::DoOutro;
};

// Builds the chapter's own flow panel beside the one the fixture supplies but does not hand it to
// the UI. A test that wants it installs it, and the test of the wrong panel leaves it out.
struct TumbraPreviewTest : TutorialStateTest<TestPreview> {
    CollectibleCollectionFlowUITumbra* tumbraFlow = nullptr;
    TumbraPreviewTest() {
        appData->SetAuthToken("");
        tumbraFlow = CollectibleCollectionFlowUITumbra::Create(ui->GetTransform());
        tumbraFlow->Setup();
    }
    std::vector<std::string> Taps() const { return platform->Containing("tappedButtonInTumbra"); }
};

// Plays the preview's end twice on the same state, once won and once lost, and expects the same
// screen, the same single tap event and the same way out.
TEST_F(TumbraPreviewTest, WonOrLostTheGuestSeesOneGameOverWithoutPlayAgainAndLeavesForTheSelector) {
    ui->SetCollectibleCollectionFlowUI(tumbraFlow);
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        // Both records are emptied per round, since the checks below expect exactly one state
        // change and one tap.
        sceneStates->goTos.clear();
        platform->sent.clear();
        tstate->EnterState();
        e.Step();
        EXPECT_EQ(game->selectedCollectibleId, TumbraPreviewState::PreviewCollectibleId);
        tstate->DoOutro(won);
        ASSERT_TRUE(StepUntil([&] { return tumbraFlow->_gameOverUI.Get()->IsVisible(); }));
        TumbraPostgameGameOverUI* over = tumbraFlow->_gameOverUI.Get();
        EXPECT_EQ(tumbraFlow->CurrentScreen(), over);
        EXPECT_FALSE(over->_buttonPlayAgain.Get()->GetSceneObject()->ActiveSelf());
        // Calling onClick stands in for the player's tap; the button called back to home is
        // reported as "next".
        over->_buttonBackToHome.Get()->onClick();
        ASSERT_TRUE(StepUntil([&] { return !sceneStates->goTos.empty(); }));
        EXPECT_EQ(sceneStates->goTos, (std::vector<std::string>{"GameSelector"}));
        auto taps = Taps();
        ASSERT_EQ(taps.size(), 1u);
        EXPECT_NE(taps[0].find("\"screen\":\"gameOver\""), std::string::npos) << taps[0];
        EXPECT_NE(taps[0].find("\"button\":\"next\""), std::string::npos) << taps[0];
        tstate->ExitState(true);
        e.StepSeconds(1.0);
    }
    // Checked after both rounds: a guest's win must not be recorded as a collected chapter any
    // more than a loss.
    EXPECT_TRUE(Posts("/collectible-transactions").empty());
}

// The UI still holds the fixture's panel here, which is not the chapter's type. DoOutro must log
// that and go on to the selector within the call, as the test takes no step between the call and
// the checks.
TEST_F(TumbraPreviewTest, AnotherFlowPanelIsLoggedAndTheOutroEnds) {
    tstate->EnterState();
    e.Step();
    tstate->DoOutro(false);
    bool logged = false;
    for (auto& [type, message] : e.Log().Recent()) logged |= message == "Tumbra collection flow UI is not of correct type!";
    EXPECT_TRUE(logged);
    EXPECT_EQ(sceneStates->goTos, (std::vector<std::string>{"GameSelector"}));
    EXPECT_TRUE(Taps().empty());
}

}  // namespace
}  // namespace chapters
