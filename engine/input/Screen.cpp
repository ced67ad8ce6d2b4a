/*
 * Keeps one engine's screen settings in a record held by that engine's registry, created with
 * phone defaults on first access through S(). The getters and setters work on that record, except
 * the sleep timeout pair, which goes straight to the engine. Changes of size or safe area also
 * raise the revision.
 */
#include "engine/input/Screen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    bool customSafeArea = false;
    Rect safeArea{0, 0, 1080, 1920};
    float dpi = 420;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool fullScreen = true;
    unsigned revision = 1;
};

ScreenState& S() {
    Registry& r = Engine::Current().GetRegistry();
    // An existing record returns here, so the camera hook below is installed only when this engine
    // has no record yet.
    if (ScreenState* s = r.Find<ScreenState>()) return *s;
    // Cameras without a target texture size themselves by this screen from now on.
    Camera::SetScreenSizeSource([] { return Vector2Int(Screen::Width(), Screen::Height()); });
    return r.Get<ScreenState>();
}

bool IsPortrait(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}
bool IsLandscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}
}  // namespace

int Screen::Width() {
    return S().width;
}
int Screen::Height() {
    return S().height;
}

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Screen resolution must be positive");
        return;
    }
    auto& s = S();
    s.width = width;
    s.height = height;
    if (!s.customSafeArea) s.safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    ++s.revision;
}

Rect Screen::SafeArea() {
    return S().safeArea;
}

void Screen::SetSafeArea(const Rect& area) {
    auto& s = S();
    s.safeArea = area;
    s.customSafeArea = true;
    ++s.revision;
}

float Screen::Dpi() {
    return S().dpi;
}
void Screen::SetDpi(float dpi) {
    S().dpi = dpi;
}
ScreenOrientation Screen::Orientation() {
    return S().orientation;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    auto& s = S();
    s.orientation = orientation;
    // Unknown, AutoRotation and a square screen never swap. 1080 x 1920 turned to LandscapeLeft
    // becomes 1920 x 1080, and LandscapeRight after that changes nothing but the orientation.
    bool swap =
        (IsPortrait(orientation) && s.width > s.height) || (IsLandscape(orientation) && s.height > s.width);
    if (swap) {
        // SetResolution leaves a custom safe area alone, so it is transposed here: (0, 100, 1080,
        // 1800) becomes (100, 0, 1800, 1080).
        bool custom = s.customSafeArea;
        Rect area = s.safeArea;
        SetResolution(s.height, s.width);
        if (custom) s.safeArea = Rect(area.y, area.x, area.height, area.width);
    }
}

bool Screen::FullScreen() {
    return S().fullScreen;
}
void Screen::SetFullScreen(bool fullScreen) {
    S().fullScreen = fullScreen;
}
int Screen::SleepTimeout() {
    return Engine::Current().SleepTimeout();
}
void Screen::SetSleepTimeout(int value) {
    Engine::Current().SetSleepTimeout(value);
}
unsigned Screen::Revision() {
    return S().revision;
}

}  // namespace engine
