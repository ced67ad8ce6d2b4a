/*
 * Turns JSON text into an animator graph and finds states and parameters by name. `FromJson`
 * parses without exceptions, then walks the document in a fixed order: parameters first, then for
 * each layer its states, its default state and its transitions. The order matters because later
 * parts name earlier ones, and each name is checked against what is already stored. One `Reader`
 * supplies typed members or their defaults and remembers whether anything failed, so the walk
 * carries on past a fault and the whole graph is dropped at the end.
 */
#include "engine/render/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Log.h"

namespace engine {

// Linear search by exact, case-sensitive name; with duplicates the first one wins. The pointer
// refers into `states`, so it is good only until that vector changes.
const AnimatorStateData* AnimatorLayerData::FindState(std::string_view n) const {
    for (const auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

// Works like `FindState`, including the lifetime of the pointer. `FromJson` calls it on the
// half-built controller to check condition parameters.
const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view n) const {
    for (const auto& p : parameters)
        if (p.name == n) return &p;
    return nullptr;
}

namespace {

using Json = nlohmann::json;

// Reads typed members without letting the JSON library throw: a wrong type is an error at its path.
class Reader {
public:
    // Goes false on the first failure and is not set back, so one reader must serve exactly one
    // parse.
    bool ok = true;

    // Only the first failure is logged, since later ones often follow from it. A state whose name
    // is a number, for example, fails as "expected a string", and the empty name that results then
    // fails again without a second message.
    void Fail(const std::string& path, const std::string& what) {
        if (ok) Debug::LogError("AnimatorController JSON: " + what + " at " + path);
        ok = false;
    }
    // A missing key and an explicit null both give the default without an error. A wrong type also
    // returns the default, but marks the parse as failed, so callers can go on without checking.
    std::string String(const Json& o, const char* key, const std::string& path, std::string def = {}) {
        auto it = o.find(key);
        if (it == o.end() || it->is_null()) return def;
        if (!it->is_string()) {
            Fail(path + "." + key, "expected a string");
            return def;
        }
        return it->get<std::string>();
    }
    float Number(const Json& o, const char* key, const std::string& path, float def) {
        auto it = o.find(key);
        if (it == o.end() || it->is_null()) return def;
        // Accepts whole numbers as well as fractions, so both 1 and 1.0 are valid for a float
        // member.
        if (!it->is_number()) {
            Fail(path + "." + key, "expected a number");
            return def;
        }
        return it->get<float>();
    }
    bool Bool(const Json& o, const char* key, const std::string& path, bool def) {
        auto it = o.find(key);
        if (it == o.end() || it->is_null()) return def;
        if (!it->is_boolean()) {
            Fail(path + "." + key, "expected true or false");
            return def;
        }
        return it->get<bool>();
    }
    // An array member (missing: empty); each element must be an object.
    std::vector<const Json*> Objects(const Json& o, const char* key, const std::string& path) {
        // The pointers refer into the parsed document, which must stay alive and unchanged while
        // they are used.
        std::vector<const Json*> out;
        auto it = o.find(key);
        if (it == o.end() || it->is_null()) return out;
        if (!it->is_array()) {
            Fail(path + "." + key, "expected an array");
            return out;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& e = (*it)[i];
            if (!e.is_object()) {
                // Skipping an element shifts the indices of those after it, so paths built from
                // the result would be off by one. That doesn't show, because this failure is
                // already recorded and later ones aren't logged.
                Fail(path + "." + key + "[" + std::to_string(i) + "]", "expected an object");
                continue;
            }
            out.push_back(&e);
        }
        return out;
    }
};

// Builds the path used in error messages: "$.layers[0]", "states" and 2 give
// "$.layers[0].states[2]".
std::string At(const std::string& path, const char* key, size_t i) {
    return path + "." + key + "[" + std::to_string(i) + "]";
}

}  // namespace

std::optional<AnimatorController> AnimatorController::FromJson(std::string_view text) {
    // The final `false` turns exceptions off: malformed text comes back as a discarded value,
    // tested next. The null argument means no parser callback.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Debug::LogError("AnimatorController JSON: not a JSON object");
        return std::nullopt;
    }
    Reader r;
    AnimatorController c;
    c.name = r.String(root, "name", "$");

    auto params = r.Objects(root, "parameters", "$");
    for (size_t i = 0; i < params.size(); ++i) {
        const Json& p = *params[i];
        std::string path = At("$", "parameters", i);
        AnimatorControllerParameter param;
        param.name = r.String(p, "name", path);
        if (param.name.empty()) r.Fail(path, "a parameter needs a name");
        // The type decides how "default" is read below, so it has to be known first. Without one
        // the parameter is a float.
        std::string type = r.String(p, "type", path, "float");
        if (type == "float") {
            param.type = AnimatorControllerParameterType::Float;
            param.defaultFloat = r.Number(p, "default", path, 0);
        } else if (type == "int") {
            param.type = AnimatorControllerParameterType::Int;
            // Read as a float and cut towards zero, so a default of 2.7 becomes 2.
            param.defaultInt = static_cast<int>(r.Number(p, "default", path, 0));
        } else if (type == "bool") {
            param.type = AnimatorControllerParameterType::Bool;
            param.defaultBool = r.Bool(p, "default", path, false);
        } else if (type == "trigger") {
            // A trigger takes no default; a "default" member here is ignored.
            param.type = AnimatorControllerParameterType::Trigger;
        } else {
            r.Fail(path + ".type", "unknown parameter type '" + type + "'");
        }
        c.parameters.push_back(std::move(param));
    }

    auto layers = r.Objects(root, "layers", "$");
    for (size_t li = 0; li < layers.size(); ++li) {
        const Json& l = *layers[li];
        std::string lpath = At("$", "layers", li);
        AnimatorLayerData layer;
        // The fallbacks depend on position: the first layer becomes "Base Layer" with weight 1,
        // while the third becomes "Layer 2" with weight 0 and so has to be given a weight
        // explicitly.
        layer.name = r.String(l, "name", lpath, li == 0 ? "Base Layer" : "Layer " + std::to_string(li));
        layer.defaultWeight = r.Number(l, "weight", lpath, li == 0 ? 1.0f : 0.0f);
        layer.defaultState = r.String(l, "defaultState", lpath);

        // States are read before the default state and the transitions, whatever their order in
        // the JSON, because both are checked with `FindState` on this layer.
        auto states = r.Objects(l, "states", lpath);
        for (size_t si = 0; si < states.size(); ++si) {
            const Json& s = *states[si];
            std::string spath = At(lpath, "states", si);
            AnimatorStateData state;
            state.name = r.String(s, "name", spath);
            if (state.name.empty()) r.Fail(spath, "a state needs a name");
            state.tag = r.String(s, "tag", spath);
            state.length = r.Number(s, "length", spath, 1.0f);
            state.loop = r.Bool(s, "loop", spath, false);
            state.speed = r.Number(s, "speed", spath, 1.0f);
            state.speedParameter = r.String(s, "speedParameter", spath);
            auto events = r.Objects(s, "events", spath);
            for (size_t ei = 0; ei < events.size(); ++ei) {
                std::string epath = At(spath, "events", ei);
                AnimationEvent ev;
                ev.normalizedTime = r.Number(*events[ei], "time", epath, 0.0f);
                ev.functionName = r.String(*events[ei], "function", epath);
                ev.stringParameter = r.String(*events[ei], "argument", epath);
                if (ev.functionName.empty()) r.Fail(epath, "an event needs a function");
                state.events.push_back(std::move(ev));
            }
            layer.states.push_back(std::move(state));
        }
        // An empty default is left empty here rather than replaced by the first state's name.
        if (!layer.defaultState.empty() && !layer.FindState(layer.defaultState))
            r.Fail(lpath + ".defaultState", "unknown state '" + layer.defaultState + "'");

        auto transitions = r.Objects(l, "transitions", lpath);
        for (size_t ti = 0; ti < transitions.size(); ++ti) {
            const Json& t = *transitions[ti];
            std::string tpath = At(lpath, "transitions", ti);
            AnimatorTransitionData tr;
            tr.from = r.String(t, "from", tpath);
            // Folds "*" into the empty string, so any-state has a single stored form. It must
            // happen before the lookup below, which would reject "*" as an unknown state.
            if (tr.from == "*") tr.from.clear();
            tr.to = r.String(t, "to", tpath);
            if (!tr.from.empty() && !layer.FindState(tr.from))
                r.Fail(tpath + ".from", "unknown state '" + tr.from + "'");
            // Unlike `from`, the target has no any-state form, so a missing or empty "to" fails
            // here.
            if (!layer.FindState(tr.to)) r.Fail(tpath + ".to", "unknown state '" + tr.to + "'");
            tr.hasExitTime = r.Bool(t, "hasExitTime", tpath, false);
            tr.exitTime = r.Number(t, "exitTime", tpath, 1.0f);
            tr.duration = r.Number(t, "duration", tpath, 0.0f);
            tr.offset = r.Number(t, "offset", tpath, 0.0f);
            tr.canTransitionToSelf = r.Bool(t, "canTransitionToSelf", tpath, true);
            auto conditions = r.Objects(t, "conditions", tpath);
            for (size_t ci = 0; ci < conditions.size(); ++ci) {
                std::string cpath = At(tpath, "conditions", ci);
                AnimatorCondition cond;
                cond.parameter = r.String(*conditions[ci], "parameter", cpath);
                // Parameters belong to the controller, not the layer, so the search is on `c`,
                // whose list was completed before the first layer. A condition that names no
                // parameter fails here too.
                if (!c.FindParameter(cond.parameter))
                    r.Fail(cpath + ".parameter", "unknown parameter '" + cond.parameter + "'");
                // A condition without a mode tests as "if", which suits bools and triggers; number
                // tests must name their mode.
                std::string mode = r.String(*conditions[ci], "mode", cpath, "if");
                if (mode == "if")
                    cond.mode = AnimatorConditionMode::If;
                else if (mode == "ifNot")
                    cond.mode = AnimatorConditionMode::IfNot;
                else if (mode == "greater")
                    cond.mode = AnimatorConditionMode::Greater;
                else if (mode == "less")
                    cond.mode = AnimatorConditionMode::Less;
                else if (mode == "equals")
                    cond.mode = AnimatorConditionMode::Equals;
                else if (mode == "notEqual")
                    cond.mode = AnimatorConditionMode::NotEqual;
                else
                    r.Fail(cpath + ".mode", "unknown condition mode '" + mode + "'");
                cond.threshold = r.Number(*conditions[ci], "threshold", cpath, 0.0f);
                tr.conditions.push_back(std::move(cond));
            }
            // With neither an exit time nor a condition, nothing would hold the transition back.
            // An exit time alone is enough: "hasExitTime": true with no conditions passes.
            if (!tr.hasExitTime && tr.conditions.empty())
                r.Fail(tpath, "a transition without an exit time needs a condition");
            layer.transitions.push_back(std::move(tr));
        }
        c.layers.push_back(std::move(layer));
    }
    // All or nothing: a single failure anywhere discards the graph, so callers don't receive one
    // with names that don't resolve.
    if (!r.ok) return std::nullopt;
    return c;
}

}  // namespace engine
