/*
 * Builds a scene around one collected-item panel and replays its sequence at the press of a
 * button. The scene builder lays out a template under the inactive holder, fills the component's
 * fields and activates the test object last. On start the component copies the template and keeps
 * the copy, which each button press then drives; the end of a run comes back through the panel's
 * completion event as a log line.
 */
#include "devtools/tests/ItemCollectedSequenceTest.h"

#include "core/AppConstants.h"
#include "core/ui/panels/PanelLayout.h"
#include "devtools/tests/MetaPanelTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace devtools {

namespace {

void BuildItemCollectedSequenceTest(engine::Scene) {
    MetaPanelTestScene scene = MetaPanelTestScene::Begin(ItemCollectedSequenceTest::SceneName);
    auto* test = scene.testObject->AddComponent<ItemCollectedSequenceTest>();
    test->UIItemCollectedSequenceTemplate = ItemCollectedSequenceTest::CreateSequenceTemplate(scene.templates);
    test->itemImage = MetaPanelTestScene::SolidTexture({0.9f, 0.75f, 0.2f, 1});
    test->messages = {"you collected the golden lamp!", "it joins your journal"};
    // Bound before the component has started; ShowSequence copes with a press that comes before
    // the panel exists.
    scene.AddButton("Show Sequence", engine::Bind(test, &ItemCollectedSequenceTest::ShowSequence));
    scene.Finish();
}

}  // namespace

void ItemCollectedSequenceTest::Register() { MetaPanelTestScene::Register(SceneName, BuildItemCollectedSequenceTest); }

session::ItemCollectedSequenceUI* ItemCollectedSequenceTest::CreateSequenceTemplate(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "ItemCollectedSequenceUI", {0, 0, 0, 0.6f});
    // The fly-out aims by the reference size of the scaler beside the root canvas group.
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution({static_cast<float>(core::AppConstants::Settings::Width),
                                    static_cast<float>(core::AppConstants::Settings::Height)});
    auto* panel = root->AddComponent<session::ItemCollectedSequenceUI>();
    // Relies on PanelLayout::Panel having put a canvas group on the root, since none is added
    // here.
    panel->canvasGroup_Root = root->GetComponent<engine::CanvasGroup>();
    engine::SceneObject* item = core::PanelLayout::Box(root->GetTransform(), "Item", {0, 150}, {300, 300});
    panel->transf_Item = item->GetTransform();
    panel->image_Item = core::PanelLayout::AddImage(item, engine::Color::White(), false);
    panel->text_Message = core::PanelLayout::Label(root->GetTransform(), "Message", "", "", 40, {0, -150}, {700, 120});
    return panel;
}

void ItemCollectedSequenceTest::WhenStarted() {
    session::ItemCollectedSequenceUI* panel = MetaPanelTestScene::Make(
        UIItemCollectedSequenceTemplate, GetTransform(), "ItemCollectedSequenceTest's sequence panel");
    // Make has already logged the missing template; the reference stays empty and later button
    // presses do nothing.
    if (!panel) return;
    _uiItemCollectedSequence = panel;
    // Subscribed once per copy, here and not in ShowSequence, so that replays don't add a log line
    // each.
    panel->OnSequenceCompleted += engine::Bind(this, &ItemCollectedSequenceTest::DoSequenceCompleted);
    panel->Setup();
}

void ItemCollectedSequenceTest::ShowSequence() {
    session::ItemCollectedSequenceUI* panel = _uiItemCollectedSequence.Get();
    if (!panel) return;
    panel->ShowTween();
    // The fields are passed again at each press, so a changed picture or message list takes effect
    // with the next run.
    panel->Init(itemImage, messages);
}

void ItemCollectedSequenceTest::DoSequenceCompleted() { engine::Debug::Log("SEQUENCE COMPLETED!"); }

}  // namespace devtools
