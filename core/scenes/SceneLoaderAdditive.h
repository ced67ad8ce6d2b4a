#pragma once
#include "core/scenes/SceneLoader.h"

namespace core {

// Loads scenes of the build next to the scenes already loaded.
class SceneLoaderAdditive : public SceneLoader {
protected:
    engine::LoadSceneMode GetLoadSceneMode() const override { return engine::LoadSceneMode::Additive; }
};

}  // namespace core
