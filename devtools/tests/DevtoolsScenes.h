#pragma once

namespace devtools {

// Registers the test and demo scenes, for gamelayer-host's open-scene.
void RegisterTestScenes();

}  // namespace devtools
