/*
 * Shows the paged help panel at start and lets two buttons fade it in and out. The builder stores
 * a panel template with three pages on the component, plus one page of the component's own;
 * WhenStarted makes the live panel from the template and chooses its pages. The buttons act on
 * that live panel, and its close event leads to a fade-out through DoTutorialClosed.
 */
#include "devtools/tests/TutorialTest.h"

#include "devtools/tests/MetaPanelTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace devtools {

namespace {

void BuildTutorialTest(engine::Scene) {
    MetaPanelTestScene scene = MetaPanelTestScene::Begin(TutorialTest::SceneName);
    auto* test = scene.testObject->AddComponent<TutorialTest>();
    using Page = meta::TutorialPageDataUI;
    meta::TutorialUI* help = meta::TutorialUI::Create(scene.templates);
    // The pages flagged true belong to the short version too, so a short run has the first and
    // third of these three.
    help->tutorialPages = {
        Page::Texts("DEVTOOLS_TEST_HELP_00", "first page", "shown in the short version", {0.95f, 0.7f, 0.2f, 1}, true),
        Page::Texts("DEVTOOLS_TEST_HELP_01", "second page", "only in the full version", {0.3f, 0.7f, 0.95f, 1}, false),
        Page::Texts("DEVTOOLS_TEST_HELP_02", "last page", "with the lets-go button", {0.4f, 0.85f, 0.4f, 1}, true),
    };
    test->UITutorialTemplate = help;
    test->TutorialPages = {
        Page::Texts("DEVTOOLS_TEST_HELP_CUSTOM", "a page of the test", "set on the test component",
                    {0.8f, 0.3f, 0.6f, 1}, true),
    };
    scene.AddButton("Show", engine::Bind(test, &TutorialTest::Show));
    scene.AddButton("Hide", engine::Bind(test, &TutorialTest::Hide));
    scene.Finish();
}

}  // namespace

void TutorialTest::Register() { MetaPanelTestScene::Register(SceneName, BuildTutorialTest); }

void TutorialTest::WhenStarted() {
    meta::TutorialUI* panel = MetaPanelTestScene::Make(UITutorialTemplate, GetTransform(), "TutorialTest's help panel");
    if (!panel) return;
    uiTutorial = panel;
    // Its canvas group is found at set-up; without it the panel would stay faded out.
    panel->Setup();
    // UseCustomPages takes precedence; ShowShortVersion matters only for the template's own pages.
    // The builder leaves both false, so the scene opens with the full set.
    if (UseCustomPages)
        panel->Init(TutorialPages, meta::TutorialUI::LetsGoButtonType);
    else
        panel->Init(meta::TutorialUI::LetsGoButtonType, ShowShortVersion);
    panel->Show();
    panel->OnClose += engine::Bind(this, &TutorialTest::DoTutorialClosed);
}

// uiTutorial stays empty until WhenStarted has made the panel, and for good if that fails; Show
// and Hide then do nothing.
void TutorialTest::Show() {
    if (meta::TutorialUI* panel = uiTutorial.Get()) panel->ShowTween();
}

void TutorialTest::Hide() {
    if (meta::TutorialUI* panel = uiTutorial.Get()) panel->HideTween();
}

void TutorialTest::DoTutorialClosed() {
    meta::TutorialUI* panel = uiTutorial.Get();
    if (!panel) return;
    // Every hide raises the close event, the end of this fade-out too: a hidden panel is left as
    // it is, or each hide would start the next.
    if (!panel->IsVisible()) {
        engine::Debug::Log("TutorialTest - the help panel is already hidden; no fade-out started");
        return;
    }
    panel->HideTween();
}

}  // namespace devtools
