#pragma once
#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

// Values of `Screen::SleepTimeout`.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The current engine's screen: a portrait phone (1080 x 1920) until told otherwise.
class Screen {
public:
    static int Width();
    static int Height();
    // Changes the resolution; the safe area follows unless one was set explicitly.
    static void SetResolution(int width, int height);
    // The part of the screen not covered by notches and rounded corners, in pixels.
    static Rect SafeArea();
    static void SetSafeArea(const Rect& area);
    static float Dpi();
    static void SetDpi(float dpi);
    // Switching between the portrait and landscape families swaps width and height.
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);
    static bool FullScreen();
    static void SetFullScreen(bool fullScreen);
    // Seconds without input before the display dims, or a `SleepTimeout` value.
    static int SleepTimeout();
    static void SetSleepTimeout(int value);
    // Grows with every change of size or safe area, so layout can notice cheaply.
    static unsigned Revision();
};

}  // namespace engine
