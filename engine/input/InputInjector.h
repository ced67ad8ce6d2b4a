#pragma once
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/LocationService.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Scripted input for the current engine. Events are queued and become the state `Input`
// reports in the next frame's Input phase, in the order queued. An event that would undo one
// already applied in that frame (a finger lifted in the frame it went down, a key released in
// the frame it was pressed) is carried to the following frame, so every press is seen down for
// at least one frame. Sensor readings (gyroscope, compass, location, acceleration) apply at once.
class InputInjector {
public:
    // Touches, by finger id, in screen pixels. A held finger with no move reports Stationary.
    static void TouchDown(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchUp(int fingerId);
    static void TouchUp(int fingerId, Vector2 position);
    static void TouchCancel(int fingerId);
    // Down this frame and up the next.
    static void Tap(int fingerId, Vector2 position);

    // Mouse (marks the mouse present).
    static void MouseMove(Vector2 position);
    static void MouseDown(int button);
    static void MouseUp(int button);
    static void MouseClick(int button, Vector2 position);
    static void Scroll(Vector2 delta);

    // Keys.
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Down this frame and up the next.
    static void PressKey(KeyCode key);
    // The device back button, which reaches the game as Escape.
    static void BackButton() { PressKey(KeyCode::Escape); }
    // Characters typed (in UTF-8) for text fields; '\b' deletes, '\n' submits.
    static void Type(std::string_view text);

    // Sensors.
    static void SetAcceleration(Vector3 acceleration);
    static void SetGyroAvailable(bool available);
    static void SetGyroRotationRate(Vector3 rate, Vector3 unbiased);
    static void SetGyroAttitude(Quaternion attitude);
    static void SetGyroGravity(Vector3 gravity, Vector3 userAcceleration);
    static void SetCompassHeading(float trueHeading, float magneticHeading, float accuracy = 1.0f);
    static void SetLocationEnabledByUser(bool enabled);
    // Whether the next Start fails, and how many frames it takes to leave Initializing.
    static void SetLocationStartOutcome(bool fails, int framesToStart = 1);
    static void SetLocation(const LocationInfo& fix);

    // Drops queued events and all held touches, keys and buttons.
    static void Reset();
};

}  // namespace engine
