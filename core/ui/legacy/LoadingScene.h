#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace core {

class LoadingAnimation;

// The older loading scene: plays the loading animation while the AR game scene loads, and lets
// the scene in once it is ready.
class LoadingScene : public engine::Component {
public:
    static constexpr const char* SceneName = "ARGameScene";

    engine::Ref<LoadingAnimation> loadingAnimation;

    // A scene the build does not hold is logged and nothing is loaded.
    void WhenStarted() override;

private:
    engine::Routine LoadScene();
};

}  // namespace core
