/*
 * Shows the spendables panel with two sample items and their counts. The builder stores a panel
 * template, the items and the counts on the component; WhenStarted makes the live panel from the
 * template, sets it up, hands it the data and shows it.
 */
#include "devtools/tests/UseSpendablesPanelTest.h"

#include "devtools/tests/MetaPanelTestScene.h"
#include "engine/core/SceneObject.h"
#include "session/data/DataSpendable.h"

namespace devtools {

namespace {

void BuildUseSpendablesPanelTest(engine::Scene) {
    MetaPanelTestScene scene = MetaPanelTestScene::Begin(UseSpendablesPanelTest::SceneName);
    auto* test = scene.testObject->AddComponent<UseSpendablesPanelTest>();
    test->UseSpendablesPanelTemplate = location::UseSpendablesPanelUI::Create(scene.templates);
    test->SpendablesData = {MetaPanelTestScene::Spendable("test-fireball", "fireball", {0.95f, 0.4f, 0.1f, 1}),
                            MetaPanelTestScene::Spendable("test-iceball", "iceball", {0.5f, 0.8f, 1, 1})};
    // Goes with SpendablesData by position: two of the fireball, one of the iceball. An item added
    // there needs a count here.
    test->SpendablesCount = {2, 1};
    scene.Finish();
}

}  // namespace

void UseSpendablesPanelTest::Register() { MetaPanelTestScene::Register(SceneName, BuildUseSpendablesPanelTest); }

void UseSpendablesPanelTest::WhenStarted() {
    location::UseSpendablesPanelUI* panel =
        MetaPanelTestScene::Make(UseSpendablesPanelTemplate, GetTransform(), "UseSpendablesPanelTest's panel");
    if (!panel) return;
    _useSpendablesPanel = panel;
    panel->Setup();
    panel->Init({SpendablesData, SpendablesCount});
    // The panel is laid out faded out; the test is there to look at it.
    panel->Show();
}

}  // namespace devtools
