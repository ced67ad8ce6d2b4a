/*
 * Feeds simulated device input to the current engine along two paths. Touch, mouse, key and text
 * events join a queue that takes effect at the next Input phase, while sensor and location values,
 * and the flag that a mouse is present, are written to the state at once. Button and key numbers
 * are checked before queueing, because the code that applies events uses them as indices. The
 * compound gestures just queue their parts in order and rely on the frame step to spread them out.
 */
#include "engine/input/InputInjector.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace engine {

namespace {
using Kind = detail::InputEvent::Kind;

// `hasPosition` separates a lift with no position from one at (0, 0). Fetching the state also
// installs the Input phase hook if this is its first use.
void Queue(Kind kind, int id, Vector2 position = {}, bool hasPosition = false) {
    detail::InputEvent ev{kind, id, position, hasPosition, {}};
    detail::CurrentInput().queue.push_back(std::move(ev));
}

bool ValidButton(int button) {
    if (button < 0 || button >= detail::MouseButtonCount) {
        Debug::LogError("Invalid mouse button " + std::to_string(button));
        return false;
    }
    return true;
}

// Logs and refuses a bad code here, while the queries in `Input` answer false for one without
// logging.
bool ValidKey(KeyCode key) {
    int k = static_cast<int>(key);
    if (k <= 0 || k >= KeyCodeCount) {
        Debug::LogError("Invalid key code " + std::to_string(k));
        return false;
    }
    return true;
}

int MouseOfKey(KeyCode key) {
    int k = static_cast<int>(key);
    int m0 = static_cast<int>(KeyCode::Mouse0);
    return (k >= m0 && k <= static_cast<int>(KeyCode::Mouse6)) ? k - m0 : -1;
}
}  // namespace

void InputInjector::TouchDown(int fingerId, Vector2 position) {
    Queue(Kind::TouchDown, fingerId, position, true);
}
void InputInjector::TouchMove(int fingerId, Vector2 position) {
    Queue(Kind::TouchMove, fingerId, position, true);
}
void InputInjector::TouchUp(int fingerId) {
    Queue(Kind::TouchUp, fingerId);
}
void InputInjector::TouchUp(int fingerId, Vector2 position) {
    Queue(Kind::TouchUp, fingerId, position, true);
}
void InputInjector::TouchCancel(int fingerId) {
    Queue(Kind::TouchCancel, fingerId);
}
// Both events may be queued in one go: the lift is held back a frame, so the touch is seen as
// Began before it ends.
void InputInjector::Tap(int fingerId, Vector2 position) {
    TouchDown(fingerId, position);
    TouchUp(fingerId);
}

void InputInjector::MouseMove(Vector2 position) {
    // Set right away rather than through the queue. From the next Input phase on, touches no
    // longer drive the mouse.
    detail::CurrentInput().mousePresent = true;
    Queue(Kind::MouseMove, 0, position, true);
}
void InputInjector::MouseDown(int button) {
    if (!ValidButton(button)) return;
    detail::CurrentInput().mousePresent = true;
    Queue(Kind::MouseDown, button);
}
void InputInjector::MouseUp(int button) {
    if (!ValidButton(button)) return;
    detail::CurrentInput().mousePresent = true;
    Queue(Kind::MouseUp, button);
}
// The move goes first, so the press is already seen at the new position. The release follows one
// frame later.
void InputInjector::MouseClick(int button, Vector2 position) {
    MouseMove(position);
    MouseDown(button);
    MouseUp(button);
}
void InputInjector::Scroll(Vector2 delta) {
    detail::CurrentInput().mousePresent = true;
    // The scroll amount travels in the event's position field.
    Queue(Kind::Scroll, 0, delta, true);
}

void InputInjector::KeyDown(KeyCode key) {
    // Mouse codes become button events, so the press shows through both the key and the button
    // queries.
    if (int m = MouseOfKey(key); m >= 0) return MouseDown(m);
    if (ValidKey(key)) Queue(Kind::KeyDown, static_cast<int>(key));
}
void InputInjector::KeyUp(KeyCode key) {
    if (int m = MouseOfKey(key); m >= 0) return MouseUp(m);
    if (ValidKey(key)) Queue(Kind::KeyUp, static_cast<int>(key));
}
void InputInjector::PressKey(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}
// The whole text arrives in a single frame and sets no key flags; use `PressKey` for code that
// reads keys.
void InputInjector::Type(std::string_view text) {
    detail::InputEvent ev{Kind::Text, 0, {}, false, std::string(text)};
    detail::CurrentInput().queue.push_back(std::move(ev));
}

void InputInjector::SetAcceleration(Vector3 acceleration) {
    detail::CurrentInput().acceleration = acceleration;
}
void InputInjector::SetGyroAvailable(bool available) {
    // Takes effect at once. While unavailable, the gyroscope reads zero even if enabled, but keeps
    // its stored values.
    detail::CurrentInput().gyro._available = available;
}
void InputInjector::SetGyroRotationRate(Vector3 rate, Vector3 unbiased) {
    auto& g = detail::CurrentInput().gyro;
    g._rotationRate = rate;
    g._rotationRateUnbiased = unbiased;
}
void InputInjector::SetGyroAttitude(Quaternion attitude) {
    detail::CurrentInput().gyro._attitude = attitude;
}
void InputInjector::SetGyroGravity(Vector3 gravity, Vector3 userAcceleration) {
    auto& g = detail::CurrentInput().gyro;
    g._gravity = gravity;
    g._userAcceleration = userAcceleration;
}
void InputInjector::SetCompassHeading(float trueHeading, float magneticHeading, float accuracy) {
    auto& c = detail::CurrentInput().compass;
    c._trueHeading = trueHeading;
    c._magneticHeading = magneticHeading;
    c._headingAccuracy = accuracy;
    // Stamped with the engine's clock at the moment of the call, whether or not the compass is
    // enabled.
    c._timestamp = Engine::Current().RealtimeSinceStartup();
}
void InputInjector::SetLocationEnabledByUser(bool enabled) {
    detail::CurrentInput().location._enabledByUser = enabled;
}
void InputInjector::SetLocationStartOutcome(bool fails, int framesToStart) {
    auto& l = detail::CurrentInput().location;
    l._fails = fails;
    // A negative frame count is taken as 0.
    l._framesToStart = framesToStart < 0 ? 0 : framesToStart;
}
void InputInjector::SetLocation(const LocationInfo& fix) {
    detail::CurrentInput().location._last = fix;
}

void InputInjector::Reset() {
    detail::CurrentInput().Reset();
}

}  // namespace engine
