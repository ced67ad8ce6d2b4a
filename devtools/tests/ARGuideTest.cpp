/*
 * Turns button presses in a small test scene into calls on an AR guide panel held by handle. Every
 * action first asks Panel for the live panel, which logs a warning and yields null when there is
 * none, so a press without a panel is skipped. The scene builder must set the handle before the
 * component is created, because the creation hook sets the panel up. The intro sequence is a free
 * coroutine with its own copy of the handle.
 */
#include "devtools/tests/ARGuideTest.h"

#include <string>

#include "devtools/tests/DeveloperScenePanel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "location/ar/ARGuidePanel.h"

namespace devtools {

using Guide = location::ARGuidePanel::Guide;

namespace {

// Not a member: the sequence runs on after this component is gone, and only the panel's handle
// decides whether it still has something to render on.
engine::Task<void> IntroSequence(engine::Ref<location::ARGuidePanel> panel) {
    const std::pair<Guide, int> steps[] = {{Guide::Scan, 3000}, {Guide::ScanComplete, 1000}, {Guide::Place, 0}};
    for (const auto& [guide, waitMilliseconds] : steps) {
        // The handle is read again after each wait because the panel may have been destroyed
        // meanwhile; a pointer kept across the co_await could dangle.
        location::ARGuidePanel* p = panel.Get();
        if (!p) co_return;
        p->Render(guide);
        if (waitMilliseconds > 0) co_await engine::Delay(waitMilliseconds);
    }
}

}  // namespace

// The action is used only in the warning text. Callers must test the result for null.
location::ARGuidePanel* ARGuideTest::Panel(const char* action) const {
    location::ARGuidePanel* p = panel.Get();
    if (!p) engine::Debug::LogWarning(std::string("ARGuideTest: no guide panel; ") + action + " skipped.");
    return p;
}

void ARGuideTest::WhenCreated() {
    if (location::ARGuidePanel* p = Panel("Setup")) p->Setup();
}

void ARGuideTest::ShowPanel() {
    if (location::ARGuidePanel* p = Panel("ShowPanel")) p->Show();
}

void ARGuideTest::HidePanel() {
    if (location::ARGuidePanel* p = Panel("HidePanel")) p->Hide();
}

void ARGuideTest::ShowIntroSequence() {
    // The look-up only decides whether to start and warns if not. The sequence gets the handle,
    // not the pointer, and is not awaited.
    if (Panel("ShowIntroSequence")) IntroSequence(panel);
}

void ARGuideTest::ShowLightError() {
    if (location::ARGuidePanel* p = Panel("ShowLightError")) p->Render(Guide::Lights);
}

void ARGuideTest::ShowButton() {
    if (location::ARGuidePanel* p = Panel("ShowButton"))
        p->Render(Guide::Start, [] { engine::Debug::Log("User clicked start!"); });
}


namespace {

void BuildARGuideScene(engine::Scene) {
    engine::Transform* ui = DeveloperScenePanel::Canvas("ARGuideTestUI")->GetTransform();
    // Inactive until its panel is set: the component sets the panel up when it is created.
    engine::SceneObject* holder = engine::SceneObject::Create("ARGuideTest");
    holder->SetActive(false);
    auto* test = holder->AddComponent<ARGuideTest>();
    test->panel = location::ARGuidePanel::Create(ui);
    // Above the guides, which stand in the lower half.
    float y = 600;
    for (auto [label, method] : {std::pair{"ShowPanel", &ARGuideTest::ShowPanel},
                                 {"HidePanel", &ARGuideTest::HidePanel},
                                 {"ShowIntroSequence", &ARGuideTest::ShowIntroSequence},
                                 {"ShowLightError", &ARGuideTest::ShowLightError},
                                 {"ShowButton", &ARGuideTest::ShowButton}}) {
        // The five buttons stand at 600, 480, 360, 240 and 120.
        DeveloperScenePanel::AddButton(ui, label, {0, y}, test, method);
        y -= 120;
    }
    // Creation runs from here, with the panel already set, so Setup finds it.
    holder->SetActive(true);
}

}  // namespace

void ARGuideTest::RegisterScene() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    // A repeated call keeps the first registration.
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, BuildARGuideScene);
}

}  // namespace devtools
