/*
 * Follows a visit to the spendable location from entry to the way home. The tests play the pickup
 * by calling Collect and then Collected on the spawned object, which leads to a transaction, a
 * panel and a move to the homepage. Failures go through the message box, whose continue handler
 * sends the transaction again.
 */
#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"
#include "session/tests/homepage/HomepageFixture.h"

namespace session::homepagetest {
namespace {

using Json = nlohmann::ordered_json;

struct SpendableStateTest : HomepageTest {
    TestSpendableState* spendable = nullptr;
    SpendableStateTest() { spendable = MakeState<TestSpendableState>("Spendable"); }
    // One second of steps lets the entry finish and the object spawn. A failed ASSERT in a helper
    // leaves only the helper, so the calling test would go on.
    void Enter() {
        spendable->EnterState();
        e.StepSeconds(1.0);
        ASSERT_NE(spendable->GetSpendableObject(), nullptr);
    }
};

// Before the pickup a tap on the map button asks for confirmation; from Collect onwards the same
// tap does nothing visible.
TEST_F(SpendableStateTest, MapButtonPromptsOnlyBeforeThePickupAndThePickupClosesThePrompt) {
    Enter();
    spendable->DoMapButtonClicked();
    e.StepSeconds(1.0);
    EXPECT_TRUE(prompts->yesNo->IsVisible());
    backend.SetFault("POST", "/spendable-transactions", tools::Fault::Delay(5));
    // Only Collect is called, not Collected, so the checks below look at the time between the
    // pickup and its end. No step follows, which means the open prompt has to close within the
    // call itself.
    spendable->GetSpendableObject()->Collect();
    EXPECT_FALSE(prompts->yesNo->IsVisible());
    spendable->DoMapButtonClicked();
    e.StepSeconds(1.0);
    EXPECT_FALSE(prompts->yesNo->IsVisible());
}

// One pickup must give one post with a count of 1, then the panel, then one move to the homepage
// and one finished game state.
TEST_F(SpendableStateTest, CollectSendsOneSpendableThenThePanelLeadsHome) {
    Enter();
    spendable->GetSpendableObject()->Collect();
    spendable->GetSpendableObject()->Collected();
    ASSERT_TRUE(StepUntil([&] { return spendable->SpendableCollectedPanel() != nullptr; }));
    auto posts = Posts("/spendable-transactions");
    ASSERT_EQ(posts.size(), 1u);
    Json body = Body(posts[0]);
    EXPECT_EQ(body["spendables_received"], Json({{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 1}}));
    EXPECT_EQ(body["collection_type"], "homepage");
    EXPECT_EQ(body["game_id"], kGame);
    const std::string text = TextOf(spendable->SpendableCollectedPanel());
    // The display name is "Ember" in the fixture, and the panel is expected to show it in lower
    // case.
    EXPECT_NE(text.find("congratulations!\nyou collected <color=#FCC620>ember!</color>"), std::string::npos);
    EXPECT_NE(text.find("use this to\n<color=#FCC620>collect gorillas!</color>"), std::string::npos);
    // The panel is up before the move home happens, so this needs a wait of its own.
    ASSERT_TRUE(StepUntil([&] { return !machine->goTo.empty(); }));
    EXPECT_EQ(machine->goTo, std::vector<std::string>{"HOMEPAGE"});
    EXPECT_EQ(machine->gameStateDone, 1);

    // A second visit reuses the panel of the first.
    location::SpendableCollectedUI* first = spendable->SpendableCollectedPanel();
    spendable->ExitState(true);
    e.StepSeconds(1.0);
    Enter();
    spendable->GetSpendableObject()->Collect();
    spendable->GetSpendableObject()->Collected();
    // The list is not cleared between the visits, so the second move home makes it two long.
    ASSERT_TRUE(StepUntil([&] { return machine->goTo.size() == 2; }));
    EXPECT_EQ(spendable->SpendableCollectedPanel(), first);
}

// With an error answer the first try reaches the backend, so the retry makes 2 posts; without a
// connection nothing is sent at first, so the retry makes 1.
TEST_F(SpendableStateTest, EveryFailureHidesTheSpinnerAndRetriesTheSameRecord) {
    struct Case {
        const char* name;
        bool online;
        size_t postsBeforeRetry;
    };
    for (const Case& c : {Case{"error", true, 1}, Case{"no connection", false, 0}}) {
        SCOPED_TRACE(c.name);
        // The post counts below start from zero in each case, so what the case before left behind
        // has to go first.
        backend.Clear();
        machine->goTo.clear();
        store->SetHasInternetConnection(c.online);
        backend.Json("POST", "/spendable-transactions", 500, "{}");
        Enter();
        spendable->GetSpendableObject()->Collect();
        spendable->GetSpendableObject()->Collected();
        ASSERT_TRUE(StepUntil([&] { return prompts->box->IsVisible(); }));
        e.StepSeconds(1.0);
        EXPECT_FALSE(spinner->IsVisible());
        EXPECT_EQ(Posts("/spendable-transactions").size(), c.postsBeforeRetry);
        // Puts the normal routes back in place of the 500, so that the retry can succeed.
        tools::AddBackendRoutes(backend);
        store->SetHasInternetConnection(true);
        prompts->box->OnContinue();
        ASSERT_TRUE(StepUntil([&] { return !machine->goTo.empty(); }));
        auto posts = Posts("/spendable-transactions");
        ASSERT_EQ(posts.size(), c.postsBeforeRetry + 1);
        // The count is still 1: a retry repeats the record and does not add a second spendable to
        // it.
        EXPECT_EQ(Body(posts.back())["spendables_received"], Json({{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 1}}));
        spendable->ExitState(true);
        e.StepSeconds(1.0);
    }
}

// The scene UI may lack the button. Leaving must still run to its end, which shows in the inactive
// scene object and the dropped spendable.
TEST_F(SpendableStateTest, StopChainCompletesWithoutTheGoToHomepageButton) {
    home->SetGoToHomepage(nullptr);
    Enter();
    spendable->ExitState(false);
    e.StepSeconds(1.0);
    EXPECT_FALSE(spendable->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(spendable->GetSpendableObject(), nullptr);
}

}  // namespace
}  // namespace session::homepagetest
