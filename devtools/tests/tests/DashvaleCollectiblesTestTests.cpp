/*
 * Drives the collectibles test scene inside a real engine and checks that it walks its list in a
 * circle, replacing the spawned theme object and its environment at each step. The fixture
 * registers a small theme template and prepares the component on an inactive object, so a test
 * fills the lists first and activates the object afterwards. The frames after activation make the
 * first spawn; later ones come from NextCollectible. Outcomes are read from the component's public
 * fields, the object tree and the engine's recent log, which is why the order of clearing,
 * stepping and checking matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devtools/tests/DashvaleCollectiblesTest.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "runner/data/DashvaleDataCollectible.h"
#include "runner/data/DashvaleEnvironmentData.h"
#include "runner/data/DashvaleGameplayData.h"
#include "runner/game/DashvaleGameController.h"
#include "runner/player/DashvalePlayer.h"
#include "runner/scene/DashvaleScene.h"
#include "runner/scenery/DayNightCycle.h"
#include "runner/scenery/EnvironmentSpawner.h"
#include "session/states/play/CollectibleObject.h"

namespace {

using devtools::DashvaleCollectiblesTest;
using RunnerTheme = runner::DashvaleEnvironmentData::Theme;

constexpr const char* kCollectiblesThemeTemplate = "tests/DashvaleCollectiblesTest/Theme";

// A theme's object whose collect ends at once.
class ThemeCollectedAtOnce : public session::CollectibleObject {
public:
    // Reports completion inside the same call, so the scene's completion line is already in the
    // log when Collect returns and the test needs no frame in between.
    void Collect() override { Collected(); }
};

// The id is what the scene logs on spawning, and the theme is what pairs the collectible with an
// environment. All collectibles share one template, so they differ in nothing else.
std::shared_ptr<runner::DashvaleDataCollectible> RunnerThemeCollectible(const std::string& id,
                                                                        RunnerTheme theme) {
    auto c = std::make_shared<runner::DashvaleDataCollectible>();
    c->Id = id;
    c->Theme = theme;
    c->CollectTemplate = kCollectiblesThemeTemplate;
    return c;
}

// The name ends up in the spawned object's name after the template's: "Carrom" gives
// "DashvaleEnvironment - Carrom". The day and night lists have the same length, one default
// material each.
std::shared_ptr<runner::DashvaleEnvironmentData> RunnerThemeEnvironment(const std::string& name,
                                                                        RunnerTheme theme) {
    auto d = std::make_shared<runner::DashvaleEnvironmentData>();
    d->SetName(name);
    d->EnvironmentTheme = theme;
    d->Template = "DashvaleEnvironment";
    d->TotalSegments = 2;
    d->OriginalMaterials = std::vector<runner::ThemeMaterial>(1);
    d->NightMaterials = std::vector<runner::ThemeMaterial>(1);
    return d;
}

struct CollectiblesTestTest : ::testing::Test {
    engine::Engine e{engine::test::QuietOptions()};
    DashvaleCollectiblesTest* test = nullptr;

    CollectiblesTestTest() {
        DashvaleCollectiblesTest::Register();
        // Runs for each spawned collectible. The game controller sits on a child of the root, so
        // the test finds it by searching the collectible's children.
        e.GetTemplates().Register(kCollectiblesThemeTemplate, [](engine::SceneObject& root) {
            root.AddComponent<ThemeCollectedAtOnce>();
            engine::SceneObject* game = engine::SceneObject::Create("Game");
            game->GetTransform()->SetParent(root.GetTransform(), false);
            game->AddComponent<runner::DashvaleGameController>()->_playerTemplate =
                runner::DashvaleScene::PlayerTemplate;
        });
        engine::SceneObject* root3d = engine::SceneObject::Create("Root3D");
        root3d->GetTransform()->SetPosition({1, 0, 0});
        engine::SceneObject* object = engine::SceneObject::Create("Test");
        // Must come before AddComponent: the component then starts only once a test has filled its
        // lists and activates the object.
        object->SetActive(false);
        test = object->AddComponent<DashvaleCollectiblesTest>();
        test->Root3D = root3d->GetTransform();
        auto gameplay = std::make_shared<runner::DashvaleGameplayData>();
        runner::DashvaleLevelsGroupData group;
        // Filled before the next line, because the braces there copy the group into the list.
        group.Levels.assign(1, runner::DashvaleLevelData{});
        gameplay->LevelsGroups = {group};
        test->GameplayData = gameplay;
    }

    // Counts whole-line matches since the last ClearRecent. A count rather than a yes or no lets
    // the tests catch a line that is logged twice.
    int Logged(const std::string& line) {
        int n = 0;
        for (const auto& [type, message] : e.Log().Recent())
            if (message == line) ++n;
        return n;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step();
    }
};

TEST_F(CollectiblesTestTest, StepsThroughEveryCollectibleAndWrapsRoundWithItsThemesGameAndEnvironment) {
    test->Collectibles = {RunnerThemeCollectible("theme-a", RunnerTheme::RickshawRun),
                          RunnerThemeCollectible("theme-b", RunnerTheme::CrazyCarrom),
                          RunnerThemeCollectible("theme-c", RunnerTheme::VadaVillain)};
    // Listed in another order than the collectibles, so a lookup by position would pair theme-a
    // with Carrom. VadaVillain is left out to cover a theme without an environment.
    test->Environments = {RunnerThemeEnvironment("Carrom", RunnerTheme::CrazyCarrom),
                          RunnerThemeEnvironment("Rickshaw", RunnerTheme::RickshawRun)};
    test->GetSceneObject()->SetActive(true);
    struct Step {
        int index;
        const char* id;
        const char* environment;  // empty: the theme has none
    };
    const Step steps[] = {{0, "theme-a", "DashvaleEnvironment - Rickshaw"},
                          {1, "theme-b", "DashvaleEnvironment - Carrom"},
                          {2, "theme-c", ""},
                          {0, "theme-a", "DashvaleEnvironment - Rickshaw"}};
    // These references turn false once their object is destroyed, which is how the loop sees that
    // the previous spawn is gone. On the first pass they are empty, so those two checks pass
    // trivially.
    engine::Ref<session::CollectibleObject> previous;
    engine::Ref<engine::SceneObject> previousEnvironment;
    bool first = true;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.id);
        // Cleared before the step, so the count of 1 below belongs to this step alone. theme-a is
        // spawned twice over the loop and would otherwise count 2 on the last pass.
        e.Log().ClearRecent();
        // The first spawn comes from the scene's own start. The three calls after it take the
        // index from 0 to 1, to 2 and back to 0.
        if (!first) test->NextCollectible();
        first = false;
        Frames(2);
        EXPECT_FALSE(previous);
        EXPECT_FALSE(previousEnvironment);
        EXPECT_EQ(test->currentIndex, s.index);
        EXPECT_EQ(Logged(std::string("Instantiated Collectible: - ") + s.id), 1);
        ASSERT_TRUE(test->currentCollectible);
        EXPECT_EQ(test->currentCollectible->GetTransform()->Parent(), test->Root3D.Get());
        auto* game = test->currentCollectible->GetSceneObject()
                         ->GetComponentInChildren<runner::DashvaleGameController>();
        ASSERT_NE(game, nullptr);
        // Without an environment the collectible still spawns, but its game stays unready and a
        // single line says why.
        if (std::string(s.environment).empty()) {
            EXPECT_FALSE(game->IsReady());
            EXPECT_FALSE(test->currentEnvironment);
            EXPECT_EQ(
                Logged(
                    "DashvaleCollectiblesTest: no environment of the theme VadaVillain; the collectible is "
                    "spawned without a game or environment"),
                1);
        } else {
            EXPECT_TRUE(game->IsReady());
            ASSERT_TRUE(test->currentEnvironment);
            engine::SceneObject* environment = test->currentEnvironment.Get();
            EXPECT_EQ(environment->Name(), s.environment);
            EXPECT_EQ(environment->GetTransform()->Parent(), test->Root3D.Get());
            auto* spawner = environment->GetComponentInChildren<runner::EnvironmentSpawner>();
            // Searched in the whole scene, since the player is not looked for under the
            // environment. Its position is then taken into the spawner's space, where z is the
            // distance along the scenery whatever the offset of Root3D.
            auto* player = engine::FindObjectOfType<runner::DashvalePlayer>();
            ASSERT_NE(player, nullptr);
            // The scenery starts a fifth of its length behind the player.
            EXPECT_NEAR(spawner->GetTransform()->InverseTransformPoint(player->GetTransform()->Position()).z,
                        0.2f * spawner->TotalLength(), 1e-3);
            EXPECT_TRUE(environment->GetComponentInChildren<runner::DayNightCycle>()->IsActive());
        }
        previous = test->currentCollectible;
        previousEnvironment = test->currentEnvironment;
    }

    // The loop ended on theme-a, so there is a live collectible to collect.
    test->Collect();
    EXPECT_EQ(Logged("COLLECTED THEME!"), 1);
}

TEST_F(CollectiblesTestTest, AnEmptyListSpawnsNothing) {
    test->GetSceneObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(Logged("DashvaleCollectiblesTest: the collectible list is empty; nothing is spawned"), 1);
    EXPECT_FALSE(test->currentCollectible);
    // The index keeps its starting value of -1, and Collect below has to cope with having no
    // collectible: it returns without logging a completion.
    EXPECT_EQ(test->currentIndex, -1);
    test->Collect();
    EXPECT_EQ(Logged("COLLECTED THEME!"), 0);
}

}  // namespace
