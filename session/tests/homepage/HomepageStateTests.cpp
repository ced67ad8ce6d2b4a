/*
 * Checks the homepage state: the redirect to a collectible, the journal tap, and purchases in the
 * market. The tests call the state's handlers directly, step the engine until the request in
 * flight is gone, and then read what was recorded: state changes, backend posts, platform events
 * and the visibility of spinner and message box. The market tests share a fixture that has loaded
 * a small catalogue before the test body starts.
 */
#include <nlohmann/json.hpp>

#include "session/tests/homepage/HomepageFixture.h"

namespace session::homepagetest {
namespace {

using Json = nlohmann::ordered_json;

// The redirect id is used up by entering, while the switch of state waits for StartGame. The
// second visit finds the id empty and so shows the page.
TEST_F(HomepageTest, RedirectVisitPassesThroughWithOneGoToAndTheNextVisitIsNormal) {
    auto* homepage = MakeState<TestHomepageState>("Homepage");
    GameHomepageState::SetCollectibleRedirectID("c9");
    homepage->EnterState();
    e.StepSeconds(1.0);
    EXPECT_FALSE(page->IsVisible());
    EXPECT_FALSE(static_cast<bool>(page->OnCollectibleClicked));
    EXPECT_EQ(GameHomepageState::CollectibleRedirectID(), "");
    EXPECT_TRUE(machine->goTo.empty());
    homepage->StartGame();
    EXPECT_EQ(machine->goTo, std::vector<std::string>{"COLLECTIBLE_LOCATION"});
    EXPECT_EQ(homeGame->SelectedCollectibleId(), "c9");
    // Empties the record, so that the check after the exit sees only what the exit itself sends.
    platform->sent.clear();
    homepage->ExitState(false);
    e.StepSeconds(1.0);
    EXPECT_TRUE(platform->Containing("spentTimeInGame").empty());

    // The list keeps growing otherwise, and the last check of this test needs it empty to show
    // that a normal visit goes nowhere.
    machine->goTo.clear();
    homepage->EnterState();
    e.StepSeconds(1.0);
    EXPECT_TRUE(page->IsVisible());
    EXPECT_TRUE(static_cast<bool>(page->OnCollectibleClicked));
    homepage->ExitState(false);
    e.StepSeconds(1.0);
    EXPECT_EQ(platform->Containing("spentTimeInGame").size(), 1u);
    EXPECT_TRUE(machine->goTo.empty());
}

// The same tap is made twice within one visit: without the rewarded gift box it goes nowhere, with
// it there is exactly one change of state.
TEST_F(HomepageTest, JournalTapWaitsForTheGiftBox) {
    auto* homepage = MakeState<TestHomepageState>("Homepage");
    homepage->EnterState();
    for (bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded);
        machine->goTo.clear();
        user->SetIsGiftboxRewarded(rewarded);
        homepage->DoJournalCollectibleClicked("c1");
        EXPECT_EQ(machine->goTo.size(), rewarded ? 1u : 0u);
    }
}

struct HomepageMarketTest : HomepageTest {
    TestHomepageState* homepage = nullptr;
    // The route must exist before RequestMarketplace asks for it, and the payload arrives some
    // steps later. A constructor cannot use the ASSERT macros, so a timeout here is recorded as a
    // failure while the test body still runs.
    HomepageMarketTest() {
        backend.Json("GET", "^/marketplace/[^/]+", 200, R"({
            "specials": [{"id": "sp", "type": "special", "cost": 30, "spendables": {"fda20a7e-4811-4ae5-8cc0-e8bf126c1989": 3}}],
            "packs": [{"id": "pk", "type": "pack", "cost": 20, "spendables": {"108fc22f-f1a0-408c-b394-1debe1078661": 2}}],
            "singles": [{"id": "s-a", "cost": 5, "spendables": {"a": 1}},
                        {"id": "s-b", "cost": 3, "spendables": {"b": 2}}]})");
        homepage = MakeState<TestHomepageState>("Homepage");
        homepage->EnterState();
        homepage->RequestMarketplace();
        EXPECT_TRUE(StepUntil([&] { return homepage->MarketplacePayload() != nullptr; }));
    }
    std::vector<tools::RecordedRequest> Transactions() const { return Posts("/spendable-transactions"); }
};

// Each count is multiplied by the cost of the single that holds that spendable. One a and two b
// give 1 x 5 + 2 x 3 = 11 coins, and z, which no single offers, is left out of both the cost and
// the received items. A cart of z alone still posts, with 0 coins and an empty object.
TEST_F(HomepageMarketTest, CartTotalsAreComputedFromTheMatchingSingles) {
    struct Case {
        GameHomepageState::Cart cart;
        int coins;
        Json received;
    };
    const std::vector<Case> cases = {
        {{{"a", 2}}, 10, Json{{"a", 2}}},
        {{{"a", 1}, {"z", 4}, {"b", 2}}, 11, Json{{"a", 1}, {"b", 2}}},
        {{{"z", 1}}, 0, Json::object()},
    };
    // 100 coins cover the three carts together, 10 + 11 + 0 = 21, so the coin shop plays no part
    // here.
    Player(100, {});
    for (const Case& c : cases) {
        // Posts add up over the cases, so each case checks for one more than before.
        const size_t before = Transactions().size();
        homepage->DoMarketplacePurchaseSingleItems(c.cart);
        ASSERT_TRUE(StepUntil([&] { return homepage->SpendableTransactionInFlight() == nullptr; }));
        auto posts = Transactions();
        ASSERT_EQ(posts.size(), before + 1);
        Json body = Body(posts.back());
        EXPECT_EQ(body["coins_spent"], c.coins);
        EXPECT_EQ(body["spendables_received"], c.received);
        EXPECT_EQ(body["collection_type"], "coin_transaction");
        e.StepSeconds(1.0);  // past the spinner's fade
        EXPECT_FALSE(spinner->IsVisible());
    }
}

// The special costs 30. With 30 coins one transaction is posted and no shop opens; with 29 nothing
// is posted and the shop opens once, so the limit itself is enough to buy.
TEST_F(HomepageMarketTest, OfferNeedsItsFullCostElseTheCoinShopOpens) {
    for (int coins : {30, 29}) {
        SCOPED_TRACE(coins);
        Player(coins, {});
        const size_t before = Transactions().size();
        const int shops = scene.coinShop;
        homepage->DoMarketplacePurchaseSpecialItem("sp");
        ASSERT_TRUE(StepUntil([&] { return homepage->SpendableTransactionInFlight() == nullptr; }));
        e.StepSeconds(1.0);
        EXPECT_EQ(Transactions().size(), before + (coins >= 30 ? 1 : 0));
        EXPECT_EQ(scene.coinShop, shops + (coins >= 30 ? 0 : 1));
        EXPECT_FALSE(spinner->IsVisible());
    }
}

// Covers a failure before any request, for an id that is not in the catalogue, and one after it,
// when the backend answers 500. The pack costs 20, yet the balance stays at 100 after the error.
TEST_F(HomepageMarketTest, UnknownIdOrFailedTransactionHidesTheSpinnerAndTellsThePlayer) {
    Player(100, {});
    homepage->DoMarketplacePurchasePackItem("nope");
    e.StepSeconds(1.0);
    EXPECT_TRUE(Transactions().empty());
    EXPECT_FALSE(spinner->IsVisible());
    EXPECT_TRUE(prompts->box->IsVisible());

    // Hidden again so that the last check proves the second failure opened the box, not the first.
    prompts->box->Hide();
    backend.Json("POST", "/spendable-transactions", 500, "{}");
    homepage->DoMarketplacePurchasePackItem("pk");
    ASSERT_TRUE(StepUntil([&] { return homepage->SpendableTransactionInFlight() == nullptr; }));
    e.StepSeconds(1.0);
    EXPECT_FALSE(spinner->IsVisible());
    EXPECT_TRUE(prompts->box->IsVisible());
    EXPECT_EQ(user->Coins(), 100);
}

}  // namespace
}  // namespace session::homepagetest
