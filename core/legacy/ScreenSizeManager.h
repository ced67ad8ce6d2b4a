#pragma once
#include "core/Singleton.h"

namespace core {

// The older screens' frame settings and their scale against the design screen.
class ScreenSizeManager : public Singleton<ScreenSizeManager> {
public:
    static constexpr int DEFAULT_SCREEN_WIDTH = 750;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 1334;
    static constexpr int FPS = 30;
    static constexpr float FIXED_TIME_STEP = 0.0334f;

    float ScreenRatioX() const { return _screenRatioX; }
    void SetScreenRatioX(float value) { _screenRatioX = value; }
    float ScreenRatioY() const { return _screenRatioY; }
    void SetScreenRatioY(float value) { _screenRatioY = value; }

    // Vertical sync off, FPS frames per second.
    static void TargetFrameRateReset();

    // The screen never sleeps; frame rate and fixed step as above; the ratios from the screen.
    void WhenStarted() override;

private:
    float _screenRatioX = 1;
    float _screenRatioY = 1;
};

}  // namespace core
