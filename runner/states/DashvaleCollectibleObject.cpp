/*
 * Subscribes to four events of the game controller while the object is enabled and passes each one
 * on through a delegate of its own, so a listener attaches to this object instead of the
 * controller. WhenEnabled and WhenDisabled mirror each other, and the Do methods hold no logic
 * beyond checking that a delegate is filled and calling it.
 */
#include "runner/states/DashvaleCollectibleObject.h"

#include "runner/game/DashvaleGameController.h"

namespace runner {

void DashvaleCollectibleObject::WhenEnabled() {
    DashvaleGameController* game = _gameController.Get();
    // Without a controller at this moment nothing is subscribed, and nothing here tries again
    // later.
    if (!game) return;
    game->OnGameStart += engine::Bind(this, &DashvaleCollectibleObject::DoGameStart);
    game->OnGameStopped += engine::Bind(this, &DashvaleCollectibleObject::DoGameStopped);
    game->OnPreviewModeLogIn += engine::Bind(this, &DashvaleCollectibleObject::DoPreviewModeLogIn);
    game->OnToggleLevelsGroupCompletedUI += engine::Bind(this, &DashvaleCollectibleObject::DoToggleLevelsGroupCompletedUI);
}

// Removal rebuilds the same object-and-method pairs that WhenEnabled added, so an event added
// there needs its line here too.
void DashvaleCollectibleObject::WhenDisabled() {
    DashvaleGameController* game = _gameController.Get();
    if (!game) return;
    game->OnGameStart -= engine::Bind(this, &DashvaleCollectibleObject::DoGameStart);
    game->OnGameStopped -= engine::Bind(this, &DashvaleCollectibleObject::DoGameStopped);
    game->OnPreviewModeLogIn -= engine::Bind(this, &DashvaleCollectibleObject::DoPreviewModeLogIn);
    game->OnToggleLevelsGroupCompletedUI -= engine::Bind(this, &DashvaleCollectibleObject::DoToggleLevelsGroupCompletedUI);
}

void DashvaleCollectibleObject::DoGameStart() {
    if (OnGameStarted) OnGameStarted();
}

void DashvaleCollectibleObject::DoGameStopped(const GameSummaryParameters& parameters) {
    if (OnGameStopped) OnGameStopped(parameters);
}

void DashvaleCollectibleObject::DoPreviewModeLogIn() {
    if (OnPreviewModeLogIn) OnPreviewModeLogIn();
}

void DashvaleCollectibleObject::DoToggleLevelsGroupCompletedUI(bool shown) {
    if (OnToggleLevelsGroupCompletedUI) OnToggleLevelsGroupCompletedUI(shown);
}

}  // namespace runner
