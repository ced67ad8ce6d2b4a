/*
 * Spawns one runner collectible at a time, together with a game and the environment of its theme.
 * The scene waits, with the test inactive, until the loader has delivered the content; activating
 * the test then starts it on the first entry. NextCollectible removes the current objects and
 * starts the SpawnNext routine, which advances the index, spawns the collectible, starts its game
 * and hands over to SpawnEnvironment. The references to the current collectible and environment
 * link these steps: they tell the next swap what to destroy and Collect what to act on.
 */
#include "devtools/tests/DashvaleCollectiblesTest.h"

#include <string>

#include "core/ui/panels/PanelLayout.h"
#include "devtools/tests/RunnerTestContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "runner/data/DashvaleDataCollectible.h"
#include "runner/data/DashvaleEnvironmentData.h"
#include "runner/game/DashvaleGameController.h"
#include "runner/scene/DashvaleScene.h"
#include "runner/scenery/DayNightCycle.h"
#include "runner/scenery/EnvironmentSpawner.h"
#include "session/states/play/CollectibleObject.h"

namespace devtools {

namespace {

// The test starts once the runner's content has loaded; its two buttons swap to the next
// collectible and collect the current one.
void BuildCollectiblesScene(engine::Scene) {
    engine::SceneObject* root3d = engine::SceneObject::Create("Root3D");
    engine::SceneObject* object = engine::SceneObject::Create("DashvaleCollectiblesTest");
    // Inactive until the content is there. Otherwise WhenStarted could run first, and SpawnNext
    // would find the list empty.
    object->SetActive(false);
    auto* test = object->AddComponent<DashvaleCollectiblesTest>();
    test->Root3D = root3d->GetTransform();
    engine::SceneObject* canvas =
        engine::SceneObject::CreateWith<engine::RectTransform>("DashvaleCollectiblesTestUI");
    core::PanelLayout::MakeCanvas(*canvas, 0);
    core::PanelLayout::AddButton(canvas->GetTransform(), "Next", "", "Next", {-185, -600}, {340, 110})->onClick +=
        engine::Bind(test, &DashvaleCollectiblesTest::NextCollectible);
    core::PanelLayout::AddButton(canvas->GetTransform(), "Collect", "", "Collect", {185, -600}, {340, 110})->onClick +=
        engine::Bind(test, &DashvaleCollectiblesTest::Collect);
    auto* loader = engine::SceneObject::Create("RunnerTestContent")->AddComponent<RunnerTestContent>();
    // Loading may end after the test is gone, so the callback holds a Ref and returns when it
    // yields nothing.
    engine::Ref<DashvaleCollectiblesTest> held = test;
    loader->OnLoaded = [held](const RunnerTestContent::Loaded& loaded) {
        DashvaleCollectiblesTest* t = held.Get();
        if (!t) return;
        t->Collectibles = loaded.collectibles;
        t->Environments = loaded.environments;
        t->GameplayData = loaded.content.gameplay;
        // Activation comes last because it lets WhenStarted run, which needs the lists and the
        // gameplay data.
        t->GetSceneObject()->SetActive(true);
    };
}

}  // namespace

void DashvaleCollectiblesTest::Register() {
    // Stands outside the scene check, so it runs on every call, before the scene can be opened.
    runner::DashvaleScene::RegisterTemplates();
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, BuildCollectiblesScene);
}

void DashvaleCollectiblesTest::WhenStarted() {
    NextCollectible();
}

void DashvaleCollectiblesTest::NextCollectible() {
    if (session::CollectibleObject* collectible = currentCollectible.Get()) {
        engine::Destroy(collectible->GetSceneObject());
        if (engine::SceneObject* environment = currentEnvironment.Get()) engine::Destroy(environment);
    }
    StartRoutine(SpawnNext());
}

engine::Routine DashvaleCollectiblesTest::SpawnNext() {
    // Gives the objects just passed to Destroy a frame to go before their successors appear.
    co_await engine::NextFrame{};
    if (Collectibles.empty()) {
        engine::Debug::LogWarning(
            "DashvaleCollectiblesTest: the collectible list is empty; nothing is spawned");
        co_return;
    }
    // The index starts at -1, so the first call takes entry 0; with three entries, 2 wraps to (2 +
    // 1) % 3 = 0. The empty check above keeps the divisor from being zero.
    currentIndex = (currentIndex + 1) % static_cast<int>(Collectibles.size());
    const std::shared_ptr<runner::DashvaleDataCollectible> data =
        Collectibles[static_cast<size_t>(currentIndex)];
    // The index has already moved on, so the next request goes past the empty entry instead of
    // meeting it again.
    if (!data) {
        engine::Debug::LogWarning("DashvaleCollectiblesTest: skipped an empty entry of the collectible list");
        co_return;
    }
    engine::SceneObject* object =
        engine::InstantiateTemplate(data->CollectTemplate, UseRoot3D ? Root3D.Get() : nullptr);
    // The search includes inactive children, so a collectible that its template keeps switched off
    // is found too.
    auto* collectible = object ? object->GetComponentInChildren<session::CollectibleObject>(true) : nullptr;
    if (!collectible) {
        engine::Debug::LogError("DashvaleCollectiblesTest: the collectible " + data->Id + "'s template \"" +
                                data->CollectTemplate + "\" holds no collectible object; skipped");
        // The object is of no use without a collectible and no reference to it is kept, so it has
        // to be destroyed here.
        if (object) engine::Destroy(object);
        co_return;
    }
    // Relative to Root3D when that is the parent, else the world's origin.
    object->GetTransform()->SetLocalPosition({0, 0, 0});
    // Stored before the game is set up, so Collect and the next swap reach this collectible even
    // when no game or environment follows.
    currentCollectible = collectible;
    collectible->Setup();
    collectible->AddOnCollected(engine::Bind(this, &DashvaleCollectiblesTest::DoCollected));

    std::shared_ptr<runner::DashvaleEnvironmentData> environment;
    // The first environment of the theme wins; empty entries are passed over.
    for (const auto& candidate : Environments)
        if (candidate && candidate->EnvironmentTheme == data->Theme) {
            environment = candidate;
            break;
        }
    auto* game = object->GetComponentInChildren<runner::DashvaleGameController>(true);
    const std::string theme(runner::DashvaleEnvironmentData::ThemeName(data->Theme));
    if (!environment) {
        engine::Debug::LogWarning("DashvaleCollectiblesTest: no environment of the theme " + theme +
                                  "; the collectible is spawned without a game or environment");
    } else if (!game) {
        engine::Debug::LogWarning("DashvaleCollectiblesTest: the collectible " + data->Id +
                                  " has no runner game; no game is started");
    } else {
        // Must come before Init. A game that brings its own gameplay data keeps it.
        if (!game->_gameplayData) game->_gameplayData = GameplayData;
        game->Init(environment, HighScore, "gameID", "userName", data->Id, IsPreviewMode);
    }
    // A collectible's asset is named after its id.
    engine::Debug::Log("Instantiated Collectible: - " + data->Id);
    // This depends on the environment alone: a collectible without a game still gets its scenery.
    if (environment) SpawnEnvironment(environment);
}

void DashvaleCollectiblesTest::SpawnEnvironment(
    const std::shared_ptr<runner::DashvaleEnvironmentData>& environment) {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    engine::Transform* root = Root3D.Get();
    engine::SceneObject* object =
        UseRoot3D && root
            ? templates.Instantiate(environment->Template, root->Position(), root->Rotation(), root)
            : templates.Instantiate(environment->Template, engine::Vector3{0, 0, 0},
                                    engine::Quaternion::Identity(), nullptr);
    if (!object) return;
    object->SetName(object->Name() + " - " + environment->Name());
    currentEnvironment = object;
    // Spawner and cycle are both optional. Each gets the environment's data through Init before it
    // is told to place or start anything.
    if (auto* spawner = object->GetComponentInChildren<runner::EnvironmentSpawner>(true)) {
        spawner->Init(*environment);
        spawner->PlaceBehindPlayer();
    }
    if (auto* cycle = object->GetComponentInChildren<runner::DayNightCycle>(true)) {
        cycle->Init(*environment);
        cycle->StartCycle();
    }
}

void DashvaleCollectiblesTest::Collect() {
    if (session::CollectibleObject* collectible = currentCollectible.Get()) collectible->Collect();
}

// Only logs: the swap to another collectible is left to the Next button.
void DashvaleCollectiblesTest::DoCollected(session::CollectibleObject*) {
    engine::Debug::Log("COLLECTED THEME!");
}

}  // namespace devtools
