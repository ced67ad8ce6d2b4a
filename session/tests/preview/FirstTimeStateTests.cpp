/*
 * Plays the first-time tutorial from the intro pages through the gift box and the use panel to the
 * first collectible. Tests enter the state, step the engine until a panel shows, act on it as a
 * player would, and read the outcome from backend posts, platform events and the user and game
 * data. Panels open and close over several frames, so the tests wait with StepUntil before they
 * act or check.
 */
#include <set>
#include <utility>

#include "session/tests/preview/TutorialStatesFixture.h"

namespace session::tutorialtest {
namespace {

using Json = nlohmann::ordered_json;
using FirstTimeTest = TutorialStateTest<TestFirstTimeState>;

TEST_F(FirstTimeTest, GiftBoxIsRecordedAsFreeTokensAndMarksTheGift) {
    Player(0, {});
    std::set<std::pair<int, int>> shown;  // (ember, moon) on the inventory, frame by frame
    tstate->EnterState();
    // Waits for the opening tween to end as well as for visibility, so that DoClose acts on
    // settled pages.
    ASSERT_TRUE(StepUntil([&] { return pages->IsVisible() && !pages->IsTweening(); }));
    EXPECT_FALSE(tstate->IntroTutorialDone());
    pages->DoClose();
    // The predicate also takes the samples: it runs as frames pass and notes the counts while the
    // gift box is up. The steps in between can't be read once the use panel shows.
    ASSERT_TRUE(StepUntil([&] {
        if (giftBox->IsVisible())
            shown.insert({inventory->GetSpendableAmount("fda20a7e-4811-4ae5-8cc0-e8bf126c1989"), inventory->GetSpendableAmount("108fc22f-f1a0-408c-b394-1debe1078661")});
        return usePanel->IsVisible() && !usePanel->IsTweening();
    }));
    // The counts rise by each gift amount as the spendables fly out.
    EXPECT_TRUE(shown.count({10, 0})) << shown.size();
    // Seeing both (10, 0) and (10, 5) means the two gifts were added one after the other. A single
    // jump to the final counts would leave (10, 0) out of the set.
    EXPECT_TRUE(shown.count({10, 5}));

    auto posts = Posts("/spendable-transactions");
    ASSERT_EQ(posts.size(), 1u);
    Json body = Body(posts[0]);
    EXPECT_EQ(body["collection_type"], "free_tokens");
    // Json is an ordered type that compares objects in insertion order, so the ids have to arrive
    // in this order too, not just with these amounts.
    EXPECT_EQ(body["spendables_received"], Json({{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 10}, {"108fc22f-f1a0-408c-b394-1debe1078661", 5}}));
    EXPECT_EQ(body["game_id"], kGame);
    EXPECT_TRUE(user->IsGiftboxRewarded());
    EXPECT_EQ(EventCount("receivedFreeTokens"), 1u);
    EXPECT_EQ(game->selectedCollectibleId, kCollectible);
    EXPECT_TRUE(home->IsVisible());
    EXPECT_TRUE(StepUntil([&] { return !spinner->IsVisible(); }));
    EXPECT_TRUE(hint->IsVisible());
    EXPECT_TRUE(hint->IsLooping());
}

TEST_F(FirstTimeTest, FailedFreeTokensOfferARetryOfTheSameRecord) {
    struct Case {
        const char* name;
        tools::Fault fault;
        bool online;
        // Posts the backend has seen when the retry prompt shows: 1 if the request went out and
        // failed, 0 if there was no connection and nothing was sent.
        size_t postsBeforeRetry;
    };
    const Case cases[] = {
        {"dropped", tools::Fault::Drop(), true, 1},
        {"server error", tools::Fault::Status(500), true, 1},
        {"no connection", {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.Clear();
        // The round before ended with the gift rewarded, and a rewarded player skips the gift box,
        // so the flag has to go back to false.
        user->SetIsGiftboxRewarded(false);
        if (!c.fault.IsNone()) backend.SetFault("POST", "/spendable-transactions", c.fault);
        store->SetHasInternetConnection(c.online);
        tstate->EnterState();
        ASSERT_TRUE(StepUntil([&] { return pages->IsVisible() && !pages->IsTweening(); }));
        pages->DoClose();
        ASSERT_TRUE(StepUntil([&] { return prompts->box->IsVisible() && !spinner->IsVisible(); }));
        EXPECT_NE(TextOf(prompts->box).find("retry"), std::string::npos);
        EXPECT_EQ(Posts("/spendable-transactions").size(), c.postsBeforeRetry);
        EXPECT_FALSE(user->IsGiftboxRewarded());
        EXPECT_FALSE(usePanel->IsVisible());

        backend.ClearFaults();
        store->SetHasInternetConnection(true);
        prompts->box->OnContinue();
        ASSERT_TRUE(StepUntil([&] { return usePanel->IsVisible(); }));
        auto posts = Posts("/spendable-transactions");
        ASSERT_EQ(posts.size(), c.postsBeforeRetry + 1);
        // A retry must repeat the first body exactly rather than build a new record. In the
        // offline case the retry is the only post, so front and back would be the same one and
        // there is nothing to compare.
        if (c.postsBeforeRetry) {
            EXPECT_EQ(posts.front().body, posts.back().body);
        }
        EXPECT_TRUE(user->IsGiftboxRewarded());
        // Leaves the state and gives its fades a second to finish, because the next round enters
        // the same state again.
        tstate->ExitState(true);
        e.StepSeconds(1.0);
    }
}

TEST_F(FirstTimeTest, SignedOutPlayerGetsTheGiftAndItsEventButNoTransaction) {
    appData->SetAuthToken("");
    EnterAndPlayToTheUsePanel();
    EXPECT_TRUE(Posts("/spendable-transactions").empty());
    EXPECT_EQ(EventCount("receivedFreeTokens"), 1u);
    // The event and the record are separate: the event is sent once, but with no transaction
    // posted the rewarded flag stays false.
    EXPECT_FALSE(user->IsGiftboxRewarded());
    EXPECT_TRUE(StepUntil([&] { return !spinner->IsVisible(); }));
}

TEST_F(FirstTimeTest, RewardedPlayerGoesStraightToTheUsePanelAndTheHint) {
    user->SetIsGiftboxRewarded(true);
    EnterAndPlayToTheUsePanel();
    EXPECT_TRUE(Posts("/spendable-transactions").empty());
    EXPECT_EQ(EventCount("receivedFreeTokens"), 0u);
    EXPECT_FALSE(giftBox->IsVisible());
    EXPECT_TRUE(hint->IsVisible());

    // The first drag fades the hint out; its loop ends with the fade.
    usePanel->OnSpendableDragBegin("fda20a7e-4811-4ae5-8cc0-e8bf126c1989");
    EXPECT_TRUE(hint->IsTweening());
    EXPECT_TRUE(hint->IsLooping());
    ASSERT_TRUE(StepUntil([&] { return !hint->IsVisible(); }));
    EXPECT_FALSE(hint->IsLooping());
}

TEST_F(FirstTimeTest, CollectingMarksAReturningPlayerAndReportsTheFirstCollectible) {
    user->SetIsGiftboxRewarded(true);
    EnterAndPlayToTheUsePanel();
    // Checked before the spendables are used, so that the true further down is known to come from
    // collecting.
    EXPECT_FALSE(user->IsReturningUser());
    UseEverySpendable();
    ASSERT_TRUE(StepUntil([&] { return flow->IsVisible(); }));
    EXPECT_TRUE(user->IsReturningUser());
    EXPECT_EQ(user->AnalyticCreateVideoScreen(), "firstCollectible");
    flow->OnCompleted();
    EXPECT_EQ(machine->goTo, (std::vector<std::string>{"HOMEPAGE"}));

    tstate->ExitState(false);
    ASSERT_TRUE(StepUntil([&] { return !home->IsVisible(); }));
    auto spent = platform->Containing("\"spentTimeInGame\"");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_NE(spent[0].find("firstCollectible"), std::string::npos);
    // The quotes make this match a whole string, so a longer name that merely starts with the same
    // word doesn't count.
    EXPECT_NE(spent[0].find("\"collectible\""), std::string::npos);
    EXPECT_NE(spent[0].find(std::string("\"") + kCollectible + "\""), std::string::npos);
    EXPECT_TRUE(game->selectedCollectibleId.empty());
}

TEST_F(FirstTimeTest, LeavingDuringTheIntroPagesStartsNoPlay) {
    tstate->EnterState();
    // Only visibility is awaited here, so the exit can come while the pages are still tweening in.
    ASSERT_TRUE(StepUntil([&] { return pages->IsVisible(); }));
    tstate->ExitState(true);
    // Anything still pending gets a second to run. A late start of play would show up as a
    // collectible object or a logged error.
    e.StepSeconds(1.0);
    EXPECT_FALSE(pages->IsVisible());
    EXPECT_FALSE(tstate->IntroTutorialDone());
    EXPECT_EQ(tstate->GetCollectibleObject(), nullptr);
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

TEST_F(FirstTimeTest, HomeButtonLeavesForTheHomepageOnlyAfterYes) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        machine->goTo.clear();
        user->SetIsGiftboxRewarded(true);
        EnterAndPlayToTheUsePanel();
        home->OnClick();
        ASSERT_TRUE(StepUntil([&] { return prompts->yesNo->IsVisible() && !prompts->yesNo->IsTweening(); }));
        if (yes)
            prompts->yesNo->OnYes();
        else
            prompts->yesNo->OnNo();
        ASSERT_TRUE(StepUntil([&] { return !prompts->yesNo->IsVisible(); }));
        // After a no there is no change to wait for, so half a second is stepped to let an
        // unwanted move to HOMEPAGE appear.
        e.StepSeconds(0.5);
        EXPECT_EQ(machine->goTo, yes ? std::vector<std::string>{"HOMEPAGE"} : std::vector<std::string>{});
        // The panel is still up even after a yes: the answer only requests HOMEPAGE, and the state
        // stays until ExitState is called below.
        EXPECT_TRUE(usePanel->IsVisible());
        tstate->ExitState(true);
        e.StepSeconds(1.0);
    }
}

}  // namespace
}  // namespace session::tutorialtest
