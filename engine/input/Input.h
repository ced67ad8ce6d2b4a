#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Compass.h"
#include "engine/input/Gyroscope.h"
#include "engine/input/KeyCode.h"
#include "engine/input/LocationService.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The input devices of the current engine as they stand this frame. Nothing here reads a real
// device: tests and the host simulator queue input with `InputInjector`, and the engine's Input
// phase turns the queue into this frame's state (installed on first use of either).
class Input {
public:
    // Touches, in the order the fingers went down. Ended and cancelled touches are reported
    // for the frame they ended in and gone the frame after.
    static int TouchCount();
    // Logs and returns a default touch for an index out of range.
    static Touch GetTouch(int index);
    static std::vector<Touch> Touches();
    static bool TouchSupported() { return true; }
    static bool MultiTouchEnabled();
    // With multi-touch off only the first finger is reported.
    static void SetMultiTouchEnabled(bool enabled);
    // With this on (the default) the first touch also drives mouse button 0 and the mouse
    // position, as on a phone, unless a real mouse was injected.
    static bool SimulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool simulate);

    // Mouse: buttons 0 (left), 1 (right), 2 (middle), and up to 6.
    static bool MousePresent();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 MousePosition();
    static Vector2 MouseScrollDelta();

    // Keys; the Mouse0..Mouse6 codes read the mouse buttons.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or mouse button held / pressed this frame.
    static bool AnyKey();
    static bool AnyKeyDown();
    // Characters typed this frame ('\b' for backspace, '\n' for return).
    static const std::string& InputString();

    // Virtual axes: "Mouse ScrollWheel", "Mouse X", "Mouse Y", "Horizontal" and "Vertical"
    // (arrows or WASD, -1..1). An unknown axis is logged and reads 0.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);
    // Clears this frame's keys, buttons and axes.
    static void ResetInputAxes();

    static Vector3 Acceleration();
    static Gyroscope& Gyro();
    static Compass& GetCompass();
    static LocationService& Location();

    // Installs the input step into the current engine (done by every call here on first use).
    static void EnsureInstalled();
};

}  // namespace engine
