#pragma once

namespace chapters {

// The chapter game's content scene, build scene "Tumbra": its root "TumbraSceneController" with
// the controller, the UI root and its panels, the 3D root, the session's state machine with the
// framework's states, and the chapter game's data manager, as the scene's editor would have set
// them. Registers the scene with the current engine's scene manager (replacing an earlier builder
// of that name) and the chapter game's content record types.
void RegisterTumbraScene();

}  // namespace chapters
