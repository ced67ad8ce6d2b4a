/*
 * Follows a player who lacks spendables through the offer, the payment and the packs. Entering
 * short of embers makes the state fetch an offer, and the coins held decide whether it is a coin
 * exchange or a payment through the host. A successful purchase leads back to the check for
 * required spendables, and a refusal leads to the panel with the packs. A paid offer is also kept
 * as a pending record until it is refused or the backend has taken it, which the tests verify
 * across failures and a second entry. The last test covers those records alone.
 */
#include <nlohmann/json.hpp>

#include "host/platform/IPlatformService.h"
#include "session/states/collectible/PendingImpulsePurchases.h"
#include "session/tests/collectible/CollectibleStateFixture.h"

namespace session::collectibletest {
namespace {

using Json = nlohmann::ordered_json;

// Adds an entry that ends with the offer on screen, which is where most of these tests begin.
struct ImpulsePurchaseTest : CollectibleStateTest {
    // Enters lacking embers; the offer of the loopback backend: 3 embers for 30 coins or "0.99".
    void EnterWithOffer(int coins) {
        // Only embers: the loopback answers grant embers and report no other spendable.
        game->collectibleById[kCollectible]->SpendablesRequired = {{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 2}};
        // None held against two required, so the check fails on entry and the offer is fetched.
        // The zero is stated outright, which also resets embers granted in an earlier round of a
        // loop.
        Player(coins, {{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 0}});
        EnterAndSpawn();
        ASSERT_TRUE(StepUntil([&] { return impulse->IsVisible(); }));
    }
    size_t SpendablePosts() const { return Posts("/spendable-transactions").size(); }
};

TEST_F(ImpulsePurchaseTest, CoinsDecideBetweenExchangeAndPaidOffer) {
    struct Case {
        int coins;
        bool exchange;
        const char* price;
        const char* purchaseType;
    };
    // The boundary of the 30 coin price: 29 is one short and gives the paid offer, while exactly
    // 30 is enough for the exchange. The blank after "30" is part of the expected text.
    for (const Case& c : {Case{29, false, "0.99", "impulsePayment"}, Case{30, true, "30 ", "impulseCoins"}}) {
        SCOPED_TRACE(c.coins);
        platform->sent.clear();
        EnterWithOffer(c.coins);
        EXPECT_EQ(impulse->IsCoinExchange(), c.exchange);
        EXPECT_EQ(impulse->GetParameters().Price, c.price);
        EXPECT_EQ(impulse->GetParameters().SecondsToPurchase, 10.0f);
        ASSERT_EQ(impulse->GetParameters().Spendables.size(), 1u);
        EXPECT_EQ(impulse->GetParameters().Spendables[0].second, 3);
        auto viewed = platform->Containing("viewedImpulsePurchase");
        ASSERT_EQ(viewed.size(), 1u);
        EXPECT_NE(viewed[0].find(std::string("\"purchaseType\":\"") + c.purchaseType + "\""), std::string::npos);
        auto offers = backend.Requests("POST", "/games/game-1/impulse-purchase");
        // The backend is not cleared between the two rounds, so offer requests pile up and the
        // last one belongs to the current round. The host messages are cleared, which is why
        // exactly one view can be expected above.
        ASSERT_FALSE(offers.empty());
        EXPECT_EQ(offers.back().queryParams["collectible_id"], kCollectible);
        state->ExitState(true);
        e.StepSeconds(1.0);
    }
}

TEST_F(ImpulsePurchaseTest, CoinExchangeIsRecordedRewardedAndChecksAgain) {
    EnterWithOffer(30);
    impulse->DoButtonPurchaseSelected();
    // The grant is followed by a new check of the requirement, and the panel for using spendables
    // opens without a second entry.
    ASSERT_TRUE(StepUntil([&] { return usePanel->IsVisible(); }))  // the answer holds enough embers
;
    auto posts = Posts("/spendable-transactions");
    ASSERT_EQ(posts.size(), 1u);
    Json body = Body(posts[0]);
    EXPECT_EQ(body["collection_type"], "coin_transaction");
    EXPECT_EQ(body["spendables_received"], Json({{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 3}}));
    EXPECT_EQ(body["game_id"], kGame);
    EXPECT_EQ(body["coins_spent"], 30);
    // An exchange for coins is told apart from a paid offer by its collection type and by the
    // absence of this id.
    EXPECT_FALSE(body.contains("impulse_purchase_id"));
    ASSERT_EQ(reward->Shown().SpendablesEarned.size(), 1u);
    EXPECT_EQ(reward->Shown().SpendablesEarned[0].second, 3);
    EXPECT_EQ(platform->Containing("finalizedKeyImpulsePurchase").size(), 1u);
    // The quotes around the value matter: they keep this from matching event types that merely
    // contain the word.
    EXPECT_EQ(platform->Containing("\"eventType\":\"purchase\"").size(), 1u);
}

TEST_F(ImpulsePurchaseTest, PaidOfferWaitsForTheHostsWord) {
    for (bool paid : {true, false}) {
        SCOPED_TRACE(paid);
        backend.Clear();
        platform->sent.clear();
        // One coin below the exchange price, so the purchase has to go through the host in both
        // rounds.
        EnterWithOffer(29);
        impulse->DoButtonPurchaseSelected();
        auto asks = platform->Containing("\"Message\":\"4\"");
        ASSERT_EQ(asks.size(), 1u);
        EXPECT_NE(asks[0].find("\"Value\":\"com.loopback.embers3\""), std::string::npos);
        EXPECT_NE(asks[0].find("\"Id\":\"impulse-ember\""), std::string::npos);
        EXPECT_NE(asks[0].find("\"GameId\":\"game-1\""), std::string::npos);
        // The record exists before the host has answered, so a purchase is not lost if the app
        // goes away during payment. It is found by user and impulse id together.
        ASSERT_TRUE(PendingImpulsePurchases().Find("alice", "impulse-ember").has_value());

        // The host's payment screen pauses the app; the state stays.
        state->DoApplicationPause();
        e.StepSeconds(0.5);
        EXPECT_TRUE(machine->goTo.empty());
        // Asking the host must not send the transaction yet; only a positive word from it does.
        EXPECT_EQ(SpendablePosts(), 0u);

        platform->ReceiveImpulsePurchase(paid);
        if (paid) {
            ASSERT_TRUE(StepUntil([&] { return usePanel->IsVisible(); }));
            auto posts = Posts("/spendable-transactions");
            ASSERT_EQ(posts.size(), 1u);
            Json body = Body(posts[0]);
            EXPECT_EQ(body["collection_type"], "impulse_purchase");
            EXPECT_EQ(body["impulse_purchase_id"], "impulse-ember");
            EXPECT_EQ(body["spendables_received"], Json({{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 3}}));
        } else {
            // A refusal brings up the panel for missing spendables and posts nothing.
            ASSERT_TRUE(StepUntil([&] { return insufficient->IsVisible(); }));
            e.StepSeconds(1.0);
            EXPECT_EQ(SpendablePosts(), 0u);
            EXPECT_FALSE(spinner->IsVisible());
        }
        // Gone in both rounds, once because the backend took the record and once because the
        // payment was refused.
        EXPECT_FALSE(PendingImpulsePurchases().Find("alice", "impulse-ember").has_value());
        // A second word from the host finds nothing waiting.
        platform->ReceiveImpulsePurchase(true);
        e.StepSeconds(0.5);
        EXPECT_EQ(SpendablePosts(), paid ? 1u : 0u);
        state->ExitState(true);
        e.StepSeconds(1.0);
    }
}

// The connection breaks without an answer: the paid record is kept, offered for a retry and sent
// again at the next entry.
TEST_F(ImpulsePurchaseTest, PaidRecordNotDeliveredIsRetriedAndSentAgainAtTheNextEntry) {
    EnterWithOffer(29);
    impulse->DoButtonPurchaseSelected();
    // Set after the offer has been fetched and before the host answers, so only the delivery of
    // the paid record breaks.
    backend.SetFault("POST", "/spendable-transactions", tools::Fault::Drop());
    platform->ReceiveImpulsePurchase(true);
    ASSERT_TRUE(StepUntil([&] { return prompts->box->IsVisible(); }));
    EXPECT_NE(TextOf(prompts->box).find("retry"), std::string::npos);
    auto kept = PendingImpulsePurchases().Find("alice", "impulse-ember");
    ASSERT_TRUE(kept.has_value());
    // The paid mark separates this record from one still waiting for the host, and only a paid one
    // may be sent again without asking.
    EXPECT_TRUE(kept->paid);

    state->ExitState(true);
    e.StepSeconds(1.0);
    backend.ClearFaults();
    // Counted instead of assumed to be 1, so the check below holds however many posts the broken
    // delivery left behind.
    const size_t before = SpendablePosts();
    // Entered without new holdings and without the fixed wait: the kept record has to be sent by
    // the entry itself, and its removal is the sign that the backend took it.
    state->EnterState();
    ASSERT_TRUE(StepUntil([&] { return !PendingImpulsePurchases().Find("alice", "impulse-ember").has_value(); }));
    EXPECT_EQ(SpendablePosts(), before + 1);
    EXPECT_EQ(Body(Posts("/spendable-transactions").back())["impulse_purchase_id"], "impulse-ember");
    // Nothing held plus three bought would make 3, so the 10 comes from the backend's answer and
    // not from local adding.
    EXPECT_EQ(user->GetUserSpendableAmount("fda20a7e-4811-4ae5-8cc0-e8bf126c1989"), 10);  // the answer reached the player's data
}

TEST_F(ImpulsePurchaseTest, DecliningReportsHowTheOfferEnded) {
    EnterWithOffer(29);
    struct Case {
        bool explicitClose;
        const char* event;
        const char* timeLeft;
    };
    for (const Case& c : {Case{true, "dismiss", "6.5"}, Case{false, "timeout", "0"}}) {
        SCOPED_TRACE(c.event);
        platform->sent.clear();
        // The steps are called directly, so the remaining time can be chosen: 6.5 is reported as
        // given, while an expired countdown reports 0.
        if (c.explicitClose)
            state->DoImpulsePurchaseDeniedExplicit(false, 6.5f);
        else
            state->DoImpulsePurchaseDeniedCountdownExpired(false);
        auto events = platform->Containing("initializedImpulsePurchase");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_NE(events[0].find(std::string("\"eventType\":\"") + c.event + "\""), std::string::npos);
        EXPECT_NE(events[0].find(std::string("\"timeRemaining\":\"") + c.timeLeft + "\""), std::string::npos);
        EXPECT_NE(events[0].find("\"impulseId\":\"impulse-ember\""), std::string::npos);
    }
    // The close button itself leads to the panel with the packs.
    impulse->Show();
    // Goes through the panel this time, to show that the button is connected to the refusal step
    // and that the packs follow.
    impulse->DoCloseButtonSelected();
    ASSERT_TRUE(StepUntil([&] { return insufficient->IsVisible(); }));
    // The taller or shorter body tells the two layouts apart; this is the one with packs, and the
    // loopback offers one pack.
    EXPECT_EQ(insufficient->_panelBody->SizeDelta().y, insufficient->_onlinePanelHeight);
    EXPECT_EQ(insufficient->PackItems().size(), 1u);
}

TEST_F(ImpulsePurchaseTest, OfflineOrWithoutTheOfferPanelOnlyTheShortPanelShows) {
    for (bool offline : {true, false}) {
        SCOPED_TRACE(offline);
        backend.Clear();
        store->SetUseOfflineMode(offline);
        // The online round removes the offer panel from the UI root, so the two rounds reach the
        // short layout for different reasons.
        ui->impulse = offline ? impulse : nullptr;
        // This test enters on the fixture's own requirement of two and one. One of each is held,
        // so the first is short and the second is met, which gives the icons false and true below.
        Player(0, {{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 1}, {"108fc22f-f1a0-408c-b394-1debe1078661", 1}});
        EnterAndSpawn();
        ASSERT_TRUE(StepUntil([&] { return insufficient->IsVisible(); }));
        EXPECT_EQ(insufficient->_panelBody->SizeDelta().y, insufficient->_offlinePanelHeight);
        std::vector<bool> held;
        for (meta::SpendableIconUI* icon : insufficient->Icons()) held.push_back(icon->IsActive());
        EXPECT_EQ(held, (std::vector<bool>{false, true}));
        // No offer is requested in either round, even when the backend could be reached, since
        // there would be nothing to show it on or no connection to use.
        EXPECT_TRUE(backend.Requests("POST", "/games/game-1/impulse-purchase").empty());
        EXPECT_FALSE(impulse->IsVisible());
        state->ExitState(true);
        e.StepSeconds(1.0);
    }
    store->SetUseOfflineMode(false);
}

TEST_F(ImpulsePurchaseTest, PackDearerThanTheCoinsOpensTheCoinShop) {
    struct Case {
        int coins;
        int coinShop;
        size_t posts;
    };
    // The pack costs 80. With 50 coins the coin shop opens and nothing is posted; with exactly 80
    // the pack is bought. Both amounts cover the 30 coin offer, which is closed first to reach the
    // packs.
    for (const Case& c : {Case{50, 1, 0}, Case{80, 0, 1}}) {
        SCOPED_TRACE(c.coins);
        backend.Clear();
        scene.coinShop = 0;
        EnterWithOffer(c.coins);
        impulse->DoCloseButtonSelected();
        ASSERT_TRUE(StepUntil([&] { return insufficient->IsVisible(); }));
        state->DoImpulsePackSelected("no-such-pack");  // nothing happens
        state->DoImpulsePackSelected("pack-embers");
        ASSERT_TRUE(StepUntil([&] { return !insufficient->IsVisible(); }));
        // Not asserted, because the two checks that follow report a wrong count. With 50 coins it
        // expects zero posts, so it ends as soon as the spinner is gone.
        StepUntil([&] { return SpendablePosts() == c.posts && !spinner->IsVisible(); });
        EXPECT_EQ(scene.coinShop, c.coinShop);
        EXPECT_EQ(SpendablePosts(), c.posts);
        if (c.posts) {
            Json body = Body(Posts("/spendable-transactions")[0]);
            EXPECT_EQ(body["coins_spent"], 80);
            EXPECT_EQ(body["spendables_received"], Json({{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 5}}));
        }
        state->ExitState(true);
        e.StepSeconds(1.0);
    }
}

TEST_F(ImpulsePurchaseTest, FailedPackPurchaseShowsThePacksAgainAndRetriesTheSameRecord) {
    EnterWithOffer(80);
    impulse->DoCloseButtonSelected();
    ASSERT_TRUE(StepUntil([&] { return insufficient->IsVisible(); }));
    backend.SetFault("POST", "/spendable-transactions", tools::Fault::Status(500));
    // The coins match the price exactly, so the purchase is attempted and the failure comes from
    // the backend, not from the coin check.
    state->DoImpulsePackSelected("pack-embers");
    ASSERT_TRUE(StepUntil([&] { return prompts->box->IsVisible(); }));
    e.StepSeconds(1.0);
    EXPECT_FALSE(spinner->IsVisible());
    // The player is back at the packs behind the message box, and can choose again as well as
    // retry.
    EXPECT_TRUE(insufficient->IsVisible());
    EXPECT_NE(TextOf(prompts->box).find("retry"), std::string::npos);
    // Taken as a baseline instead of a fixed number, so that the retry can be recognised as
    // exactly one further post.
    const size_t failed = SpendablePosts();
    ASSERT_GE(failed, 1u);

    backend.ClearFaults();
    prompts->box->OnContinue();
    ASSERT_TRUE(StepUntil([&] { return SpendablePosts() == failed + 1 && !insufficient->IsVisible(); }));
    // Equal bodies show that the retry sends the record that failed and not a newly built one. The
    // panel closes only after this success.
    EXPECT_EQ(Body(Posts("/spendable-transactions").back()), Body(Posts("/spendable-transactions").front()));
    state->ExitState(true);
    e.StepSeconds(1.0);
}

TEST(PendingImpulsePurchases, RecordsPersistPerUserUntilRemoved) {
    engine::Engine e(engine::test::QuietOptions());
    backend::SpendableImpulsePurchaseTransaction record;
    record.game_id = "g1";
    record.impulse_purchase_id = "i1";
    record.spendables_received = backend::IdCounts{{"x", 2}};
    PendingImpulsePurchases().Add("alice", record);
    // Records are looked up by impulse id, so one without it could never be found or removed. The
    // single result further down confirms that it was not stored.
    PendingImpulsePurchases().Add("alice", backend::SpendableImpulsePurchaseTransaction{});  // no id: refused
    // The id exists, but under another user, so the mark fails and alice's record stays unpaid.
    EXPECT_FALSE(PendingImpulsePurchases().MarkPaid("bob", "i1"));
    // With true as the last argument only paid records are returned, so the same query is empty
    // here and gives one record after the mark.
    EXPECT_TRUE(PendingImpulsePurchases().ForGame("alice", "g1", true).empty());
    EXPECT_TRUE(PendingImpulsePurchases().MarkPaid("alice", "i1"));
    auto paid = PendingImpulsePurchases().ForGame("alice", "g1", true);
    ASSERT_EQ(paid.size(), 1u);
    // The record above never sets this type, yet it has to read back as an impulse purchase for
    // the backend to receive it as one.
    EXPECT_EQ(paid[0].transaction.collection_type, backend::SpendableTransactionCollectionType::impulse_purchase);
    EXPECT_EQ(paid[0].transaction.spendables_received, (backend::IdCounts{{"x", 2}}));
    EXPECT_TRUE(PendingImpulsePurchases().ForGame("bob", "g1", true).empty());
    PendingImpulsePurchases().Remove("alice", "i1");
    EXPECT_FALSE(PendingImpulsePurchases().Find("alice", "i1").has_value());
}

}  // namespace
}  // namespace session::collectibletest
