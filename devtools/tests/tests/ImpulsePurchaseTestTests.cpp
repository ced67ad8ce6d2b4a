/*
 * Checks a scene component that shows a timed purchase offer and then one of two follow-up panels.
 * Closing the offer or letting it expire leads to the insufficient-spendables sheet, while buying
 * leads to the reward panel. Both are filled from the offer that just ended. The tests set the
 * component's fields first and then step the engine, because the first step creates the panels and
 * hands the test spendables to the offers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devtools/tests/ImpulsePurchaseTest.h"
#include "devtools/tests/MetaPanelTestScene.h"
#include "devtools/tests/tests/MetaPanelTestSupport.h"
#include "engine/render/Sprite.h"

namespace devtools::test {
namespace {

// Members are built in the order declared, so the engine exists before the scene and the sprites,
// and it is destroyed after them.
struct ImpulseScene : ::testing::Test {
    engine::Engine e{engine::test::QuietOptions()};
    ImpulsePurchaseTest* test = LoadTestScene<ImpulsePurchaseTest>(e);
    std::shared_ptr<engine::Sprite> red = MetaPanelTestScene::SolidSprite({1, 0, 0, 1});
    std::shared_ptr<engine::Sprite> blue = MetaPanelTestScene::SolidSprite({0, 0, 1, 1});
    std::shared_ptr<engine::Sprite> green = MetaPanelTestScene::SolidSprite({0, 1, 0, 1});

    ImpulseScene() {
        test->ExchangeOffer.CollectibleName = "exchange offer";
        test->MagicPouchOffer.CollectibleName = "magic pouch offer";
        test->ExchangeOffer.SecondsToPurchase = 10;
        // The second number is the required count, which the offer and the reward repeat. The 7
        // appears in none of the results compared here.
        test->MagicPouchOffer.SecondsToPurchase = 5;
        // The middle entry is required 0 times.
        test->TestSpendables = {{red, 2, 7}, {blue, 0, 7}, {green, 1, 7}};
    }
    // These accessors dereference panels that exist only after the first step, so call them no
    // earlier.
    meta::ImpulsePurchaseUI& Offer() { return *test->_impulsePurchaseUI; }
    meta::ImpulsePurchaseRewardUI& Reward() { return *test->_impulsePurchaseRewardUI; }
    meta::InsufficientSpendablesPanelUI& Sheet() { return *test->_insufficientSpendablesPanelUI; }
};

TEST_F(ImpulseScene, StartsOnTheMagicPouchWithItsCountdownRunningAndTheOtherPanelsHidden) {
    e.Step();
    ASSERT_TRUE(test->_impulsePurchaseUI && test->_impulsePurchaseRewardUI && test->_insufficientSpendablesPanelUI);
    EXPECT_TRUE(Offer().IsVisible());
    EXPECT_FALSE(Offer().IsCoinExchange());
    EXPECT_FALSE(test->_isExchange);
    EXPECT_TRUE(Offer()._magicPouchPanel->ActiveSelf());
    EXPECT_FALSE(Offer()._coinExchangePanel->ActiveSelf());
    EXPECT_FALSE(Reward().IsVisible());
    EXPECT_FALSE(Sheet().IsVisible());
    // The magic pouch starts with 5 seconds, so about 4 are left after one. The bounds allow half
    // a second either way for the frames already run.
    e.StepSeconds(1);
    const float left = Offer().SecondsLeft();
    EXPECT_GT(left, 3.5f);
    EXPECT_LT(left, 4.5f);
    e.StepSeconds(1);
    EXPECT_LT(Offer().SecondsLeft(), left);
}

// With required counts of 2, 0 and 1, the offer keeps all three entries, while the sheet and the
// reward drop the middle one and keep the order of the others.
TEST_F(ImpulseScene, AnEntryRequiredZeroTimesShowsInTheOfferButNotInTheSheetOrTheReward) {
    e.Step();
    const auto& offered = Offer().GetParameters().Spendables;
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[1].first, blue);
    EXPECT_EQ(offered[1].second, 0);
    EXPECT_EQ(Offer().RequiredIconCount(), 3u);

    // The conversions are called on the class with only an offer, so the entries they return show
    // that the first step filled both offers from TestSpendables.
    const auto sheet = ImpulsePurchaseTest::GetInsufficientSpendablesParameters(test->MagicPouchOffer);
    EXPECT_EQ(sheet.ItemName, "magic pouch offer");
    ASSERT_EQ(sheet.Spendables.size(), 2u);
    EXPECT_EQ(sheet.Spendables[0], std::make_pair(red, true));
    EXPECT_EQ(sheet.Spendables[1], std::make_pair(green, true));
    EXPECT_FALSE(sheet.Packs.has_value());

    const auto reward = ImpulsePurchaseTest::GetRewardParametersForImpulsePurchase(test->ExchangeOffer);
    EXPECT_EQ(reward.Message, "reward message");
    EXPECT_EQ(reward.SpendablesEarned, (ImpulsePurchaseTest::SpendablePairs{{red, 2}, {green, 1}}));
}

// Covers both offer kinds with each of the three endings. Every case gets a fresh engine, so no
// panel or countdown is left from the case before.
TEST(ImpulsePurchaseTest, EachWayAnOfferEndsOpensTheMatchingPanelBuiltFromThatOffer) {
    enum class End { Close, Expire, Buy };
    struct Case {
        bool exchange;
        End end;
        bool sheet;
        std::string sheetName;
    };
    // Only buying skips the sheet. The name is left blank there because it is compared only when a
    // sheet is expected.
    const std::vector<Case> cases = {
        {true, End::Close, true, "exchange offer"},
        {false, End::Close, true, "magic pouch offer"},
        {true, End::Expire, true, "exchange offer"},
        {false, End::Expire, true, "magic pouch offer"},
        {true, End::Buy, false, ""},
        {false, End::Buy, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.exchange) + " " + std::to_string(static_cast<int>(c.end)));
        engine::Engine fresh{engine::test::QuietOptions()};
        ImpulsePurchaseTest* t = LoadTestScene<ImpulsePurchaseTest>(fresh);
        const auto red = MetaPanelTestScene::SolidSprite({1, 0, 0, 1});
        const auto green = MetaPanelTestScene::SolidSprite({0, 1, 0, 1});
        t->ExchangeOffer.CollectibleName = "exchange offer";
        t->MagicPouchOffer.CollectibleName = "magic pouch offer";
        t->TestSpendables = {{red, 2, 0}, {green, 1, 0}};
        fresh.Step();
        // The scene starts on the magic pouch, so only the exchange cases need a switch.
        if (c.exchange) t->ShowPanelCoinExchange();
        meta::ImpulsePurchaseUI& offer = *t->_impulsePurchaseUI;
        ASSERT_EQ(offer.IsCoinExchange(), c.exchange);
        switch (c.end) {
            case End::Close: offer._buttonClose->onClick(); break;
            // One second past the countdown. The length is read from the offer because this test
            // does not set it.
            case End::Expire: fresh.StepSeconds(offer.GetParameters().SecondsToPurchase + 1); break;
            case End::Buy: offer._buttonPurchase->onClick(); break;
        }
        // Gives the offer time to disappear and the next panel time to open before either is
        // checked.
        fresh.StepSeconds(0.5);
        EXPECT_FALSE(offer.IsVisible());
        meta::InsufficientSpendablesPanelUI& sheet = *t->_insufficientSpendablesPanelUI;
        meta::ImpulsePurchaseRewardUI& reward = *t->_impulsePurchaseRewardUI;
        EXPECT_EQ(sheet.IsVisible(), c.sheet);
        // Exactly one of the two follow-up panels may be showing.
        EXPECT_EQ(reward.IsVisible(), !c.sheet);
        if (c.sheet) {
            EXPECT_EQ(sheet.text_itemName->GetText(), c.sheetName);
            EXPECT_EQ(sheet.Icons().size(), 2u);
        } else {
            EXPECT_EQ(reward.Shown().Message, "reward message");
            EXPECT_EQ(reward.Shown().SpendablesEarned, (ImpulsePurchaseTest::SpendablePairs{{red, 2}, {green, 1}}));
        }
    }
}

TEST_F(ImpulseScene, OfTwoEqualSpritesTheFirstIsKeptAndTheSecondLogged) {
    // Red is listed with 2 and again with 5. The results keep red at 2, so the counts are neither
    // added nor replaced.
    test->TestSpendables = {{red, 2, 0}, {green, 1, 0}, {red, 5, 0}};
    e.Step();
    EXPECT_EQ(Offer().GetParameters().Spendables.size(), 3u) << "the offer itself lists every entry";
    const auto reward = ImpulsePurchaseTest::GetRewardParametersForImpulsePurchase(test->MagicPouchOffer);
    EXPECT_EQ(reward.SpendablesEarned, (ImpulsePurchaseTest::SpendablePairs{{red, 2}, {green, 1}}));
    const auto sheet = ImpulsePurchaseTest::GetInsufficientSpendablesParameters(test->MagicPouchOffer);
    EXPECT_EQ(sheet.Spendables.size(), 2u);
    // One warning from each of the two conversions. Building the offer adds none, since it keeps
    // the repeated entry.
    EXPECT_EQ(CountLogged(e, engine::LogType::Warning, "listed twice"), 2);
}

TEST(ImpulsePurchaseTest, WithoutTemplatesItLogsAndShowsNothing) {
    engine::Engine e{engine::test::QuietOptions()};
    ImpulsePurchaseTest* test = LoadTestScene<ImpulsePurchaseTest>(e);
    // Two templates are cleared and the sheet's is kept, so a denied purchase can still open the
    // sheet below.
    test->ImpulsePurchaseUITemplate = nullptr;
    test->ImpulsePurchaseRewardUITemplate = nullptr;
    e.Step();
    EXPECT_FALSE(test->_impulsePurchaseUI);
    // The calls run without an offer or reward panel and must get through without one.
    test->ShowPanelCoinExchange();
    test->OnPurchaseConfirmExchange(true);
    test->OnPurchaseDenied();
    EXPECT_FALSE(test->_isExchange) << "no offer panel, no switch";
    EXPECT_TRUE(test->_insufficientSpendablesPanelUI->IsVisible());
    // Counted over the start and all three calls, and equal to the number of templates cleared.
    EXPECT_EQ(CountLogged(e, engine::LogType::Error, "has no template set"), 2);
}

}  // namespace
}  // namespace devtools::test
