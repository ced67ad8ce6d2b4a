#pragma once

namespace content {

// The game selector's content scene "GameSelector": its root "GameSelectorSceneController" with
// the controller, the selector screen and the tutorial overlay, as the scene's editor would have
// set them. Registers the scene with the current engine's scene manager (replacing an earlier
// builder of that name) and the templates it is made of.
void RegisterGameSelectorScene();

}  // namespace content
