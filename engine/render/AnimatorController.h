#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// A test on one parameter: If / IfNot for bools and triggers; Greater, Less, Equals, NotEqual
// against the threshold for floats and ints.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// A named point of a state's timeline at which a message is sent to the animator's object.
struct AnimationEvent {
    float normalizedTime = 0;
    std::string functionName;
    std::string stringParameter;
};

struct AnimatorStateData {
    std::string name;
    std::string tag;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    float speed = 1;
    // A float parameter that multiplies the speed, when named.
    std::string speedParameter;
    std::vector<AnimationEvent> events;
};

// A transition from a state (or from any state when `from` is empty) to a state. With an exit
// time it can only be taken as the source's normalised time crosses the exit time (every loop
// when the exit time is below 1), and only if its conditions hold then; without one it needs at
// least one condition and is taken on the first update where they all hold. Transitions switch at
// once: `duration` is kept for callers but no blend is modelled. The destination starts at
// `offset` (normalised).
struct AnimatorTransitionData {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    float offset = 0;
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorLayerData {
    std::string name;
    float defaultWeight = 1;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransitionData> transitions;

    const AnimatorStateData* FindState(std::string_view name) const;
};

// The graph an animator runs: parameters and layers of states and transitions.
//
// JSON form (keys in camelCase; every key but names optional):
//   {
//     "name": "Player",
//     "parameters": [ {"name": "Jump", "type": "trigger"},            // float | int | bool | trigger
//                     {"name": "Speed", "type": "float", "default": 0} ],
//     "layers": [ {
//       "name": "Base Layer", "weight": 1, "defaultState": "Idle",
//       "states": [ {"name": "Idle", "length": 1.5, "loop": true, "speed": 1, "tag": "",
//                    "speedParameter": "", "events": [ {"time": 0.5, "function": "Step", "argument": "L"} ]}
//                    ],
//       "transitions": [ {"from": "Idle", "to": "Jump",                // "from": "" or "*" = any state
//                         "conditions": [ {"parameter": "Jump", "mode": "if"} ],
//                         // modes: if | ifNot | greater | less | equals | notEqual, with "threshold"
//                         "hasExitTime": false, "exitTime": 1, "duration": 0.25, "offset": 0,
//                         "canTransitionToSelf": true} ]
//     } ]
//   }
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorLayerData> layers;

    const AnimatorControllerParameter* FindParameter(std::string_view name) const;

    // Errors (bad JSON, a missing name, a transition to an unknown state, an unknown parameter
    // type or condition mode) are logged with their path and give none.
    static std::optional<AnimatorController> FromJson(std::string_view json);
};

}  // namespace engine
