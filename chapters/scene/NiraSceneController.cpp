/*
 * Calls the UI root's Setup alone, and nothing when no root is set.
 */
#include "chapters/scene/NiraSceneController.h"

#include "session/ui/GameSceneUI.h"

namespace chapters {

void NiraSceneController::SetupGameSceneUI() {
    if (session::GameSceneUI* ui = _gameSceneUI.Get()) ui->Setup();
}

}  // namespace chapters
