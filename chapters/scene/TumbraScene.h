#pragma once
#include <functional>

namespace engine {
class Transform;
}
namespace session {
class GameStatesController;
}

namespace chapters {

// Builds the session's state machine with its states under the scene's root and returns it. The
// chapter game's own states live above this target, so they come in through this hook.
using TumbraStatesBuilder = std::function<session::GameStatesController*(engine::Transform* sceneRoot)>;

// Replaces the states the "Tumbra" scene is built with, for the current engine; an empty builder
// brings back the framework's own states, which the scene uses by default.
void SetTumbraStatesBuilder(TumbraStatesBuilder builder);

// The chapter game's content scene, build scene "Tumbra": its root "TumbraSceneController" with
// the controller, the UI root and its panels, the 3D root, the session's state machine (from the
// builder set above, else with the framework's states) and the chapter game's data manager, as the
// scene's editor would have set them. Registers the scene with the current engine's scene manager
// (replacing an earlier builder of that name) and the chapter game's content record types.
void RegisterTumbraScene();

}  // namespace chapters
