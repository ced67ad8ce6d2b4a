#include <gtest/gtest.h>

#include "content/scenes/GameSelectorScene.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/EventSystem.h"
#include "selector/GameSelectorSceneController.h"
#include "selector/ui/GameSelectorUI.h"
#include "tutorials/TutorialRenderer.h"

namespace content {
namespace {

// Loaded alone (no app), the scene's controller is whole: its screen and overlay are set, and the
// screen can be tapped.
TEST(GameSelectorScene, BuildsTheControllerWithItsScreenAndOverlay) {
    engine::Engine e(engine::test::QuietOptions());
    RegisterGameSelectorScene();
    e.Scenes().LoadScene("GameSelector", engine::LoadSceneMode::Additive);
    e.Step(1);
    auto* controller = engine::FindObjectOfType<selector::GameSelectorSceneController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetSceneObject()->Name(), "GameSelectorSceneController");
    ASSERT_TRUE(controller->uiGameSelector);
    EXPECT_TRUE(controller->tutorialRenderer);
    EXPECT_TRUE(controller->addOnTiles.empty());
    EXPECT_EQ(controller->GetCurrentSceneData()->BuildScene, "GameSelector");
    EXPECT_NE(engine::EventSystem::Current(), nullptr);
}

}  // namespace
}  // namespace content
