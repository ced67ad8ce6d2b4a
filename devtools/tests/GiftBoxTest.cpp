/*
 * Builds a test scene with an inventory panel and a gift box, and plays the box's show over the
 * panel. The scene builder stores the two templates and the spendable groups in the component;
 * once started, a coroutine makes the panel, lets a frame pass, and makes the box with the same
 * spendables. The box's completion event then leads back to the component, which fades the box out
 * through the reference kept in _uiGiftBox.
 */
#include "devtools/tests/GiftBoxTest.h"

#include "devtools/tests/MetaPanelTestScene.h"
#include "engine/core/SceneObject.h"
#include "session/data/DataSpendable.h"

namespace devtools {

namespace {

void BuildGiftBoxTest(engine::Scene) {
    MetaPanelTestScene scene = MetaPanelTestScene::Begin(GiftBoxTest::SceneName);
    auto* test = scene.testObject->AddComponent<GiftBoxTest>();
    test->UIGiftBoxTemplate = meta::GiftBoxUI::Create(scene.templates);
    test->UIInventoryPanelTemplate = meta::InventoryPanelUI::Create(scene.templates);
    test->Spendables.Insert("weapons", {MetaPanelTestScene::Spendable("test-fireball", "fireball", {0.95f, 0.4f, 0.1f, 1}),
                                        MetaPanelTestScene::Spendable("test-iceball", "iceball", {0.5f, 0.8f, 1, 1})});
    test->Spendables.Insert("potions", {MetaPanelTestScene::Spendable("test-potion", "potion", {0.8f, 0.2f, 0.6f, 1}),
                                        MetaPanelTestScene::Spendable("test-shield", "shield", {0.9f, 0.85f, 0.3f, 1})});
    scene.Finish();
}

}  // namespace

void GiftBoxTest::Register() { MetaPanelTestScene::Register(SceneName, BuildGiftBoxTest); }

void GiftBoxTest::WhenStarted() { StartRoutine(Begin()); }

engine::Routine GiftBoxTest::Begin() {
    meta::InventoryPanelUI* inventory =
        MetaPanelTestScene::Make(UIInventoryPanelTemplate, GetTransform(), "GiftBoxTest's inventory panel");
    if (!inventory) co_return;
    // Survives the wait below: the raw pointer could dangle if the panel is destroyed during that
    // frame, so it is fetched again from this reference afterwards.
    engine::Ref<meta::InventoryPanelUI> inventoryRef(inventory);
    inventory->Setup();
    std::vector<meta::InventoryPanelUI::SpendableGroup> groups;
    for (const auto& [title, spendables] : Spendables) groups.push_back({title, spendables});
    inventory->Init(std::move(groups));

    co_await engine::NextFrame{};

    if (!(inventory = inventoryRef.Get())) co_return;
    std::vector<std::shared_ptr<session::DataSpendable>> spendables;
    for (const auto& [title, group] : Spendables) spendables.insert(spendables.end(), group.begin(), group.end());
    // One target per spendable, four equal points for the scene's two groups of two. The size has
    // to be read here, before the list is moved into Init.
    const std::vector<engine::Vector2> targets(spendables.size(), inventory->GetInventoryButtonViewportPosition());
    meta::GiftBoxUI* box = MetaPanelTestScene::Make(UIGiftBoxTemplate, GetTransform(), "GiftBoxTest's gift box");
    if (!box) co_return;
    _uiGiftBox = box;
    box->Setup();
    box->Hide();
    box->Init(std::move(spendables), targets);
    box->ShowTween();
    box->OnGiftboxAnimationCompleted += engine::Bind(this, &GiftBoxTest::DoGiftboxAnimationCompleted);
}

void GiftBoxTest::DoGiftboxAnimationCompleted() {
    if (meta::GiftBoxUI* box = _uiGiftBox.Get()) box->HideTween();
}

}  // namespace devtools
