/*
 * Turns queued input events into one frame's state and answers the `Input` queries from it.
 * `InputInjector` fills the queue, the engine's Input phase runs `ApplyFrame` once a frame, and
 * the queries read the result from the state that `CurrentInput` finds for the current engine.
 * Down and up flags last a single frame, so an event that would undo a change made in the same
 * frame is carried over to the next. Queued events therefore show only after the next Input phase.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace engine {
namespace detail {

InputState::InputState() = default;

InputState::~InputState() {
    // The registry dies with its engine, which drops its hooks anyway; nothing to undo.
}

// The state lives in the engine's registry, so each engine has its own. An unset `hookKey` marks
// first use; setting it keeps `ApplyFrame` from being installed twice and run twice a frame. The
// hook holds a reference to the state, which must stay at the same address while the hook can run.
InputState& CurrentInput() {
    Engine& e = Engine::Current();
    InputState& s = e.GetRegistry().Get<InputState>();
    if (!s.hookKey) {
        s.engine = &e;
        s.hookKey = e.AddPhaseHook(FramePhase::Input, [&s] { s.ApplyFrame(); });
    }
    return s;
}

// Drops pending events and releases everything without reporting an up or ended transition. The
// mouse position, `mousePresent`, the touch settings, the sensors and the installed hook stay as
// they are.
void InputState::Reset() {
    queue.clear();
    touches.clear();
    keyHeld.reset(), keyDown.reset(), keyUp.reset();
    mouseHeld.reset(), mouseDown.reset(), mouseUp.reset();
    mouseDelta = scroll = Vector2::Zero();
    inputString.clear();
    simulatedFingerActive = false;
    simulatedFinger = -1;
}

// The order matters: old transitions are cleared, then the queue is applied, then the first finger
// is mirrored to the mouse. A tap queued as down and up at once gives Began in frame 1, Ended in
// frame 2 and no touch in frame 3.
void InputState::ApplyFrame() {
    float dt = engine ? engine->UnscaledDeltaTime() : 0.0f;

    // Last frame's transitions are over: ended fingers leave, held ones become stationary.
    keyDown.reset(), keyUp.reset();
    mouseDown.reset(), mouseUp.reset();
    mouseDelta = scroll = Vector2::Zero();
    inputString.clear();
    // Runs before the queue, so a finger id that ended last frame is free again for a deferred
    // touch down.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::Zero();
        // Time adds up while a finger rests: at 0.02 s a frame, a touch reads 0 when it begins,
        // then 0.02, then 0.04. A move or lift below sets it to the current frame's time.
        t.deltaTime += dt;
    }

    // Apply the queue; whatever would undo this frame's own change waits for the next frame,
    // and so does everything queued after it for the same finger, key or button.
    std::vector<InputEvent> carried;
    std::unordered_set<long long> deferred;
    // Holds only fingers that began or ended this frame. Keys and buttons need no entry, as their
    // down and up bits tell the same.
    std::unordered_set<long long> changed;
    // The family fills the upper 32 bits, so finger 1, button 1 and key 1 stay distinct. The cast
    // to unsigned keeps a negative id from spreading its sign into the family bits.
    auto keyOf = [](int family, int id) {
        return (static_cast<long long>(family) << 32) ^ static_cast<unsigned>(id);
    };
    // Also finds a finger that ended this frame, since it stays in the list until the next one.
    auto findTouch = [this](int finger) -> int {
        for (size_t i = 0; i < touches.size(); ++i)
            if (touches[i].fingerId == finger) return static_cast<int>(i);
        return -1;
    };

    for (InputEvent& ev : queue) {
        using K = InputEvent::Kind;
        // Family 0 covers mouse moves, scrolling and text. These add up within a frame and undo
        // nothing, so they are never deferred.
        int family = 0;
        switch (ev.kind) {
            case K::TouchDown:
            case K::TouchMove:
            case K::TouchUp:
            case K::TouchCancel:
                family = 1;
                break;
            case K::MouseDown:
            case K::MouseUp:
                family = 2;
                break;
            case K::KeyDown:
            case K::KeyUp:
                family = 3;
                break;
            default:
                family = 0;
                break;
        }
        long long key = keyOf(family, ev.id);
        // Keeps events in order. For a key queued down, up, down, the first down applies and the
        // up is deferred; without this check the second down would find the key held and be lost.
        // With it, the three changes land in three successive frames.
        if (family != 0 && deferred.count(key)) {
            carried.push_back(std::move(ev));
            continue;
        }
        // Moves the event away, so `ev` must not be read after this is called.
        auto defer = [&] {
            deferred.insert(key);
            carried.push_back(std::move(ev));
        };
        switch (ev.kind) {
            case K::TouchDown: {
                int i = findTouch(ev.id);
                if (i >= 0) {
                    // A finger that ended this frame may come down again in the next. One that is
                    // still down gets a warning and the event is dropped.
                    if (touches[i].phase == TouchPhase::Ended || touches[i].phase == TouchPhase::Canceled) {
                        defer();
                    } else {
                        Debug::LogWarning("Input: finger " + std::to_string(ev.id) + " is already down");
                    }
                    break;
                }
                Touch t;
                t.fingerId = ev.id;
                t.position = t.rawPosition = ev.position;
                t.phase = TouchPhase::Began;
                t.deltaTime = 0;
                touches.push_back(t);
                changed.insert(key);
                break;
            }
            case K::TouchMove: {
                int i = findTouch(ev.id);
                if (i < 0) {
                    Debug::LogWarning("Input: finger " + std::to_string(ev.id) + " moved without being down");
                    break;
                }
                Touch& t = touches[i];
                // Moving now would overwrite Began before anyone could see it.
                if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended ||
                    t.phase == TouchPhase::Canceled) {
                    defer();
                    break;
                }
                // Several moves in a frame add up: from x = 10 to 13 to 20 gives a delta of 10,
                // not 7.
                t.deltaPosition += ev.position - t.position;
                t.position = ev.position;
                t.phase = TouchPhase::Moved;
                t.deltaTime = dt;
                break;
            }
            case K::TouchUp:
            case K::TouchCancel: {
                int i = findTouch(ev.id);
                if (i < 0) {
                    Debug::LogWarning("Input: finger " + std::to_string(ev.id) +
                                      " lifted without being down");
                    break;
                }
                Touch& t = touches[i];
                // Blocks a lift in the frame the finger began, or a second lift. A move does not
                // enter `changed`, so a move and a lift can share a frame; the touch then reads
                // Ended and keeps the move's delta.
                if (changed.count(key)) {
                    defer();
                    break;
                }
                // A lift without a position leaves the finger where it was last seen.
                if (ev.hasPosition) {
                    t.deltaPosition += ev.position - t.position;
                    t.position = ev.position;
                }
                t.phase = ev.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                t.deltaTime = dt;
                changed.insert(key);
                break;
            }
            case K::MouseMove:
                mouseDelta += ev.position - mousePosition;
                mousePosition = ev.position;
                break;
            case K::Scroll:
                scroll += ev.position;
                break;
            case K::MouseDown:
                // A press after a release in the same frame waits, and a press of a button already
                // held is ignored. The id is used as an index without a check, so it must be valid
                // when queued. Keys follow the same pattern.
                if (mouseUp[ev.id]) {
                    defer();
                } else if (!mouseHeld[ev.id]) {
                    mouseHeld[ev.id] = mouseDown[ev.id] = true;
                }
                break;
            case K::MouseUp:
                if (mouseDown[ev.id]) {
                    defer();
                } else if (mouseHeld[ev.id]) {
                    mouseHeld[ev.id] = false;
                    mouseUp[ev.id] = true;
                }
                break;
            case K::KeyDown:
                if (keyUp[ev.id]) {
                    defer();
                } else if (!keyHeld[ev.id]) {
                    keyHeld[ev.id] = keyDown[ev.id] = true;
                }
                break;
            case K::KeyUp:
                if (keyDown[ev.id]) {
                    defer();
                } else if (keyHeld[ev.id]) {
                    keyHeld[ev.id] = false;
                    keyUp[ev.id] = true;
                }
                break;
            case K::Text:
                inputString += ev.text;
                break;
        }
    }
    // Deferred events come first next frame, because new ones are queued behind them.
    queue = std::move(carried);

    // On a phone the first finger doubles as the left mouse button.
    if (simulateMouse && !mousePresent) {
        if (!simulatedFingerActive) {
            for (const Touch& t : touches) {
                // Only a finger that begins this frame can take the role. When the driving finger
                // lifts, another finger already down does not replace it.
                if (t.phase == TouchPhase::Began) {
                    simulatedFingerActive = true;
                    simulatedFinger = t.fingerId;
                    mouseHeld[0] = mouseDown[0] = true;
                    break;
                }
            }
        }
        if (simulatedFingerActive) {
            auto it = std::find_if(touches.begin(), touches.end(),
                                   [&](const Touch& t) { return t.fingerId == simulatedFinger; });
            // The finger can leave unseen if simulation was off while it lifted. The button is
            // released here, or it would stay held.
            if (it == touches.end()) {
                simulatedFingerActive = false;
                if (mouseHeld[0]) mouseHeld[0] = false, mouseUp[0] = true;
            } else {
                // Applies on the first frame as well: with the pointer at (0, 0), a finger landing
                // at (100, 50) reports that whole jump as the delta.
                mouseDelta += it->position - mousePosition;
                mousePosition = it->position;
                if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) {
                    simulatedFingerActive = false;
                    mouseHeld[0] = false;
                    mouseUp[0] = true;
                }
            }
        }
    }

    location.Advance();
}

}  // namespace detail

namespace {
detail::InputState& S() {
    return detail::CurrentInput();
}

bool ValidButton(int button) {
    if (button < 0 || button >= detail::MouseButtonCount) {
        Debug::LogError("Invalid mouse button " + std::to_string(button));
        return false;
    }
    return true;
}

// Code 0 and codes out of range give -1, which the key queries answer with false and no log.
int KeyIndex(KeyCode key) {
    int k = static_cast<int>(key);
    return (k > 0 && k < KeyCodeCount) ? k : -1;
}

int MouseOfKey(KeyCode key) {
    int k = static_cast<int>(key);
    int m0 = static_cast<int>(KeyCode::Mouse0);
    return (k >= m0 && k <= static_cast<int>(KeyCode::Mouse6)) ? k - m0 : -1;
}

// Touches as reported: with multi-touch off, only the first one.
size_t VisibleTouches(const detail::InputState& s) {
    return s.multiTouch ? s.touches.size() : std::min<size_t>(1, s.touches.size());
}
}  // namespace

// Fetching the state is enough, since `CurrentInput` installs the hook as a side effect.
void Input::EnsureInstalled() {
    S();
}

int Input::TouchCount() {
    auto& s = S();
    return static_cast<int>(VisibleTouches(s));
}

Touch Input::GetTouch(int index) {
    auto& s = S();
    if (index < 0 || static_cast<size_t>(index) >= VisibleTouches(s)) {
        Debug::LogError("Index out of bounds.");
        return Touch{};
    }
    return s.touches[static_cast<size_t>(index)];
}

std::vector<Touch> Input::Touches() {
    auto& s = S();
    return {s.touches.begin(), s.touches.begin() + static_cast<std::ptrdiff_t>(VisibleTouches(s))};
}

bool Input::MultiTouchEnabled() {
    return S().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    S().multiTouch = enabled;
}
bool Input::SimulateMouseWithTouches() {
    return S().simulateMouse;
}
void Input::SetSimulateMouseWithTouches(bool simulate) {
    S().simulateMouse = simulate;
}
bool Input::MousePresent() {
    return S().mousePresent;
}

bool Input::GetMouseButtonDown(int button) {
    // The check must come first, as the short circuit keeps a bad index from reaching the flags.
    return ValidButton(button) && S().mouseDown[button];
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && S().mouseHeld[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && S().mouseUp[button];
}
Vector3 Input::MousePosition() {
    return Vector3(S().mousePosition.x, S().mousePosition.y, 0);
}
Vector2 Input::MouseScrollDelta() {
    return S().scroll;
}

bool Input::GetKeyDown(KeyCode key) {
    // Mouse codes are looked up among the button flags, because the injector queues them as button
    // events and their key bits are never set.
    if (int m = MouseOfKey(key); m >= 0) return S().mouseDown[m];
    int k = KeyIndex(key);
    return k >= 0 && S().keyDown[k];
}
bool Input::GetKey(KeyCode key) {
    if (int m = MouseOfKey(key); m >= 0) return S().mouseHeld[m];
    int k = KeyIndex(key);
    return k >= 0 && S().keyHeld[k];
}
bool Input::GetKeyUp(KeyCode key) {
    if (int m = MouseOfKey(key); m >= 0) return S().mouseUp[m];
    int k = KeyIndex(key);
    return k >= 0 && S().keyUp[k];
}

bool Input::AnyKey() {
    return S().keyHeld.any() || S().mouseHeld.any();
}
bool Input::AnyKeyDown() {
    return S().keyDown.any() || S().mouseDown.any();
}
// The reference points into the live state, and the next Input phase rewrites it. Copy the text to
// keep it longer.
const std::string& Input::InputString() {
    return S().inputString;
}

float Input::GetAxisRaw(std::string_view axisName) {
    auto& s = S();
    auto held = [&](KeyCode k) { return s.keyHeld[static_cast<size_t>(k)]; };
    if (axisName == "Mouse ScrollWheel") return s.scroll.y;
    if (axisName == "Mouse X") return s.mouseDelta.x;
    if (axisName == "Mouse Y") return s.mouseDelta.y;
    if (axisName == "Horizontal") {
        // Either key of a pair counts once: D with the right arrow is still 1, and D with A
        // cancels to 0.
        float v = 0;
        if (held(KeyCode::RightArrow) || held(KeyCode::D)) v += 1;
        if (held(KeyCode::LeftArrow) || held(KeyCode::A)) v -= 1;
        return v;
    }
    if (axisName == "Vertical") {
        float v = 0;
        if (held(KeyCode::UpArrow) || held(KeyCode::W)) v += 1;
        if (held(KeyCode::DownArrow) || held(KeyCode::S)) v -= 1;
        return v;
    }
    Debug::LogError("Input Axis " + std::string(axisName) + " is not setup.");
    return 0;
}

// Axes are not smoothed: scripted input gives whole steps, which keeps tests exact.
float Input::GetAxis(std::string_view axisName) {
    return GetAxisRaw(axisName);
}

// A key cleared here reads as released with no up transition. Its later release event is ignored,
// since the key no longer counts as held. Events still in the queue are kept.
void Input::ResetInputAxes() {
    auto& s = S();
    s.keyDown.reset(), s.keyUp.reset(), s.keyHeld.reset();
    s.mouseDown.reset(), s.mouseUp.reset();
    s.mouseDelta = s.scroll = Vector2::Zero();
}

Vector3 Input::Acceleration() {
    return S().acceleration;
}
// Returns the live object, so callers enable and configure the sensor through it.
Gyroscope& Input::Gyro() {
    return S().gyro;
}
Compass& Input::GetCompass() {
    return S().compass;
}
LocationService& Input::Location() {
    return S().location;
}

}  // namespace engine
