/*
 * Runs one routine that loads the game scene in the background, passes its progress to the
 * animation each frame, and allows activation once the load reaches the ready mark.
 */
#include "core/ui/legacy/LoadingScene.h"

#include <memory>
#include <string>

#include "core/ui/legacy/LoadingAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace core {

namespace {
// Where a load held back from activating waits.
constexpr float kReadyProgress = 0.9f;
}  // namespace

void LoadingScene::WhenStarted() {
    if (!engine::Engine::Current().Scenes().HasScene(SceneName)) {
        engine::Debug::LogError(std::string("LoadingScene : the scene ") + SceneName + " is not in the build.");
        return;
    }
    StartRoutine(LoadScene());
}

engine::Routine LoadingScene::LoadScene() {
    if (auto* animation = loadingAnimation.Get()) animation->StartAnimation("");
    std::shared_ptr<engine::AsyncOperation> load =
        engine::Engine::Current().Scenes().LoadSceneAsync(SceneName, engine::LoadSceneMode::Single);
    if (!load) co_return;
    // Held back so that the scene cannot take over before the bar is full and the animation has
    // stopped.
    load->SetAllowSceneActivation(false);
    while (!load->IsDone()) {
        // Fetched again on each pass, since the animation may be gone after a frame's wait.
        LoadingAnimation* animation = loadingAnimation.Get();
        if (animation) animation->SetProgressBar(load->Progress());
        if (load->Progress() >= kReadyProgress) {
            if (animation) {
                animation->SetProgressBar(1);
                animation->StopAnimation();
            }
            // Comes last because a Single load replaces the current scene once it activates.
            load->SetAllowSceneActivation(true);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace core
