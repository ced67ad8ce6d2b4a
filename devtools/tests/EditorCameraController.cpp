/*
 * Removes the component in its own creation callback; it does nothing else.
 */
#include "devtools/tests/EditorCameraController.h"

#include "engine/core/Engine.h"

namespace devtools {

void EditorCameraController::WhenCreated() { engine::Destroy(this); }

}  // namespace devtools
