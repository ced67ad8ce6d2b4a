/*
 * Checks the record that is sent when a collectible has been collected: what it holds, how often
 * it goes out and who hears the answer. The tests either play through the panels or call the
 * state's request step directly, then compare the recorded posts with the callbacks and the
 * store's unacknowledged records. One play must give one record, whether it is asked for twice,
 * fails and is retried, or is answered after the player has left. Loops over cases share one
 * fixture, so each round clears the backend and leaves the state before the next begins.
 */
#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"
#include "session/tests/collectible/CollectibleStateFixture.h"

namespace session::collectibletest {
namespace {

using Json = nlohmann::ordered_json;

TEST_F(CollectibleStateTest, CollectSendsTheFullRequirementAndEndsAtTheHomepage) {
    // Five of the first spendable are held but only two are required, so the body checked below
    // shows that the requirement is sent and not the holdings.
    Player(0, {{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 5}, {"108fc22f-f1a0-408c-b394-1debe1078661", 1}});
    EnterAndSpawn();
    ASSERT_NE(state->GetCollectibleObject(), nullptr);
    // Without an environment the root's origin stands in for it.
    const engine::Vector3 at = state->GetCollectibleObject()->GetTransform()->LocalPosition();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.z, 0.75f);
    EXPECT_EQ(state->GetCollectibleObject()->GetTransform()->Parent(), state->Root3d());
    ASSERT_TRUE(usePanel->IsVisible());
    // Units are counted, not kinds: 2 + 1 = 3.
    EXPECT_EQ(usePanel->SpendablesToUse(), 3);
    // Three units to use; the collectible is collected when the last is gone.
    for (int i = 0; i < 3; ++i) usePanel->OnSpendableUsed(i < 2 ? "fda20a7e-4811-4ae5-8cc0-e8bf126c1989" : "108fc22f-f1a0-408c-b394-1debe1078661");
    // The panel's end signal is raised by hand. It makes the state collect, and the test
    // collectible finishes at once, which is why the next check needs no stepping.
    usePanel->OnAllSpendablesDepleted();
    ASSERT_TRUE(state->SuccessfulCollect());
    ASSERT_TRUE(StepUntil([&] { return flow->IsVisible(); }));

    auto posts = Posts("/collectible-transactions");
    ASSERT_EQ(posts.size(), 1u);
    Json body = Body(posts[0]);
    EXPECT_EQ(body["game_id"], kGame);
    EXPECT_EQ(body["collectibles_received"], Json({{kCollectible, 1}}));
    EXPECT_EQ(body["spendables_spent"], Json({{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 2}, {"108fc22f-f1a0-408c-b394-1debe1078661", 1}}));
    EXPECT_EQ(posts[0].Header("Authorization"), "Bearer token-1");
    e.StepSeconds(1.0);
    EXPECT_FALSE(spinner->IsVisible());
    // The answer alone does not end the visit. The state waits for the collection flow to complete
    // before it asks for the homepage.
    EXPECT_TRUE(machine->goTo.empty());

    flow->OnCompleted();
    flow->OnCompleted();  // a second completion changes nothing
    EXPECT_EQ(machine->goTo, (std::vector<std::string>{"HOMEPAGE"}));
    EXPECT_EQ(machine->gameStateDone, 1);
}

TEST_F(CollectibleStateTest, UnknownSpendableIsLeftOffThePanelButNotTheRecord) {
    game->collectibleById[kCollectible]->SpendablesRequired = {{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 1}, {"tb-ghost", 2}};
    // Enough of both is held, five against one and two, so the visit is not diverted to the panel
    // for missing spendables.
    Player(0, {{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 5}, {"tb-ghost", 5}});
    EnterAndSpawn();
    // Only the defined spendable counts, 1 instead of 1 + 2 = 3, because the lookup for "tb-ghost"
    // gives null. The record is built from the requirement itself and keeps both.
    EXPECT_EQ(usePanel->SpendablesToUse(), 1);
    EXPECT_EQ(*state->BuildCollectibleTransaction().spendables_spent,
              (backend::IdCounts{{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 1}, {"tb-ghost", 2}}));
}

TEST_F(CollectibleStateTest, FailedTransactionOffersARetryOfTheSameRecord) {
    struct Case {
        tools::Fault fault;
        bool online;
        const char* message;
        // Also the number of unacknowledged records expected after the failure. The 500 case has
        // sent one post and keeps one record; the offline case has sent nothing and keeps none.
        size_t postsBeforeRetry;
    };
    const Case cases[] = {
        {tools::Fault::Status(500), true, "There was an error saving your data", 1},
        {tools::Fault{}, false, "Connection failure", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        backend.Clear();
        Player(0, {{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 5}, {"108fc22f-f1a0-408c-b394-1debe1078661", 1}});
        store->SetHasInternetConnection(c.online);
        // The offline case carries an empty fault and fails through the missing connection, so
        // nothing is set on the backend.
        if (!c.fault.IsNone()) backend.SetFault("POST", "/collectible-transactions", c.fault);
        EnterAndSpawn();
        int failed = 0, sent = 0;
        // The same two callbacks serve the first attempt and the retry: the failure is counted
        // once, and sent becomes 1 only after the player continues from the message box.
        state->RequestCollectibleTransaction([&](auto) { ++sent; }, [&] { ++failed; });
        ASSERT_TRUE(StepUntil([&] { return prompts->box->IsVisible(); }));
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(Posts("/collectible-transactions").size(), c.postsBeforeRetry);
        e.StepSeconds(1.0);
        EXPECT_FALSE(spinner->IsVisible());
        EXPECT_NE(TextOf(prompts->box).find(c.message), std::string::npos);
        EXPECT_NE(TextOf(prompts->box).find("retry"), std::string::npos);
        // No batch record: an online record is kept only until the backend takes it, and only
        // once it was sent.
        EXPECT_EQ(Json::parse(store->ToJson())["_collectibleTransactions"], Json::object());
        EXPECT_EQ(store->UnacknowledgedCollectibles().size(), c.postsBeforeRetry);

        // Both causes are lifted before the retry, whichever of them applied, so that it can
        // succeed in either case.
        backend.ClearFaults();
        store->SetHasInternetConnection(true);
        prompts->box->OnContinue();
        ASSERT_TRUE(StepUntil([&] { return sent == 1; }));
        auto posts = Posts("/collectible-transactions");
        // One more post than before: two in the 500 case, and one in the offline case, where the
        // retry is the first to reach the backend.
        ASSERT_EQ(posts.size(), c.postsBeforeRetry + 1);
        // The retry is the same record: the backend can tell it from a second play.
        EXPECT_EQ(posts.front().Header("Idempotency-Key"), posts.back().Header("Idempotency-Key"));
        EXPECT_TRUE(store->UnacknowledgedCollectibles().empty());
        EXPECT_EQ(Body(posts.back())["spendables_spent"], Json({{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 2}, {"108fc22f-f1a0-408c-b394-1debe1078661", 1}}));
        state->ExitState(true);
        e.StepSeconds(1.0);
    }
}

TEST_F(CollectibleStateTest, OneTransactionInFlightAndItsAnswerOutlivesTheVisit) {
    Player(0, {{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 5}, {"108fc22f-f1a0-408c-b394-1debe1078661", 1}});
    // The delay keeps the first request open while the second ask and the exit happen; with an
    // immediate answer neither would meet a request in flight.
    backend.SetFault("POST", "/collectible-transactions", tools::Fault::Delay(0.3));
    EnterAndSpawn();
    state->RequestCollectibleTransaction();
    state->RequestCollectibleTransaction();  // hears the first one's outcome; nothing is sent again
    state->ExitState(true);
    // The answer still reaches the player's data after the exit, but it must not open the
    // collection flow or move the session, because the visit it belongs to is over.
    ASSERT_TRUE(StepUntil([&] { return !user->GetLastTransactionCollectibleId().empty(); }));
    EXPECT_EQ(Posts("/collectible-transactions").size(), 1u);
    EXPECT_FALSE(flow->IsVisible());
    EXPECT_TRUE(machine->goTo.empty());
}

TEST_F(CollectibleStateTest, AnAskWhileTheTransactionIsInFlightHearsItsOutcome) {
    tools::Fault failing = tools::Fault::Status(500);
    // The failure is delayed as well, so the second ask is made before it is known and not after
    // it.
    failing.delaySeconds = 0.3;
    struct Case {
        const char* name;
        tools::Fault fault;
        bool answered;
    };
    const Case cases[] = {{"answered", tools::Fault::Delay(0.3), true}, {"failed", failing, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.Clear();
        Player(0, {{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 5}, {"108fc22f-f1a0-408c-b394-1debe1078661", 1}});
        backend.SetFault("POST", "/collectible-transactions", c.fault);
        EnterAndSpawn();
        int sentFirst = 0, sentSecond = 0, failedFirst = 0, failedSecond = 0;
        state->RequestCollectibleTransaction([&](auto) { ++sentFirst; }, [&] { ++failedFirst; });
        state->RequestCollectibleTransaction([&](auto) { ++sentSecond; }, [&] { ++failedSecond; });
        ASSERT_TRUE(StepUntil([&] { return sentSecond + failedSecond > 0; }));
        // Extra frames after the first sign of an outcome give a second post or a repeated
        // callback time to appear, so the exact counts below mean something.
        e.StepSeconds(0.5);
        EXPECT_EQ(Posts("/collectible-transactions").size(), 1u);
        EXPECT_EQ(sentFirst, c.answered ? 1 : 0);
        EXPECT_EQ(sentSecond, c.answered ? 1 : 0);
        EXPECT_EQ(failedFirst, c.answered ? 0 : 1);
        EXPECT_EQ(failedSecond, c.answered ? 0 : 1);
        backend.ClearFaults();
        state->ExitState(true);
        e.StepSeconds(1.0);
    }
}

}  // namespace
}  // namespace session::collectibletest
