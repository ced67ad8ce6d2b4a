/*
 * Puts the game-selector screen on show with two made-up tiles, as a scene that can be opened by
 * name. RegisterScene enters the builder with the engine; the builder fills in the component's
 * template key and tiles, and the component then spawns the template and hands the tiles to the
 * screen it finds inside.
 */
#include "devtools/tests/TestGameSelectorUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "selector/ui/GameSelectorUI.h"

namespace devtools {

void TestGameSelectorUI::WhenCreated() {
    engine::SceneObject* spawned = engine::InstantiateTemplate(uiTemplate, GetTransform());
    // A failed spawn and a template without the screen component both end as null here, so the one
    // check below covers both.
    selector::GameSelectorUI* screen = spawned ? spawned->GetComponentInChildren<selector::GameSelectorUI>() : nullptr;
    if (!screen) {
        engine::Debug::LogError("TestGameSelectorUI: the template \"" + uiTemplate + "\" holds no game-selector screen.");
        return;
    }
    selector = screen;
    screen->Setup();
    screen->SetData(tiles);
    screen->Show();
}


namespace {

void BuildSelectorScene(engine::Scene) {
    engine::SceneObject* holder = engine::SceneObject::Create("TestGameSelectorUI");
    // Kept inactive until the fields are filled, because WhenCreated reads uiTemplate and tiles.
    holder->SetActive(false);
    auto* test = holder->AddComponent<TestGameSelectorUI>();
    test->uiTemplate = selector::GameSelectorUI::TemplateName;
    for (int i = 1; i <= 2; ++i) {
        selector::GameSelectorTileData tile;
        tile.GameID = "test-tile-" + std::to_string(i);
        tile.GameDisplayName = "Test Game " + std::to_string(i);
        tile.GameStartButtonLabel = "Play";
        tile.GameDisplayDescription = "A test tile";
        tile.IsNew = i == 1;
        test->tiles.push_back(tile);
    }
    holder->SetActive(true);
}

}  // namespace

void TestGameSelectorUI::RegisterScene() {
    engine::Engine& engine = engine::Engine::Current();
    // A name that is already registered is left alone, so repeated calls add nothing.
    if (!engine.GetTemplates().Has(selector::GameSelectorUI::TemplateName)) selector::GameSelectorUI::RegisterTemplate();
    if (!engine.Scenes().HasScene(SceneName)) engine.Scenes().RegisterScene(SceneName, BuildSelectorScene);
}

}  // namespace devtools
