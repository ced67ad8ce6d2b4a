/*
 * Checks the test panel that starts and stops the day and night cycle, by calling its button
 * callbacks directly and reading the colours of the shared materials. The panel is wired up while
 * its canvas is inactive; activating it and running a frame sets up the cycle with the first
 * environment in the list. Starting then blends materials, fog and sky towards night over time,
 * while stopping restores the day values within the click. The second test covers an empty
 * environment list, where the cycle stays without a set-up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/panels/PanelLayout.h"
#include "devtools/tests/DayNightCycleTest.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "runner/data/DashvaleEnvironmentData.h"
#include "runner/scenery/DayNightCycle.h"

namespace {

using devtools::DayNightCycleTest;
using runner::DashvaleEnvironmentData;

// Equal channels mean that reading red alone tells how far a blend has gone.
runner::ThemeMaterial GreyThemeMaterial(const std::string& name, float grey) {
    runner::ThemeMaterial m;
    m.Name = name;
    m.Colors["_Color"] = {grey, grey, grey, 1};
    return m;
}

TEST(DayNightCycleTest, StartsTheCycleAndItsStopReturnsEverythingToDayAtOnce) {
    engine::Engine e(engine::test::QuietOptions());
    auto environment = std::make_shared<DashvaleEnvironmentData>();
    environment->OriginalMaterials = std::vector<runner::ThemeMaterial>{GreyThemeMaterial("Wall", 1)};
    environment->NightMaterials = std::vector<runner::ThemeMaterial>{GreyThemeMaterial("WallNight", 0)};
    environment->OriginalFogMaterial = GreyThemeMaterial("Fog", 0.8f);
    environment->FogNightMaterial = GreyThemeMaterial("FogNight", 0.1f);
    environment->OriginalSkyboxMaterial = GreyThemeMaterial("Sky", 0.9f);
    environment->NightSkyboxMaterial = GreyThemeMaterial("SkyNight", 0.05f);
    environment->Duration = 0.1f;  // a phase of 2 s

    auto* cycle = engine::SceneObject::Create("Environment")->AddComponent<runner::DayNightCycle>();
    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
    // Kept inactive until the cycle, environments and buttons are assigned, since the component
    // uses them when it starts.
    canvas->SetActive(false);
    auto* test = canvas->AddComponent<DayNightCycleTest>();
    test->dayNightCycle = cycle;
    // The second entry is blank, so the equality check after the first frame shows that the panel
    // took the first one.
    test->environments = {environment, std::make_shared<DashvaleEnvironmentData>()};
    test->startButton = core::PanelLayout::AddButton(canvas->GetTransform(), "Start", "", "Start", {0, 0});
    test->stopButton = core::PanelLayout::AddButton(canvas->GetTransform(), "Stop", "", "Stop", {0, 200});
    canvas->SetActive(true);
    e.Step();

    EXPECT_EQ(test->environmentData, environment);
    // Fetched before the start: the cycle recolours these same instances, so the pointers show the
    // blended values later without being fetched again.
    const auto wall = environment->OriginalMaterials->front().Get();
    const auto fog = DashvaleEnvironmentData::MaterialOf(environment->OriginalFogMaterial);
    const auto sky = DashvaleEnvironmentData::MaterialOf(environment->OriginalSkyboxMaterial);
    EXPECT_EQ(engine::RenderSettings::Skybox(), sky);
    EXPECT_TRUE(cycle->IsSetUp());
    EXPECT_FALSE(cycle->IsActive());

    test->startButton->onClick();
    EXPECT_TRUE(cycle->IsActive());
    // Lands inside the first 2 s phase, so each colour has left its day value. Only the direction
    // is checked, not the amount.
    e.StepSeconds(1.5);
    EXPECT_LT(wall->GetColor().r, 1);
    EXPECT_LT(fog->GetColor().r, 0.8f);
    EXPECT_LT(sky->GetColor().r, 0.9f);

    test->stopButton->onClick();
    // No frame runs between the click and these checks, so the reset cannot be a gradual blend
    // back.
    EXPECT_FALSE(cycle->IsActive());
    EXPECT_FLOAT_EQ(wall->GetColor().r, 1);
    EXPECT_FLOAT_EQ(fog->GetColor().r, 0.8f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::FogColor().r, 0.8f);
    EXPECT_FLOAT_EQ(sky->GetColor().r, 0.9f);
    EXPECT_EQ(engine::RenderSettings::Skybox(), sky);

    // Disabled, the buttons lose every listener.
    test->SetEnabled(false);
    // An empty callback converts to false, so this proves that nothing is left attached to the
    // button.
    EXPECT_FALSE(test->startButton->onClick);
    EXPECT_FALSE(test->stopButton->onClick);
}

TEST(DayNightCycleTest, WithoutAnEnvironmentTheCycleIsNotSetUp) {
    engine::Engine e(engine::test::QuietOptions());
    auto* cycle = engine::SceneObject::Create("Environment")->AddComponent<runner::DayNightCycle>();
    auto* test = engine::SceneObject::Create("Test")->AddComponent<DayNightCycleTest>();
    test->dayNightCycle = cycle;
    // The panel does its set-up in this frame; with no environment it logs one warning and leaves
    // the cycle alone.
    e.Step();
    EXPECT_FALSE(cycle->IsSetUp());
    EXPECT_EQ(engine::test::LoggedWarnings(e),
              (std::vector<std::string>{
                  "DayNightCycleTest: the environment list is empty; the cycle is not set up"}));
}

}  // namespace
