#pragma once
#include "core/ui/panels/TweenFadeSplashUI.h"

namespace engine {
class SceneObject;
}

namespace core {

// The map service's splash, shown after a game's own splash: 0.25 s in, 2 s held, 0.25 s out.
class SplashMapServiceUI : public TweenFadeSplashUI {
public:
    // Lays the splash out on `root` (a rect-transform object): the service's logo and itself.
    static SplashMapServiceUI* Build(engine::SceneObject& root);

    void Setup() override;
    void Cleanup() override;

protected:
    float _showDuration() const override { return 0.25f; }
    float _hideDuration() const override { return 0.25f; }
    float _holdDuration() const override { return 2; }
};

}  // namespace core
