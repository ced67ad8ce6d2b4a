/*
 * Sets up the day-and-night cycle of the first loaded environment and lets two buttons start and
 * clear it. The canvas stays inactive while the content loads; the loader's callback then spawns
 * the environment, stores its cycle and activates the canvas. From there WhenEnabled connects the
 * buttons and WhenStarted sets the skybox and initialises the cycle. The button handlers look the
 * cycle up on each click and do nothing without one.
 */
#include "devtools/tests/DayNightCycleTest.h"

#include "core/ui/panels/PanelLayout.h"
#include "devtools/tests/RunnerTestContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "runner/data/DashvaleEnvironmentData.h"
#include "runner/scene/DashvaleScene.h"
#include "runner/scenery/DayNightCycle.h"

namespace devtools {

namespace {

// The first environment is spawned once the runner's content has loaded; the test then starts
// on its cycle.
void BuildDayNightScene(engine::Scene) {
    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("DayNightCycleTest");
    core::PanelLayout::MakeCanvas(*canvas, 0);
    // The test sits on this canvas, so it must be inactive before the component is added:
    // WhenEnabled binds the buttons, whose references are filled only afterwards.
    canvas->SetActive(false);
    auto* test = canvas->AddComponent<DayNightCycleTest>();
    test->startButton =
        core::PanelLayout::AddButton(canvas->GetTransform(), "Start", "", "Start", {-185, -600}, {340, 110});
    test->stopButton = core::PanelLayout::AddButton(canvas->GetTransform(), "Stop", "", "Stop", {185, -600}, {340, 110});
    auto* loader = engine::SceneObject::Create("RunnerTestContent")->AddComponent<RunnerTestContent>();
    engine::Ref<DayNightCycleTest> held = test;
    loader->OnLoaded = [held](const RunnerTestContent::Loaded& loaded) {
        DayNightCycleTest* t = held.Get();
        if (!t) return;
        t->environments = loaded.environments;
        // An empty list or an empty first entry spawns nothing; the test is activated all the same
        // and logs what is lacking.
        if (!loaded.environments.empty() && loaded.environments.front())
            if (engine::SceneObject* environment =
                    engine::InstantiateTemplate(loaded.environments.front()->Template))
                t->dayNightCycle = environment->GetComponentInChildren<runner::DayNightCycle>(true);
        t->GetSceneObject()->SetActive(true);
    };
}

}  // namespace

void DayNightCycleTest::Register() {
    runner::DashvaleScene::RegisterTemplates();
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, BuildDayNightScene);
}

void DayNightCycleTest::WhenStarted() {
    // The same entry whose template the loader's callback spawned, so data and cycle belong
    // together.
    environmentData = environments.empty() ? nullptr : environments.front();
    if (!environmentData) {
        engine::Debug::LogWarning(
            "DayNightCycleTest: the environment list is empty; the cycle is not set up");
        return;
    }
    // An environment without this material leaves the current skybox in place.
    if (auto skybox = runner::DashvaleEnvironmentData::MaterialOf(environmentData->OriginalSkyboxMaterial))
        engine::RenderSettings::SetSkybox(skybox);
    if (runner::DayNightCycle* cycle = dayNightCycle.Get())
        cycle->Init(*environmentData);
    else
        engine::Debug::LogWarning("DayNightCycleTest: no day-and-night cycle is set; the buttons do nothing");
}

void DayNightCycleTest::WhenEnabled() {
    if (engine::Button* button = startButton.Get())
        button->onClick += engine::Bind(this, &DayNightCycleTest::DoStart);
    if (engine::Button* button = stopButton.Get())
        button->onClick += engine::Bind(this, &DayNightCycleTest::DoStop);
}

void DayNightCycleTest::WhenDisabled() {
    // Empties the whole delegate, so enabling again does not bind a handler twice. Handlers added
    // to these buttons elsewhere would be dropped too.
    if (engine::Button* button = startButton.Get()) button->onClick = {};
    if (engine::Button* button = stopButton.Get()) button->onClick = {};
}

void DayNightCycleTest::DoStart() {
    if (runner::DayNightCycle* cycle = dayNightCycle.Get()) cycle->StartCycle();
}

void DayNightCycleTest::DoStop() {
    if (runner::DayNightCycle* cycle = dayNightCycle.Get()) cycle->Clear();
}

}  // namespace devtools
