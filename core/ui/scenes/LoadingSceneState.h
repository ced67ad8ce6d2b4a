#pragma once
#include "core/ui/scenes/SceneState.h"
#include "engine/core/Ref.h"

namespace selector {
class LoadingSceneGame;
}

namespace core {

class IAppController;

// A scene state whose scene needs downloads: entering presents the loading game (texts, start of
// its loading phase) along with the load, and the curtain comes up at once, without a fade, for
// the loading game to take over.
class LoadingSceneState : public SceneState {
public:
    LoadingSceneState();
    // Defined where the referenced types are complete (clones copy the references).
    LoadingSceneState(const LoadingSceneState& other);

    void Setup() override;
    void Cleanup() override;

protected:
    // The scene state's, plus the app controller and its loading game when that is the scene kind.
    void SetupDependencies() override;
    void CleanupDependencies() override;
    void LoadScene() override;
    void EnterSceneTransition() override;
    // The texts, the loading game's start and the load.
    virtual void PresentLoadingGame();
    // The selected game's display name; subclasses set texts of their own.
    virtual void UpdateLoadingGameText();

    IAppController* _appController = nullptr;
    engine::Ref<selector::LoadingSceneGame> _loadingGame;
};

}  // namespace core
