#pragma once
#include "core/ui/panels/TweenFadeSplashUI.h"
#include "engine/core/Ref.h"

namespace core {

class SplashMapServiceUI;

// A game's splash chained with the map service's: fades itself in over 0.25 s, then plays the
// map-service splash (0.25 s in, 2 s held, 0.25 s out), then calls the callback. It stays shown
// afterwards: the caller hides it.
class GameSplashScreensUI : public TweenFadeSplashUI {
public:
    static constexpr const char* TemplateName = "GameSplashScreensUI";
    // Registers the builder of the laid-out splash (with its map-service splash) under
    // `TemplateName` in the current engine.
    static void RegisterTemplate();

    GameSplashScreensUI() = default;
    // Defined where the referenced types are complete (clones copy the references).
    GameSplashScreensUI(const GameSplashScreensUI& other);

    // Laid out with the splash.
    engine::Ref<SplashMapServiceUI> uiMapService;

    // The splash set-up (hidden at alpha 0), then the map-service splash's.
    void Setup() override;
    // The splash clean-up; forgets the map-service splash.
    void Cleanup() override;

    void SplashTween(Callback callback = {}) override;

protected:
    float _showDuration() const override { return 0.25f; }
    float _hideDuration() const override { return 0.25f; }
    // Calls the callback; the splash stays as it is.
    void SplashTweenDone(Callback callback) override;

private:
    void UIMapServiceSetup();
    void UIMapServiceCleanup();
    void SplashProcess();
    void SplashProcessDone();
    void SplashShow();
    void SplashShowDone();
    void MapServiceSplash();
    void MapServiceSplashDone();

    Callback callbackSplash;
};

}  // namespace core
