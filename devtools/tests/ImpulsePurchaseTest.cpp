/*
 * Runs a small purchase flow between an offer panel, a reward panel and a sheet for missing
 * spendables. The scene builder fills the component with templates, two offers and test sprites;
 * at start the component makes the panels, wires the callbacks, copies the same spendables into
 * both offers and shows the magic pouch. Showing an offer records its kind in _isExchange, which
 * the denial path reads to pick the offer for the sheet. Confirming does not need that flag, since
 * the two offers carry separate handlers.
 */
#include "devtools/tests/ImpulsePurchaseTest.h"

#include <algorithm>
#include <string>

#include "devtools/tests/MetaPanelTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace devtools {

namespace {

using ImpulseOffer = meta::ImpulsePurchaseUI::ImpulsePurchaseUIPanelParameters;

// The offer's pairs with a count above 0, in order, each sprite once.
ImpulsePurchaseTest::SpendablePairs ImpulseCountedOnce(const ImpulseOffer& offer) {
    ImpulsePurchaseTest::SpendablePairs out;
    for (const auto& [sprite, count] : offer.Spendables) {
        // Skipped before the duplicate check, so an entry of count 0 does not claim the sprite:
        // the counts 0 and then 3 for one sprite give a single pair of 3, without a warning.
        if (count <= 0) continue;
        // Compares the shared pointers, so two sprite objects of the same colour count as
        // different. The scan is linear, which suits a handful of entries.
        const bool taken = std::any_of(out.begin(), out.end(), [&](const auto& p) { return p.first == sprite; });
        if (taken) {
            engine::Debug::LogWarning("ImpulsePurchaseTest - a sprite is listed twice in \"" + offer.CollectibleName +
                                      "\"; the first entry is kept, the one of count " + std::to_string(count) +
                                      " skipped");
            continue;
        }
        out.emplace_back(sprite, count);
    }
    return out;
}

ImpulseOffer ImpulseTestOffer(const std::string& name, const std::string& message, float seconds, const std::string& price,
                const std::string& button) {
    // Spendables and the purchase handler stay unset here; WhenStarted fills them in before an
    // offer is shown.
    ImpulseOffer offer;
    offer.CollectibleName = name;
    offer.Message = message;
    offer.SecondsToPurchase = seconds;
    offer.Price = price;
    offer.PurchaseButtonTitle = button;
    return offer;
}

void BuildImpulsePurchaseTest(engine::Scene) {
    MetaPanelTestScene scene = MetaPanelTestScene::Begin(ImpulsePurchaseTest::SceneName);
    auto* test = scene.testObject->AddComponent<ImpulsePurchaseTest>();
    test->ImpulsePurchaseUITemplate = meta::ImpulsePurchaseUI::Create(scene.templates);
    test->ImpulsePurchaseRewardUITemplate = meta::ImpulsePurchaseRewardUI::Create(scene.templates);
    test->InsufficientSpendablesPanelUITemplate = meta::InsufficientSpendablesPanelUI::Create(scene.templates);
    test->ExchangeOffer = ImpulseTestOffer("Test Collectible", "trade your coins for the missing spendables", 10, "250",
                                    "exchange");
    test->MagicPouchOffer = ImpulseTestOffer("Test Collectible", "open the magic pouch for the missing spendables", 15,
                                      "$0.99", "buy");
    // Sprite, number required, number possessed. The third entry asks for 0: it is passed on to
    // the offer panel but left out of the reward and the sheet, which then list two sprites, with
    // 2 and 1 in the reward.
    test->TestSpendables = {{MetaPanelTestScene::SolidSprite({0.9f, 0.3f, 0.2f, 1}), 2, 0},
                            {MetaPanelTestScene::SolidSprite({0.2f, 0.6f, 0.9f, 1}), 1, 0},
                            {MetaPanelTestScene::SolidSprite({0.3f, 0.8f, 0.3f, 1}), 0, 0}};
    scene.AddButton("Magic Pouch", engine::Bind(test, &ImpulsePurchaseTest::ShowPanelMagicPouch));
    scene.AddButton("Coin Exchange", engine::Bind(test, &ImpulsePurchaseTest::ShowPanelCoinExchange));
    scene.Finish();
}

}  // namespace

void ImpulsePurchaseTest::Register() {
    MetaPanelTestScene::Register(SceneName, BuildImpulsePurchaseTest);
}

void ImpulsePurchaseTest::WhenStarted() {
    engine::Transform* parent = GetTransform();
    _impulsePurchaseUI = MetaPanelTestScene::Make(ImpulsePurchaseUITemplate, parent, "ImpulsePurchaseTest's offer");
    _impulsePurchaseRewardUI =
        MetaPanelTestScene::Make(ImpulsePurchaseRewardUITemplate, parent, "ImpulsePurchaseTest's reward panel");
    _insufficientSpendablesPanelUI = MetaPanelTestScene::Make(InsufficientSpendablesPanelUITemplate, parent,
                                                              "ImpulsePurchaseTest's insufficient-spendables panel");
    // The offers have to be complete before the show call at the end, because they are handed to
    // the panel as they stand at that moment.
    ExchangeOffer.OnPurchaseButtonSelected = engine::Bind(this, &ImpulsePurchaseTest::OnPurchaseConfirmExchange);
    MagicPouchOffer.OnPurchaseButtonSelected = engine::Bind(this, &ImpulsePurchaseTest::OnPurchaseConfirmMagicPouch);
    if (meta::ImpulsePurchaseUI* offer = _impulsePurchaseUI.Get()) {
        offer->OnPurchaseDeniedExplicit = engine::Bind(this, &ImpulsePurchaseTest::OnPurchaseDeniedExplicit);
        offer->OnPurchaseDeniedCountdownExpired =
            engine::Bind(this, &ImpulsePurchaseTest::OnPurchaseDeniedCountdownExpired);
    }
    const SpendablePairs spendables = GetSpendablesForTestData(TestSpendables);
    ExchangeOffer.Spendables = spendables;
    MagicPouchOffer.Spendables = spendables;
    if (meta::ImpulsePurchaseUI* offer = _impulsePurchaseUI.Get()) offer->Setup();
    if (meta::ImpulsePurchaseRewardUI* reward = _impulsePurchaseRewardUI.Get()) {
        reward->Setup();
        // Hidden until a purchase is confirmed; the sheet below likewise waits for a denial.
        reward->Hide();
    }
    if (meta::InsufficientSpendablesPanelUI* sheet = _insufficientSpendablesPanelUI.Get()) {
        sheet->Setup();
        sheet->Hide();
    }
    ShowPanelMagicPouch();
}

void ImpulsePurchaseTest::ShowPanelMagicPouch() {
    meta::ImpulsePurchaseUI* offer = _impulsePurchaseUI.Get();
    if (!offer) return;
    // Set after the null check, so the flag changes only when there is a panel to put the offer
    // on. OnPurchaseDenied relies on it matching the offer shown last.
    _isExchange = false;
    offer->AddDataMagicPouch(MagicPouchOffer);
    offer->Show();
}

void ImpulsePurchaseTest::ShowPanelCoinExchange() {
    meta::ImpulsePurchaseUI* offer = _impulsePurchaseUI.Get();
    if (!offer) return;
    _isExchange = true;
    offer->AddDataExchange(ExchangeOffer);
    offer->Show();
}

void ImpulsePurchaseTest::OnPurchaseDeniedExplicit(bool, float) { OnPurchaseDenied(); }

void ImpulsePurchaseTest::OnPurchaseDeniedCountdownExpired(bool) { OnPurchaseDenied(); }

void ImpulsePurchaseTest::OnPurchaseDenied() {
    meta::InsufficientSpendablesPanelUI* sheet = _insufficientSpendablesPanelUI.Get();
    if (!sheet) return;
    // The denial callbacks' own arguments are not used; the flag from the last show call picks the
    // offer, so a coin exchange that ran out gives the sheet for ExchangeOffer.
    sheet->Init(GetInsufficientSpendablesParameters(_isExchange ? ExchangeOffer : MagicPouchOffer));
    sheet->Show();
}

void ImpulsePurchaseTest::OnPurchaseConfirmExchange(bool) {
    meta::ImpulsePurchaseRewardUI* reward = _impulsePurchaseRewardUI.Get();
    if (!reward) return;
    reward->AddData(GetRewardParametersForImpulsePurchase(ExchangeOffer));
    reward->Show();
}

void ImpulsePurchaseTest::OnPurchaseConfirmMagicPouch(bool) {
    meta::ImpulsePurchaseRewardUI* reward = _impulsePurchaseRewardUI.Get();
    if (!reward) return;
    reward->AddData(GetRewardParametersForImpulsePurchase(MagicPouchOffer));
    reward->Show();
}

ImpulsePurchaseTest::SpendablePairs ImpulsePurchaseTest::GetSpendablesForTestData(
    const std::vector<TestSpendablesBundleData>& data) {
    SpendablePairs out;
    out.reserve(data.size());
    // Entries are taken as they are, in order, including counts of 0 and repeated sprites;
    // ImpulseCountedOnce filters later, when the sheet or the reward is built.
    for (const TestSpendablesBundleData& entry : data) out.emplace_back(entry.Sprite, entry.NumberRequired);
    return out;
}

meta::InsufficientSpendablesPanelUI::Parameters ImpulsePurchaseTest::GetInsufficientSpendablesParameters(
    const ImpulseOffer& offer) {
    std::vector<std::pair<std::shared_ptr<engine::Sprite>, bool>> held;
    // The count only decides whether a sprite is listed; the sheet gets a flag in its place, true
    // for every entry, and no value for the last parameter.
    for (const auto& [sprite, count] : ImpulseCountedOnce(offer)) held.emplace_back(sprite, true);
    return {offer.CollectibleName, std::move(held), std::nullopt};
}

meta::ImpulsePurchaseRewardUI::ImpulsePurchaseRewardUIPanelParamaters
ImpulsePurchaseTest::GetRewardParametersForImpulsePurchase(const ImpulseOffer& offer) {
    meta::ImpulsePurchaseRewardUI::ImpulsePurchaseRewardUIPanelParamaters reward;
    reward.Message = "reward message";
    reward.SpendablesEarned = ImpulseCountedOnce(offer);
    return reward;
}

}  // namespace devtools
