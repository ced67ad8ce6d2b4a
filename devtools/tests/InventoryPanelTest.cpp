/*
 * Builds a test scene for the inventory panel, with buttons that drive it. The scene builder
 * supplies a template and two groups; at start the component makes the panel, regroups the records
 * by translated title, hands them over and plays the show animation. The buttons then act on that
 * instance through _inventoryPanel, and the calls do nothing when it is gone.
 */
#include "devtools/tests/InventoryPanelTest.h"

#include <memory>

#include "devtools/tests/MetaPanelTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/json/OrderedMap.h"
#include "session/data/ListDataSpendable.h"

namespace devtools {

namespace {

session::GameDataManager::InventorySpendablesGroups InventoryTestGroup(
    const std::string& id, const std::string& key, const std::string& english,
    std::vector<std::shared_ptr<session::DataSpendable>> spendables) {
    session::GameDataManager::InventorySpendablesGroups group;
    group.Id = id;
    group.Title = host::LocKeyLookup(key, english);
    // The spendables were taken by value and are moved into a vector that the list object holds
    // through a shared pointer.
    group.spendables = std::make_shared<session::ListDataSpendable>(
        std::make_shared<session::ListDataSpendable::ListType>(std::move(spendables)));
    return group;
}

void BuildInventoryPanelTest(engine::Scene) {
    MetaPanelTestScene scene = MetaPanelTestScene::Begin(InventoryPanelTest::SceneName);
    auto* test = scene.testObject->AddComponent<InventoryPanelTest>();
    test->InventoryPanelTemplate = meta::InventoryPanelUI::Create(scene.templates);
    test->Spendables = {
        InventoryTestGroup("weapons", "DEVTOOLS_TEST_GROUP_WEAPONS", "weapons",
                           {MetaPanelTestScene::Spendable("test-fireball", "fireball", {0.95f, 0.4f, 0.1f, 1}),
                            MetaPanelTestScene::Spendable("test-iceball", "iceball", {0.5f, 0.8f, 1, 1})}),
        InventoryTestGroup("potions", "DEVTOOLS_TEST_GROUP_POTIONS", "potions",
                           {MetaPanelTestScene::Spendable("test-potion", "potion", {0.8f, 0.2f, 0.6f, 1})}),
    };
    scene.AddButton("Show", engine::Bind(test, &InventoryPanelTest::TweenShow));
    scene.AddButton("Hide", engine::Bind(test, &InventoryPanelTest::TweenHide));
    scene.AddButton("Fly In", engine::Bind(test, &InventoryPanelTest::TestSpendablePurchaseAnimation));
    scene.AddButton("Set Keys", engine::Bind(test, [test] { test->SetKeyCount(99); }));
    // The id has to match one given to a spendable above; the title of its group plays no part.
    scene.AddButton("Set Fireballs", engine::Bind(test, [test] { test->SetSpendableAmount("test-fireball", 5); }));
    scene.Finish();
}

}  // namespace

void InventoryPanelTest::Register() { MetaPanelTestScene::Register(SceneName, BuildInventoryPanelTest); }

void InventoryPanelTest::WhenStarted() {
    meta::InventoryPanelUI* panel =
        MetaPanelTestScene::Make(InventoryPanelTemplate, GetTransform(), "InventoryPanelTest's inventory panel");
    if (!panel) return;
    _inventoryPanel = panel;
    panel->Setup();
    // Keyed by the translated title: a second record of the same title would replace nothing.
    engine::OrderedMap<std::string, std::vector<std::shared_ptr<session::DataSpendable>>> byTitle;
    for (const auto& record : Spendables) {
        const std::string title = record.Title.ToString();
        std::vector<std::shared_ptr<session::DataSpendable>> spendables;
        // A record without a list still gets its group, with no spendables in it.
        if (auto list = record.Spendables()) spendables = *list;
        // Insert answers false for a title already present. Records may differ by Id while their
        // keys translate to the same text, and then the later group is dropped with a warning and
        // not merged.
        if (!byTitle.Insert(title, std::move(spendables)))
            engine::Debug::LogWarning("InventoryPanelTest - the group \"" + record.Id + "\" repeats the title \"" + title +
                                      "\"; the first group of that title is kept");
    }
    std::vector<meta::InventoryPanelUI::SpendableGroup> groups;
    for (const auto& [title, spendables] : byTitle) groups.push_back({title, spendables});
    panel->Init(std::move(groups));
    // Hidden first, so that the show animation starts from the hidden state.
    panel->Hide();
    panel->ShowTween();
}

void InventoryPanelTest::SetSpendableAmount(const std::string& id, int amount) {
    if (meta::InventoryPanelUI* panel = _inventoryPanel.Get()) panel->SetSpendableAmount(id, amount);
}

void InventoryPanelTest::SetKeyCount(int amount) {
    // The key amount goes to the panel's coin count; the scene's button sends 99.
    if (meta::InventoryPanelUI* panel = _inventoryPanel.Get()) panel->SetCoinCount(amount);
}

void InventoryPanelTest::SetInteractable(bool value) {
    if (meta::InventoryPanelUI* panel = _inventoryPanel.Get()) panel->SetInteractable(value);
}

void InventoryPanelTest::TweenShow() {
    if (meta::InventoryPanelUI* panel = _inventoryPanel.Get()) panel->ShowTween();
}

void InventoryPanelTest::TweenHide() {
    if (meta::InventoryPanelUI* panel = _inventoryPanel.Get()) panel->HideTween();
}

void InventoryPanelTest::PunchScaleInventoryButton(int) {}

void InventoryPanelTest::TestSpendablePurchaseAnimation() {
    // The position passed in is that of the inventory button itself, and the second argument is
    // left empty, so the animation can be tried without a purchase.
    if (meta::InventoryPanelUI* panel = _inventoryPanel.Get())
        panel->OnSpendablesPurchaseComplete(panel->GetInventoryButtonViewportPosition(), {});
}

}  // namespace devtools
