/*
 * Extends the collectible test scene with what the homepage and spendable states need. The
 * constructor builds the panels under one canvas, hands them to a scene UI that takes the place of
 * the base scene's, and swaps in game data that finds the selected spendable by id. A test then
 * makes its state with MakeState, which ties it to the base fixture's state machine, and drives it
 * through handlers that the state subclasses make public, so no real tap is needed.
 */
#pragma once
// The homepage and the spendable location on the collectible fixture's scene: a scene UI with the
// journal page, the market, the inventory, the go-to-homepage button and the collected panel's
// template, and game data that knows the selected spendable.
#include "location/ui/GoToHomepageUI.h"
#include "location/ui/SpendableCollectedUI.h"
#include "meta/ui/HomepageUI.h"
#include "meta/ui/InventoryPanelUI.h"
#include "meta/ui/MarketplaceUI.h"
#include "session/states/homepage/GameHomepageState.h"
#include "session/states/spendable/GameSpendableLocationState.h"
#include "session/states/spendable/SpendableObject.h"
#include "session/tests/collectible/CollectibleStateFixture.h"

namespace session::homepagetest {

using namespace session::collectibletest;

class HomeSceneUI : public TestSceneUI {
public:
    // Set directly by the fixture; GetMarketplaceUI returns null until then.
    engine::Ref<meta::MarketplaceUI> market;
    meta::MarketplaceUI* GetMarketplaceUI() const override { return market.Get(); }
};

class HomeGameData : public TestGameData {
public:
    // Uses find rather than the index operator, so an unknown id gives null and leaves the map
    // unchanged.
    std::shared_ptr<DataSpendable> GetSelectedSpendableData() const override {
        auto it = spendableById.find(selectedSpendableId);
        return it == spendableById.end() ? nullptr : it->second;
    }
};

// Picked up and collected when the test says so.
class TestSpendable : public SpendableObject {};

class TestHomepageState : public GameHomepageState {
public:
    using GameHomepageState::DoJournalCollectibleClicked;
    using GameHomepageState::DoMarketplacePurchasePackItem;
    using GameHomepageState::DoMarketplacePurchaseSingleItems;
    using GameHomepageState::DoMarketplacePurchaseSpecialItem;
    using GameHomepageState::RequestMarketplace;
};

class TestSpendableState : public GameSpendableLocationState {
public:
    using GameSpendableLocationState::DoMapButtonClicked;
};

struct HomepageTest : CollectibleStateTest {
    // Raw pointers into the scene that the constructor fills; the fixture deletes none of them.
    HomeSceneUI* home = nullptr;
    HomeGameData* homeGame = nullptr;
    meta::HomepageUI* page = nullptr;
    meta::MarketplaceUI* market = nullptr;
    meta::InventoryPanelUI* inventory = nullptr;
    location::GoToHomepageUI* mapButton = nullptr;
    location::SpendableCollectedUI* collectedTemplate = nullptr;

    // The panels are all handed over before home runs its Setup, and only the finished UI replaces
    // scene.ui, so a state made later finds the full set.
    HomepageTest() {
        engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("HomeCanvas");
        home = engine::SceneObject::CreateWith<engine::RectTransform>("HomeUI")->AddComponent<HomeSceneUI>();
        page = meta::HomepageUI::Create(canvas->GetTransform());
        market = meta::MarketplaceUI::Create(canvas->GetTransform());
        inventory = meta::InventoryPanelUI::Create(canvas->GetTransform());
        mapButton = location::GoToHomepageUI::Create(canvas->GetTransform());
        collectedTemplate = location::SpendableCollectedUI::Create(canvas->GetTransform());
        home->SetLoadingSpinner(spinner);
        home->SetHomepageUI(page);
        home->SetInventoryPanel(inventory);
        home->SetGoToHomepage(mapButton);
        home->SetSpendableCollectedPanelTemplate(collectedTemplate);
        home->market = market;
        home->Setup();
        scene.ui = home;

        homeGame = engine::SceneObject::Create("HomeGameData")->AddComponent<HomeGameData>();
        // Copies the map of the base data. The index operator below would insert an empty entry
        // for a missing id and the arrow would then fail, so the base data must already hold this
        // spendable.
        homeGame->spendableById = game->spendableById;
        homeGame->spendableById["fda20a7e-4811-4ae5-8cc0-e8bf126c1989"]->DisplayName = host::LocKeyLookup("", "Ember");
        homeGame->spendableById["fda20a7e-4811-4ae5-8cc0-e8bf126c1989"]->CollectTemplate = "TestSpendable";
        homeGame->collectibleById = game->collectibleById;
        homeGame->selectedSpendableId = "fda20a7e-4811-4ae5-8cc0-e8bf126c1989";
        appData->SetGameDataManager(homeGame);
        // The registered name has to equal the CollectTemplate set above, because that text is the
        // only link between the spendable and the component made for it.
        e.GetTemplates().Register("TestSpendable", [](engine::SceneObject& root) { root.AddComponent<TestSpendable>(); });
    }

    // Makes the state and a separate 3D root, so "Homepage" also creates "HomepageRoot". Root and
    // machine are set before Setup, and the caller still has to call EnterState.
    template <class T>
    T* MakeState(const std::string& name) {
        T* s = engine::SceneObject::Create(name)->AddComponent<T>();
        s->SetRoot3d(engine::SceneObject::Create(name + "Root")->GetTransform());
        s->SetStateController(machine);
        s->Setup();
        return s;
    }
};

}  // namespace session::homepagetest
