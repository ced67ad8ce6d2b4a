/*
 * Applies the older screens' frame pacing and sleep settings to the current engine, then measures
 * the real screen against the design size.
 */
#include "core/legacy/ScreenSizeManager.h"

#include "engine/core/Engine.h"
#include "engine/input/Screen.h"

namespace core {

void ScreenSizeManager::TargetFrameRateReset() {
    engine::Engine& e = engine::Engine::Current();
    e.SetVSyncCount(0);
    e.SetTargetFrameRate(FPS);
}

void ScreenSizeManager::WhenStarted() {
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    TargetFrameRateReset();
    engine::Engine::Current().SetFixedDeltaTime(FIXED_TIME_STEP);
    // The cast keeps the fraction: 1125 pixels across give 1.5.
    _screenRatioX = static_cast<float>(engine::Screen::Width()) / DEFAULT_SCREEN_WIDTH;
    _screenRatioY = static_cast<float>(engine::Screen::Height()) / DEFAULT_SCREEN_HEIGHT;
}

}  // namespace core
