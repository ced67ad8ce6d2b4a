/*
 * Runs a layered animation state machine: it advances each layer's current state in normalised
 * time, sends the timed events crossed on the way and moves between states when conditions on
 * named parameters hold. The controller is shared, const data, while this object holds the
 * changing part in _params and _layers, which run parallel to the controller's own lists and are
 * rebuilt by Rebind. Update goes through the layers in order, and UpdateLayer does enter, advance,
 * events, behaviours and then at most one transition. Callbacks run synchronously and may destroy
 * the animator, swap its controller or change state, so the code after them checks again before
 * going on.
 */
#include "engine/render/Animator.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

const char* ParameterTypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float:
            return "Float";
        case AnimatorControllerParameterType::Int:
            return "Int";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

// Whether `point`, or `point + k` for whole k >= 1 when `repeats`, lies in the window (from, to]
// (or [from, to] when `inclusive`). Normalised time is a sum of float steps, so a point that a
// whole number of frames should reach exactly may be missed by a hair; the window is shifted
// forward by a tiny slack, consistently, so such a point counts in that frame and not the next.
bool Crossed(float from, float to, float point, bool repeats, bool inclusive) {
    constexpr float slack = 1e-5f;
    // A window that runs backwards holds nothing, so a state played at negative speed sends no
    // events. An empty window counts only when inclusive, which lets a just-entered state with
    // zero delta still hit a point at its start time.
    if (!(to > from) && !(inclusive && to == from)) return false;
    float lo = inclusive ? from : from + slack, hi = to + slack;
    auto inWindow = [&](float x) { return (inclusive ? x >= lo : x > lo) && x <= hi; };
    if (!repeats) return inWindow(point);
    // First cycle whose point is not below lo. For a window from 0.9 to 1.1 and point 0.05, lo is
    // 0.90001, ceil(0.85001) gives 1, and 1.05 lies inside, so the point counts.
    float k = std::ceil(lo - point);
    // The point first occurs at its own value, not in earlier cycles. With lo 0.1 and point 1.5,
    // ceil gives -1, which would wrongly match 0.5.
    if (k < 0) k = 0;
    // More than one pass can be needed because an exclusive window rejects a point that lands
    // exactly on lo.
    for (; k + point <= hi; k += 1.0f)
        if (inWindow(k + point)) return true;
    return false;
}

// Parameters() returns a reference, so the empty result needs an object that outlives the call.
const std::vector<AnimatorControllerParameter> kNoParameters;

}  // namespace

// 32-bit FNV-1a over the bytes of the name. Iterating as unsigned char keeps bytes above 127 from
// being sign-extended, and the unsigned multiply wraps by definition. Callers may keep these
// values as ids, so a change here has to match wherever ids are produced.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Rebinding at once keeps _params and _layers the same length and order as the new controller's
// lists; the index-based code below depends on that. A null controller leaves both empty.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    Rebind();
}

void Animator::SetController(AnimatorController controller) {
    SetController(std::make_shared<const AnimatorController>(std::move(controller)));
}

const std::vector<AnimatorControllerParameter>& Animator::Parameters() const {
    return _controller ? _controller->parameters : kNoParameters;
}

// Resets parameters, weights and states to the controller's defaults without sending exit
// callbacks for the states being dropped. Attached behaviours are kept, since they are matched by
// name and not by index.
void Animator::Rebind() {
    _initialized = true;
    _params.clear();
    _layers.clear();
    if (!_controller) return;
    for (const auto& p : _controller->parameters)
        _params.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const auto& l : _controller->layers) {
        LayerRuntime rt;
        rt.weight = l.defaultWeight;
        if (!l.states.empty()) {
            // The first state is the fallback when no default is named or the name is not found.
            // If several states share the default's name, the last one wins here, whereas
            // FindStateInLayer returns the first.
            int def = 0;
            if (!l.defaultState.empty()) {
                for (size_t i = 0; i < l.states.size(); ++i)
                    if (l.states[i].name == l.defaultState) def = static_cast<int>(i);
            }
            rt.state = def;
            // The enter callbacks wait for the layer's first update, so binding a controller does
            // not itself run user code.
            rt.pendingEnter = true;
        }
        _layers.push_back(rt);
    }
}

// --- parameters ---

int Animator::ParamIndex(std::string_view name, AnimatorControllerParameterType type,
                         const char* what) const {
    // The returned index is valid for both the controller's parameters and _params. Each failure
    // logs a warning naming the calling method and gives -1, which setters treat as a no-op and
    // getters turn into false or zero.
    if (!_controller) {
        Debug::LogWarning(std::string("Animator.") + what +
                          ": Animator is not playing an AnimatorController");
        return -1;
    }
    const auto& ps = _controller->parameters;
    for (size_t i = 0; i < ps.size(); ++i) {
        if (ps[i].name != name) continue;
        bool triggerish =
            type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
        bool isTriggerish = ps[i].type == AnimatorControllerParameterType::Bool ||
                            ps[i].type == AnimatorControllerParameterType::Trigger;
        // Bools and triggers share their setters; ints and floats do not.
        if (ps[i].type != type && !(triggerish && isTriggerish)) {
            Debug::LogWarning(std::string("Animator.") + what + ": parameter '" + std::string(name) +
                              "' is a " + ParameterTypeName(ps[i].type) + ", not a " +
                              ParameterTypeName(type));
            return -1;
        }
        return static_cast<int>(i);
    }
    Debug::LogWarning("Parameter '" + std::string(name) + "' does not exist.");
    return -1;
}

int Animator::ParamIndexByHash(int id, AnimatorControllerParameterType type, const char* what) const {
    // The hash is only used to find the name; ParamIndex then does the type check and its warning.
    // Names are hashed again on each call, and if two collide the first in the list is taken.
    if (_controller)
        for (const auto& p : _controller->parameters)
            if (StringToHash(p.name) == id) return ParamIndex(p.name, type, what);
    // Goes through ParamIndex just to log its warning about the absent controller.
    if (!_controller) return ParamIndex("", type, what);
    Debug::LogWarning("Parameter with hash " + std::to_string(id) + " does not exist.");
    return -1;
}

// The flag stays set across updates until ResetTrigger clears it, a transition that names the
// trigger is taken, or Rebind restores the defaults.
void Animator::SetTrigger(std::string_view name) {
    int i = ParamIndex(name, AnimatorControllerParameterType::Trigger, "SetTrigger");
    if (i >= 0) _params[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    int i = ParamIndex(name, AnimatorControllerParameterType::Trigger, "ResetTrigger");
    if (i >= 0) _params[static_cast<size_t>(i)].b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    int i = ParamIndex(name, AnimatorControllerParameterType::Bool, "SetBool");
    if (i >= 0) _params[static_cast<size_t>(i)].b = value;
}
// Also accepts a trigger, in which case it tells whether the trigger is still waiting to be
// consumed.
bool Animator::GetBool(std::string_view name) const {
    int i = ParamIndex(name, AnimatorControllerParameterType::Bool, "GetBool");
    return i >= 0 && _params[static_cast<size_t>(i)].b;
}
void Animator::SetFloat(std::string_view name, float value) {
    int i = ParamIndex(name, AnimatorControllerParameterType::Float, "SetFloat");
    if (i >= 0) _params[static_cast<size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = ParamIndex(name, AnimatorControllerParameterType::Float, "GetFloat");
    return i >= 0 ? _params[static_cast<size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    int i = ParamIndex(name, AnimatorControllerParameterType::Int, "SetInteger");
    if (i >= 0) _params[static_cast<size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
    int i = ParamIndex(name, AnimatorControllerParameterType::Int, "GetInteger");
    return i >= 0 ? _params[static_cast<size_t>(i)].i : 0;
}
void Animator::SetTrigger(int id) {
    int i = ParamIndexByHash(id, AnimatorControllerParameterType::Trigger, "SetTrigger");
    if (i >= 0) _params[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(int id) {
    int i = ParamIndexByHash(id, AnimatorControllerParameterType::Trigger, "ResetTrigger");
    if (i >= 0) _params[static_cast<size_t>(i)].b = false;
}
void Animator::SetBool(int id, bool value) {
    int i = ParamIndexByHash(id, AnimatorControllerParameterType::Bool, "SetBool");
    if (i >= 0) _params[static_cast<size_t>(i)].b = value;
}
bool Animator::GetBool(int id) const {
    int i = ParamIndexByHash(id, AnimatorControllerParameterType::Bool, "GetBool");
    return i >= 0 && _params[static_cast<size_t>(i)].b;
}
void Animator::SetFloat(int id, float value) {
    int i = ParamIndexByHash(id, AnimatorControllerParameterType::Float, "SetFloat");
    if (i >= 0) _params[static_cast<size_t>(i)].f = value;
}
float Animator::GetFloat(int id) const {
    int i = ParamIndexByHash(id, AnimatorControllerParameterType::Float, "GetFloat");
    return i >= 0 ? _params[static_cast<size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(int id, int value) {
    int i = ParamIndexByHash(id, AnimatorControllerParameterType::Int, "SetInteger");
    if (i >= 0) _params[static_cast<size_t>(i)].i = value;
}
int Animator::GetInteger(int id) const {
    int i = ParamIndexByHash(id, AnimatorControllerParameterType::Int, "GetInteger");
    return i >= 0 ? _params[static_cast<size_t>(i)].i : 0;
}

// --- layers and states ---

std::string Animator::GetLayerName(int layer) const {
    if (!_controller || layer < 0 || layer >= LayerCount()) return {};
    return _controller->layers[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (int i = 0; i < LayerCount(); ++i)
        if (_controller->layers[static_cast<size_t>(i)].name == name) return i;
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        Debug::LogError("Animator.GetLayerWeight: layer index " + std::to_string(layer) + " out of bounds");
        return 0.0f;
    }
    return _layers[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) {
        Debug::LogError("Animator.SetLayerWeight: layer index " + std::to_string(layer) + " out of bounds");
        return;
    }
    _layers[static_cast<size_t>(layer)].weight = weight;
}

// Builds a snapshot by value, so callers can keep it while the layer moves on. An invalid layer or
// one with no state gives a default-constructed info.
AnimatorStateInfo Animator::Info(int layer) const {
    AnimatorStateInfo info;
    if (!_controller || layer < 0 || layer >= LayerCount()) return info;
    const LayerRuntime& rt = _layers[static_cast<size_t>(layer)];
    const AnimatorLayerData& data = _controller->layers[static_cast<size_t>(layer)];
    if (rt.state < 0) return info;
    const AnimatorStateData& s = data.states[static_cast<size_t>(rt.state)];
    info.name = s.name;
    info.layerName = data.name;
    info.tag = s.tag;
    info.length = s.length;
    // Not wrapped to the 0 to 1 range: a looping state two and a half cycles in reports 2.5.
    info.normalizedTime = rt.time;
    info.loop = s.loop;
    info.speed = s.speed;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    // With no controller, a non-negative index quietly returns a default info; a negative one is
    // an error either way.
    if (layer < 0 || (layer >= LayerCount() && _controller)) {
        Debug::LogError("Animator.GetCurrentAnimatorStateInfo: layer index " + std::to_string(layer) +
                        " out of bounds");
        return {};
    }
    return Info(layer);
}

// Accepts a bare state name or one prefixed with this layer's name. In a layer called Base, both
// Run and Base.Run find the state Run.
int Animator::FindStateInLayer(int layer, std::string_view stateName) const {
    if (!_controller || layer < 0 || layer >= LayerCount()) return -1;
    const AnimatorLayerData& data = _controller->layers[static_cast<size_t>(layer)];
    std::string_view shortName = stateName;
    // The size test demands at least one character after the dot and also keeps the index of the
    // dot in range.
    if (stateName.size() > data.name.size() + 1 && stateName.substr(0, data.name.size()) == data.name &&
        stateName[data.name.size()] == '.')
        shortName = stateName.substr(data.name.size() + 1);
    for (size_t i = 0; i < data.states.size(); ++i)
        if (data.states[i].name == shortName) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    return FindStateInLayer(layer, stateName) >= 0;
}

// Matches the hash of either the bare name or the layer-qualified name, the same two forms
// FindStateInLayer accepts as text.
bool Animator::HasState(int layer, int stateHash) const {
    if (!_controller || layer < 0 || layer >= LayerCount()) return false;
    const AnimatorLayerData& data = _controller->layers[static_cast<size_t>(layer)];
    for (const auto& s : data.states)
        if (StringToHash(s.name) == stateHash || StringToHash(data.name + "." + s.name) == stateHash)
            return true;
    return false;
}

// Switches immediately, running the exit and enter callbacks before it returns. Playing the state
// that is already current leaves it and enters it again at the given time.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!_controller) {
        Debug::LogWarning("Animator.Play: Animator is not playing an AnimatorController");
        return;
    }
    int target = -1, state = -1;
    // A negative layer means the first layer, in order, that has the state.
    if (layer < 0) {
        for (int l = 0; l < LayerCount() && state < 0; ++l)
            if ((state = FindStateInLayer(l, stateName)) >= 0) target = l;
    } else {
        target = layer;
        state = FindStateInLayer(layer, stateName);
    }
    if (state < 0) {
        Debug::LogWarning("Animator.Play: state '" + std::string(stateName) +
                          "' could not be found in layer " + std::to_string(layer));
        return;
    }
    Exit(target);
    // NaN or infinity would stick in the layer's time through all later additions, so such a value
    // starts the state at 0.
    Enter(target, state, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
}

// Turns the hash into a state name and a definite layer, then leaves the switch to the overload
// that takes a name. A negative layer searches them all; without a controller it ends at the
// warning below.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (_controller) {
        for (int l = 0; l < LayerCount(); ++l) {
            if (layer >= 0 && l != layer) continue;
            const AnimatorLayerData& data = _controller->layers[static_cast<size_t>(l)];
            for (const auto& s : data.states)
                if (StringToHash(s.name) == stateHash || StringToHash(data.name + "." + s.name) == stateHash)
                    return Play(s.name, l, normalizedTime);
        }
    }
    Debug::LogWarning("Animator.Play: no state with hash " + std::to_string(stateHash));
}

void Animator::AddStateBehaviour(std::string stateName, std::shared_ptr<AnimatorStateBehaviour> behaviour,
                                 int layer) {
    // The name is compared with the bare state name, so a layer prefix would not match here. A
    // negative layer applies to all layers. Attaching to a state that is already current does not
    // send an enter call.
    if (!behaviour) return;
    _behaviours.push_back({std::move(stateName), layer, std::move(behaviour)});
}

// which: 0 entered, 1 updated, 2 exited.
void Animator::NotifyBehaviours(int layer, int which) {
    if (_behaviours.empty()) return;
    // Taken once before the loop, so a behaviour that switches state does not change which of the
    // remaining ones are matched.
    AnimatorStateInfo info = Info(layer);
    Ref<Animator> self(this);
    // The copied shared pointers also keep each behaviour alive while it is being called.
    auto snapshot = _behaviours;  // a behaviour may attach others
    for (const auto& b : snapshot) {
        // A behaviour may have destroyed the animator, after which *this must not be passed to the
        // next one.
        if (!self) return;
        if (b.state != info.name || (b.layer >= 0 && b.layer != layer)) continue;
        try {
            if (which == 0)
                b.behaviour->WhenStateEntered(*this, info, layer);
            else if (which == 1)
                b.behaviour->WhenStateUpdated(*this, info, layer);
            else
                b.behaviour->WhenStateExited(*this, info, layer);
        } catch (const std::exception& e) {
            // An exception is logged and swallowed so the other behaviours are still notified and
            // the layer update can carry on.
            Debug::LogException(std::string("AnimatorStateBehaviour: ") + e.what());
        } catch (...) {
            Debug::LogException("AnimatorStateBehaviour: unknown exception");
        }
    }
}

// Announces leaving but does not change the layer's state; Enter overwrites that afterwards. The
// info is captured first so that stateExited still describes the state being left, even if a
// behaviour has changed it.
void Animator::Exit(int layer) {
    LayerRuntime& rt = _layers[static_cast<size_t>(layer)];
    if (rt.state < 0 || rt.pendingEnter) return;  // never announced, so nothing to leave
    AnimatorStateInfo info = Info(layer);
    Ref<Animator> self(this);
    NotifyBehaviours(layer, 2);
    if (self && stateExited) stateExited(*this, info, layer);
}

// Stores the new state before notifying, so handlers already see it as current. Returns true only
// if the animator still exists, has the same controller and is still in the requested state;
// UpdateLayer stops the layer when it gets false.
bool Animator::Enter(int layer, int state, float normalizedTime) {
    {
        // The reference is confined to this block because callbacks may rebind, which clears
        // _layers and would leave it dangling.
        LayerRuntime& rt = _layers[static_cast<size_t>(layer)];
        rt.state = state;
        rt.time = normalizedTime;
        // Makes the next update's window include its start, so an event placed exactly at the
        // entry time is sent.
        rt.fresh = true;
        rt.pendingEnter = false;
    }
    Ref<Animator> self(this);
    auto controller = _controller;  // a handler may swap the controller
    NotifyBehaviours(layer, 0);
    if (!self || _controller != controller) return false;
    if (stateEntered) stateEntered(*this, Info(layer), layer);
    return self && _controller == controller && _layers[static_cast<size_t>(layer)].state == state;
}

// All conditions must hold, and an empty list holds. A condition on an unknown parameter makes the
// whole transition fail.
bool Animator::ConditionsHold(const AnimatorTransitionData& t) const {
    for (const auto& c : t.conditions) {
        const AnimatorControllerParameter* p = _controller->FindParameter(c.parameter);
        if (!p) return false;
        // FindParameter points into the controller's parameter vector, so the pointer difference
        // is the index into the parallel _params.
        const ParamValue& v = _params[static_cast<size_t>(p - _controller->parameters.data())];
        // Brings every type to float for the threshold comparisons; bools and triggers become 1 or
        // 0, so Equals with threshold 1 means set. If and IfNot read the flag directly instead.
        float value = p->type == AnimatorControllerParameterType::Float ? v.f
                      : p->type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i)
                                                                        : (v.b ? 1.0f : 0.0f);
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Clears each trigger the taken transition mentions, so one SetTrigger does not fire it again on
// the next update. Other parameters keep their values.
void Animator::ConsumeTriggers(const AnimatorTransitionData& t) {
    for (const auto& c : t.conditions) {
        const AnimatorControllerParameter* p = _controller->FindParameter(c.parameter);
        if (p && p->type == AnimatorControllerParameterType::Trigger)
            _params[static_cast<size_t>(p - _controller->parameters.data())].b = false;
    }
}

void Animator::UpdateLayer(int layer, float deltaTime) {
    // Holding a reference keeps data, s and taken valid even if a handler replaces the controller
    // halfway through.
    auto controller = _controller;
    const AnimatorLayerData& data = controller->layers[static_cast<size_t>(layer)];
    Ref<Animator> self(this);
    // Announces the default state chosen by Rebind before its time moves. If a handler changes
    // things, this update of the layer ends here.
    if (_layers[static_cast<size_t>(layer)].pendingEnter) {
        int state = _layers[static_cast<size_t>(layer)].state;
        if (!Enter(layer, state, _layers[static_cast<size_t>(layer)].time)) return;
    }
    // Taken after Enter's callbacks and used only until the first event is sent, because a later
    // callback may rebuild _layers.
    LayerRuntime& rt = _layers[static_cast<size_t>(layer)];
    if (rt.state < 0) return;
    const int state = rt.state;
    const AnimatorStateData& s = data.states[static_cast<size_t>(state)];

    float speed = _speed * s.speed;
    if (!s.speedParameter.empty()) {
        const AnimatorControllerParameter* p = controller->FindParameter(s.speedParameter);
        // A speed parameter that is missing or not a Float is ignored, leaving the speed unscaled.
        if (p && p->type == AnimatorControllerParameterType::Float)
            speed *= _params[static_cast<size_t>(p - controller->parameters.data())].f;
    }
    float from = rt.time;
    // Time is counted in state lengths: with length 2, speed 1 and a delta of 0.5, it advances by
    // 0.25. A state of near-zero length avoids the division and jumps to 1 as soon as it plays
    // forwards, so it counts as finished.
    float to = s.length > 1e-6f ? from + deltaTime * speed / s.length
                                : (speed * deltaTime > 0 ? Mathf::Max(from, 1.0f) : from);
    rt.time = to;
    bool inclusive = rt.fresh;
    // Cleared before any callback, so that a handler which re-enters a state can set it again
    // without it being lost.
    rt.fresh = false;

    // Events: every cycle of a looping state, once otherwise.
    if (to > from || (inclusive && to == from)) {
        // Events go out in list order, not by time, and each at most once per update even if a
        // long step spans several cycles.
        for (const AnimationEvent& ev : s.events) {
            if (!Crossed(from, to, ev.normalizedTime, s.loop, inclusive)) continue;
            if (SceneObject* o = GetSceneObject()) o->SendMessage(ev.functionName, ev.stringParameter);
            // The message handler may have destroyed the animator, swapped the controller or
            // switched state; the remaining events belong to a state that is no longer playing.
            if (!self || _controller != controller || _layers[static_cast<size_t>(layer)].state != state)
                return;
        }
    }
    NotifyBehaviours(layer, 1);
    if (!self || _controller != controller || _layers[static_cast<size_t>(layer)].state != state) return;

    const AnimatorTransitionData* taken = nullptr;
    auto consider = [&](const AnimatorTransitionData& t) {
        // An exit time below 1 comes round in each cycle, whereas one of 1 or more is a single
        // point in total time: 2.5 is reached halfway through the third cycle.
        if (t.hasExitTime && !Crossed(from, to, t.exitTime, t.exitTime < 1.0f, inclusive)) return false;
        // With neither an exit time nor conditions, nothing would ever hold the transition back,
        // so it is not taken.
        if (!t.hasExitTime && t.conditions.empty()) return false;
        return ConditionsHold(t);
    };
    // Transitions with an empty source apply from any state and are tried before the state's own.
    // Within each group the first match in list order wins.
    for (const auto& t : data.transitions) {
        if (!t.from.empty()) continue;
        if (!t.canTransitionToSelf && t.to == s.name) continue;
        if (consider(t)) {
            taken = &t;
            break;
        }
    }
    if (!taken) {
        for (const auto& t : data.transitions) {
            if (t.from == s.name && consider(t)) {
                taken = &t;
                break;
            }
        }
    }
    if (!taken) return;
    int dest = FindStateInLayer(layer, taken->to);
    if (dest < 0) {
        Debug::LogWarning("Animator: transition to unknown state '" + taken->to + "'");
        return;
    }
    // Done after the destination is known, so a transition to an unknown state keeps its triggers
    // set, and before the callbacks, so a trigger set by a handler survives.
    ConsumeTriggers(*taken);
    float offset = taken->offset;
    Exit(layer);
    if (!self || _controller != controller) return;
    // The new state starts at the transition's offset; time left over from this step is not
    // carried into it.
    Enter(layer, dest, offset);
}

void Animator::Update(float deltaTime) {
    if (!_controller) return;
    if (!_initialized) Rebind();
    auto controller = _controller;
    Ref<Animator> self(this);
    for (int l = 0; l < LayerCount(); ++l) {
        UpdateLayer(l, deltaTime);
        // After a swap, the layers belong to the new controller, which begins with the next update
        // instead of partway through this one.
        if (!self || _controller != controller) return;
    }
}

void Animator::WhenEnabled() {
    // Enabling restarts from the defaults unless _keepStateOnDisable is set, and even then the
    // first time still has to bind.
    if (!_initialized || !_keepStateOnDisable) Rebind();
}

void Animator::EachFrame() {
    // This and EachFixedStep test the mode in opposite ways, so an animator is advanced by one of
    // them and its time is not counted twice.
    if (_updateMode == AnimatorUpdateMode::AnimatePhysics) return;
    Engine& e = Engine::Current();
    Update(_updateMode == AnimatorUpdateMode::UnscaledTime ? e.UnscaledDeltaTime() : e.DeltaTime());
}

void Animator::EachFixedStep() {
    if (_updateMode != AnimatorUpdateMode::AnimatePhysics) return;
    Update(Engine::Current().FixedDeltaTime());
}

}  // namespace engine
