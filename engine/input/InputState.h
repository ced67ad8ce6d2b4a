#pragma once
// The per-engine state behind `Input` and `InputInjector`; not for game code.
#include <bitset>
#include <string>
#include <vector>

#include "engine/input/Compass.h"
#include "engine/input/Gyroscope.h"
#include "engine/input/KeyCode.h"
#include "engine/input/LocationService.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

inline constexpr int MouseButtonCount = 7;

struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        Scroll,
        KeyDown,
        KeyUp,
        Text
    };
    Kind kind;
    int id = 0;  // finger, button or key
    Vector2 position;
    bool hasPosition = false;
    std::string text;
};

struct InputState {
    InputState();
    ~InputState();
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    // Runs once per frame in the Input phase.
    void ApplyFrame();
    void Reset();

    int hookKey = 0;
    class Engine* engine = nullptr;

    std::vector<InputEvent> queue;
    std::vector<Touch> touches;

    std::bitset<KeyCodeCount> keyHeld, keyDown, keyUp;
    std::bitset<MouseButtonCount> mouseHeld, mouseDown, mouseUp;
    Vector2 mousePosition;
    Vector2 mouseDelta;
    Vector2 scroll;
    std::string inputString;
    bool mousePresent = false;
    bool multiTouch = true;
    bool simulateMouse = true;
    bool simulatedFingerActive = false;
    int simulatedFinger = -1;

    Vector3 acceleration{0, 0, -1};
    Gyroscope gyro;
    Compass compass;
    LocationService location;
};

// The current engine's input state, installing the Input phase step on first use.
InputState& CurrentInput();

}  // namespace engine::detail
