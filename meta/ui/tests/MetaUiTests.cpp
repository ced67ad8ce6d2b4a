#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/RectTransform.h"
#include "meta/ui/ImpulsePurchaseUI.h"
#include "meta/ui/MarketplaceUI.h"

namespace {

engine::EngineOptions Options() {
    engine::EngineOptions o = engine::test::QuietOptions();
    o.frameSeconds = 0.05;
    return o;
}

engine::Transform* Canvas() {
    return engine::SceneObject::CreateWith<engine::RectTransform>("Canvas")->GetTransform();
}

TEST(ImpulsePurchaseUI, EachWayOutRaisesItsCallbacksInOrderThenHides) {
    enum class Way { Purchase, Close, Countdown };
    struct Case {
        Way way;
        bool exchange;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {Way::Purchase, true, {"selected 1"}},
        {Way::Purchase, false, {"selected 0"}},
        {Way::Close, true, {"failed", "denied 1 left"}},
        {Way::Countdown, false, {"failed", "expired 0"}},
    };
    for (const Case& c : cases) {
        engine::Engine e(Options());
        auto* panel = meta::ImpulsePurchaseUI::Create(Canvas());
        panel->Setup();
        std::vector<std::string> events;
        meta::ImpulsePurchaseUI::ImpulsePurchaseUIPanelParameters p;
        p.SecondsToPurchase = 2;
        p.OnPurchaseButtonSelected = [&](bool exchange) { events.push_back("selected " + std::to_string(exchange)); };
        panel->OnPurchaseFailed = [&] { events.push_back("failed"); };
        panel->OnPurchaseDeniedExplicit = [&](bool exchange, float remaining) {
            events.push_back("denied " + std::to_string(exchange) + (remaining > 0 ? " left" : " none"));
        };
        panel->OnPurchaseDeniedCountdownExpired = [&](bool exchange) {
            events.push_back("expired " + std::to_string(exchange));
        };
        if (c.exchange)
            panel->AddDataExchange(p);
        else
            panel->AddDataMagicPouch(p);
        panel->Show();
        e.StepSeconds(0.5);
        if (c.way == Way::Purchase) panel->DoPurchaseButton();
        if (c.way == Way::Close) panel->DoCloseButton();
        e.StepSeconds(2);
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(panel->IsVisible());
    }
}

}

TEST(MarketplaceUI, PagesReportTheirChoicesAndHidingClearsTheCards) {
    engine::Engine e(Options());
    auto* panel = meta::MarketplaceUI::Create(Canvas());
    panel->Setup();
    std::vector<std::string> events;
    panel->OnSpecialItemClicked = [&](const std::string& id) { events.push_back("special " + id); };
    panel->OnCancelSpecial = [&] { events.push_back("cancel special"); };
    panel->OnPurchaseSingleItemsItemConfirmed = [&](const meta::MarketplaceUI::Cart& cart) {
        for (const auto& [id, n] : cart) events.push_back("buy " + id + " x" + std::to_string(n));
    };
    panel->Show();
    EXPECT_TRUE(panel->IsSpinnerVisible());
    panel->AddDataSpecialItem({"s1", "Offer", "10", "", "", "", "", {}});
    panel->AddDataSingleItem({"Rock", 2, nullptr, {{"rock", 1}}, "r"});
    panel->AddDataSingleItem({"Ball", 3, nullptr, {{"ball", 1}}, "b"});
    panel->HideSpinner();
    panel->SpecialItems()[0]->GetButton()->onClick();
    panel->DoCancel();
    panel->DoShowSingles();
    panel->SingleItems()[1]->Add();
    panel->SingleItems()[1]->Add();
    panel->DoConfirm();
    EXPECT_EQ(events, (std::vector<std::string>{"special s1", "cancel special", "buy ball x2"}));
    panel->Hide();
    EXPECT_TRUE(panel->SpecialItems().empty());
    EXPECT_EQ(panel->SingleItems().size(), 2u);  // singles go only through CleanupDataSingleMarket
}

}  // namespace
