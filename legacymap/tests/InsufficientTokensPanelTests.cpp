/*
 * These tests drive the panel offered when tokens run short, and check two small helpers beside
 * it: turning an image address into a storage path, and the UI manager's list of open panels. The
 * fixture builds the panel on the shared canvas and runs one frame; each test then fills it with
 * Set, moves it with Show and Hide, and steps the clock so that slides can finish. Purchases and
 * the return to the map leave the panel through static hooks, which the tests fill with lambdas
 * that record the calls.
 */
#include <gtest/gtest.h>

#include "engine/input/InputInjector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "legacymap/InsufficientTokensPackItem.h"
#include "legacymap/InsufficientTokensPanel.h"
#include "legacymap/LegacyImagePath.h"
#include "legacymap/SpriteCount.h"
#include "legacymap/UIManager.h"
#include "legacymap/tests/LegacyHudSupport.h"

namespace legacymap::test {
namespace {

// The LegacyHud constructor runs first, so the canvas already exists when the panel is created on
// it.
struct TokensPanel : LegacyHud {
    InsufficientTokensPanel* panel = nullptr;
    TokensPanel() {
        panel = InsufficientTokensPanel::Create(canvas);
        e.Step();
    }
    // The cost of 30 is what the cost label check looks for later.
    static backend::PayloadMarketItem Pack(const std::string& id) {
        backend::PayloadMarketItem item;
        item.Id = id;
        item.Title = "Pack " + id;
        item.Cost = 30;
        return item;
    }
};

TEST_F(TokensPanel, ShowAndHideAreIgnoredWhileSlidingOrAlreadyThere) {
    EXPECT_FALSE(panel->IsActive());
    // The panel is already hidden, so this must not start a slide.
    panel->Hide(false);
    EXPECT_FALSE(panel->IsSliding());
    panel->Show(false, true, false);
    EXPECT_TRUE(panel->IsSliding());
    // This Hide arrives in mid-slide and is dropped, so the panel still comes to rest at y 0 half
    // a second later.
    panel->Hide(false);
    EXPECT_TRUE(panel->IsActive());
    e.StepSeconds(0.5);
    EXPECT_FALSE(panel->IsSliding());
    EXPECT_EQ(panel->GetSceneObject()->GetComponent<engine::RectTransform>()->AnchoredPosition().y, 0);
    panel->Show(false, true, false);
    EXPECT_FALSE(panel->IsSliding());
    // With true the hide needs no frames: the panel is inactive and back at y -900 on the very
    // next line.
    panel->Hide(true);
    EXPECT_FALSE(panel->IsActive());
    EXPECT_EQ(panel->GetSceneObject()->GetComponent<engine::RectTransform>()->AnchoredPosition().y, -900);
}

TEST_F(TokensPanel, SetShowsTheItemTheRequiredTokensAndThePacks) {
    // Set swaps the last word of this text for its fourth argument and a full stop, so "bird"
    // becomes "owl.". The later text "nospace" has no blank to cut at and is replaced whole,
    // giving "bat.".
    panel->text_insufficientTokens->SetText("you need more tokens to collect this bird");
    SpriteCountBundle bundle;
    // The second argument is the count each entry writes, "3" and "1". The third decides whether
    // the entry's first child is on: off for 0, on for 2.
    bundle.Add(std::make_shared<engine::Sprite>(), 3, 0);
    bundle.Add(std::make_shared<engine::Sprite>(), 1, 2);
    panel->Set("Great Owl", bundle, std::vector<backend::PayloadMarketItem>{Pack("p1"), Pack("p2")}, "owl");
    EXPECT_EQ(panel->text_itemName->GetText(), "great owl");
    EXPECT_EQ(panel->text_insufficientTokens->GetText(), "you need more tokens to collect this owl.");
    ASSERT_EQ(panel->TopSpendables().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        engine::SceneObject* entry = panel->TopSpendables()[i].Get();
        EXPECT_EQ(entry->GetComponentInChildren<engine::Text>(true)->GetText(), i == 0 ? "3" : "1");
        EXPECT_EQ(entry->GetTransform()->GetChild(0)->GetSceneObject()->ActiveSelf(), i == 1) << i;
    }
    ASSERT_EQ(panel->Packs().size(), 2u);
    // The cost, a blank and the translated coins word (no table is loaded here).
    EXPECT_EQ(panel->Packs()[0]->GetComponent<InsufficientTokensPackItem>()->_textCost->GetText().rfind("30 ", 0), 0u);

    // Without packs the rows go but the earlier list still answers look-ups.
    panel->text_insufficientTokens->SetText("nospace");
    panel->Set("Owl", SpriteCountBundle(), std::nullopt, "bat");
    EXPECT_EQ(panel->text_insufficientTokens->GetText(), "bat.");
    EXPECT_TRUE(panel->TopSpendables().empty());
    EXPECT_TRUE(panel->Packs().empty());
    EXPECT_EQ(panel->PackItems().size(), 2u);
}

TEST_F(TokensPanel, PurchasesGoThroughTheSharedHook) {
    panel->Set("Owl", SpriteCountBundle(), std::vector<backend::PayloadMarketItem>{Pack("p1")}, "");
    panel->Show(true, true, false);
    std::vector<std::string> bought;
    bool succeed = false;
    // The hook answers at once through done, and succeed is captured by reference, so one hook can
    // play a refused purchase first and an accepted one later.
    InsufficientTokensPanel::OnPurchase() = [&](const backend::PayloadMarketItem& item,
                                                InsufficientTokensPanel::PurchaseDone done) {
        bought.push_back(item.Id);
        done(succeed);
    };
    e.Log().ClearRecent();
    // An unknown id is logged and never reaches the hook, which is why bought holds just p1 after
    // the next click.
    panel->OnPurchaseClicked("nope");
    EXPECT_EQ(Errors(), std::vector<std::string>{"Pack id not found: nope"});

    panel->Packs()[0]->GetComponent<InsufficientTokensPackItem>()->_buttonPurchase->onClick();
    EXPECT_EQ(bought, std::vector<std::string>{"p1"});
    EXPECT_EQ(UIMessages(), std::vector<std::string>{"2"});
    // The purchase was answered with false, so the panel stays open for another try; the same id
    // answered with true closes it.
    EXPECT_TRUE(panel->IsActive());
    succeed = true;
    panel->OnPurchaseClicked("p1");
    EXPECT_FALSE(panel->IsActive());
}

TEST_F(TokensPanel, ReturnToMapAndReport) {
    int returned = 0;
    InsufficientTokensPanel::OnInsufficientPanelReturnToMap() += [&] { ++returned; };
    panel->Show(true, true, false);
    panel->OnReturnToMap();
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(panel->IsActive());
    e.StepSeconds(0.5);

    panel->Show(true, true, false);
    // Offline, the report shows a custom text message and leaves the panel open. Online, the panel
    // gives way to the report and comes back once OnReportUnsafeLocationHidden is called.
    SetOffline(true);
    panel->OnReportUnsafeLocationClicked();
    EXPECT_TRUE(panel->IsActive());
    EXPECT_EQ(core::MessageManager::Instance()->ActiveMessage(), core::MessageTypes::CUSTOM_TEXT);
    SetOffline(false);
    panel->OnReportUnsafeLocationClicked();
    EXPECT_FALSE(panel->IsActive());
    panel->OnReportUnsafeLocationHidden();
    EXPECT_TRUE(panel->IsActive());
}

TEST_F(TokensPanel, ATapOutsideClosesOnlyWhenAllowed) {
    // The same press is made with the outside tap forbidden and then allowed. The frame between
    // button down and button up lets the press be seen, and the final Hide(true) gives the next
    // round a hidden panel.
    for (bool tapOutside : {false, true}) {
        panel->Show(true, true, tapOutside);
        e.StepSeconds(0.5);
        engine::InputInjector::MouseMove({5, 5});
        engine::InputInjector::MouseDown(0);
        e.Step();
        engine::InputInjector::MouseUp(0);
        e.StepSeconds(0.5);
        EXPECT_EQ(panel->IsActive(), !tapOutside) << tapOutside;
        panel->Hide(true);
    }
}

TEST(LegacyImagePathTest, PackPicturePaths) {
    engine::Engine e{engine::test::QuietOptions()};
    struct Row {
        const char* url;
        std::optional<std::string> path;
    };
    // The first row loses its host and query, and its %20 becomes a blank. Addresses without a
    // scheme or without a path give no result, nor do those that decode to ".." (%2e%2e) or to a
    // backslash (%5C).
    const std::vector<Row> rows = {
        {"https://cdn.example/images/packs/a%20b.png?x=1", "images/packs/a b.png"},
        {"http://host/p.png", "p.png"},
        {"images/packs/a.png", std::nullopt},
        {"https://host/images/%2e%2e/secret", std::nullopt},
        {"https://host/a%5Cb.png", std::nullopt},
        {"https://host", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(LegacyImagePath::FromImageUrl(row.url), row.path) << row.url;
}

TEST(UIManagerTest, KeepsAListOfActivePanels) {
    engine::Engine e{engine::test::QuietOptions()};
    auto* manager = engine::SceneObject::Create("UIManager")->AddComponent<UIManager>();
    e.Step();
    manager->HidePanel(UIManager::Panels::TestPanel);
    EXPECT_TRUE(manager->activePanels.empty());
    // The list keeps duplicates: two shows and one hide leave one entry, while HideAllPanels
    // empties it. Hiding a panel that isn't listed does nothing.
    manager->ShowPanel(UIManager::Panels::TestPanel);
    manager->ShowPanel(UIManager::Panels::TestPanel);
    manager->HidePanel(UIManager::Panels::TestPanel);
    EXPECT_EQ(manager->activePanels.size(), 1u);
    manager->HideAllPanels();
    EXPECT_TRUE(manager->activePanels.empty());
}

}  // namespace
}  // namespace legacymap::test
