/*
 * Shows the spendable-collected note once at start and again at each button press. The scene
 * builder sets the template, picture and texts before activating the component; Show makes the
 * panel when first needed and reuses it afterwards.
 */
#include "devtools/tests/SpendableCollectedTest.h"

#include "devtools/tests/MetaPanelTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace devtools {

namespace {

void BuildSpendableCollectedTest(engine::Scene) {
    MetaPanelTestScene scene = MetaPanelTestScene::Begin(SpendableCollectedTest::SceneName);
    auto* test = scene.testObject->AddComponent<SpendableCollectedTest>();
    test->SpendableCollectedUITemplate = location::SpendableCollectedUI::Create(scene.templates);
    test->SpendableSprite = MetaPanelTestScene::SolidSprite({0.95f, 0.4f, 0.1f, 1});
    test->Message1 = "you found a fireball!";
    test->Message2 = "throw it at the demons";
    scene.AddButton("Show", engine::Bind(test, &SpendableCollectedTest::Show));
    scene.Finish();
}

}  // namespace

void SpendableCollectedTest::Register() { MetaPanelTestScene::Register(SceneName, BuildSpendableCollectedTest); }

void SpendableCollectedTest::WhenStarted() { Show(); }

void SpendableCollectedTest::Show() {
    // Without a template the reference stays empty, so each later call tries again and logs the
    // error again.
    if (!_spendableCollectedUI) {
        location::SpendableCollectedUI* panel = MetaPanelTestScene::Make(
            SpendableCollectedUITemplate, GetTransform(), "SpendableCollectedTest's spendable-collected panel");
        if (!panel) return;
        _spendableCollectedUI = panel;
        panel->Setup();
        // The content is handed over only here; changing the fields later doesn't alter a panel
        // already made.
        panel->Init({SpendableSprite, Message1, Message2, ShowDuration});
        panel->Hide();
        // Inside the first-time branch, so each completion is logged once however often the note
        // is shown.
        panel->OnCompleted += engine::Bind(this, &SpendableCollectedTest::DoCompleted);
    }
    _spendableCollectedUI->ShowTween();
}

void SpendableCollectedTest::DoCompleted() { engine::Debug::Log("Completed!"); }

}  // namespace devtools
