/*
 * Implements a curve through keys sorted by time, with cubic Hermite interpolation between
 * neighbours and a JSON form. Evaluate finds its segment by binary search, so whatever changes the
 * keys must keep their order: whole lists are sorted in SetKeys and single keys go in through
 * InsertSorted. Times outside the keys give the end values, and an empty curve gives 0. A bad
 * index or bad JSON is logged and reported through the return value where there is one, not by an
 * exception.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Floats are written as their shortest round-trip text; integral values as integers, so a key at
// time 1 reads "time":1. JSON has no infinity, so non-finite values (step tangents) are strings.
nlohmann::ordered_json FloatToJson(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // The bound keeps the cast to int64_t within range; larger integral values take the text path
    // below.
    if (v == std::trunc(v) && std::fabs(v) < 9007199254740992.0f) return static_cast<int64_t>(v);
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    // Reading the short text back as a double keeps the output short: 0.1f is written as 0.1,
    // where widening it directly would give 0.10000000149011612.
    double d = 0.0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

// Missing fields keep 0; a present field must be a number (or a non-finite marker string).
bool ReadFloat(const nlohmann::json& key, const char* name, size_t index, float& out) {
    auto it = key.find(name);
    if (it == key.end()) return true;
    if (it->is_number()) {
        double d = it->get<double>();
        // Out-of-range doubles saturate; converting them directly would be undefined.
        constexpr double kMax = std::numeric_limits<float>::max();
        out = d > kMax ? Mathf::Infinity : d < -kMax ? Mathf::NegativeInfinity : static_cast<float>(d);
        return true;
    }
    if (it->is_string()) {
        const auto& s = it->get_ref<const std::string&>();
        bool known = true;
        if (s == "Infinity")
            out = Mathf::Infinity;
        else if (s == "-Infinity")
            out = Mathf::NegativeInfinity;
        else if (s == "NaN")
            out = std::numeric_limits<float>::quiet_NaN();
        else
            known = false;
        // Any other string, like null or a boolean, falls through to the error.
        if (known) return true;
    }
    Debug::LogError("AnimationCurve JSON: keys[" + std::to_string(index) + "]." + name + " is not a number");
    return false;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Stable, so keys that share a time keep their given order. They are all kept here, whereas
    // InsertSorted refuses a second key at a time.
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    _keys = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so one key is left.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // From (0, 0) to (2, 10) the slope is 5; used as the tangent at both ends of the segment it
    // makes the cubic a straight line.
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, value)});
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    const Keyframe& first = _keys.front();
    const Keyframe& last = _keys.back();
    // Written as negations so that NaN lands on an end instead of past the keys.
    if (!(time > first.time)) return first.value;
    // With one key these two returns cover every time, so the search below has a key on each side.
    if (!(time < last.time)) return last.value;

    // Finds the first key strictly later than time. Among keys sharing a time, the last one
    // therefore starts the segment.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    // A non-finite tangent marks a step: the earlier value holds until the next key's time. The
    // formula below would turn it into infinity or NaN.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    float dt = k1.time - k0.time;  // > 0: time lies strictly inside the segment
    float s = (time - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the segment. For the line from
    // (0, 0) to (2, 10) at 0.5, s is 0.25 and the terms are 0 + 1.40625 + 1.5625 - 0.46875 = 2.5.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// Returns the new key's index, or -1 with the curve unchanged if a key already has exactly that
// time.
int AnimationCurve::InsertSorted(const Keyframe& key) {
    auto it = std::lower_bound(_keys.begin(), _keys.end(), key, EarlierKey);
    if (it != _keys.end() && it->time == key.time) return -1;
    auto index = it - _keys.begin();  // before inserting: insert may reallocate
    _keys.insert(it, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    return InsertSorted(key);
}

int AnimationCurve::AddKey(float time, float value) {
    int index = InsertSorted(Keyframe(time, value));
    // Also skips a refused key (-1). A key at either end has only one neighbour and keeps the
    // tangents it was built with.
    if (index > 0 && index + 1 < Length()) {
        const Keyframe& prev = _keys[index - 1];
        const Keyframe& next = _keys[index + 1];
        // The slope between the neighbours: adding (1, 3) between (0, 0) and (2, 4) gives 2. The
        // times differ because the new key lies strictly between them.
        float slope = (next.value - prev.value) / (next.time - prev.time);
        _keys[index].inTangent = slope;
        _keys[index].outTangent = slope;
    }
    return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length()) {
        Debug::LogError("AnimationCurve.MoveKey: index " + std::to_string(index) + " out of range");
        return -1;
    }
    Keyframe old = _keys[index];
    // Erased first, so a key can keep its own time while its value changes. The index may shift:
    // with keys at 0, 1 and 2, moving key 0 to time 3 returns 2.
    _keys.erase(_keys.begin() + index);
    int moved = InsertSorted(key);
    if (moved < 0) InsertSorted(old);  // another key holds that time: leave the curve as it was
    return moved;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) {
        Debug::LogError("AnimationCurve.RemoveKey: index " + std::to_string(index) + " out of range");
        return;
    }
    _keys.erase(_keys.begin() + index);
}

// Returns a copy, so changing the result does not change the curve; MoveKey does that.
Keyframe AnimationCurve::operator[](int index) const {
    if (index < 0 || index >= Length()) {
        Debug::LogError("AnimationCurve: key index " + std::to_string(index) + " out of range");
        return {};
    }
    return _keys[index];
}

// One bad key rejects the whole text. Keys may come in any order, since the constructor sorts
// them.
std::optional<AnimationCurve> AnimationCurve::FromJson(std::string_view text) {
    nlohmann::json root =
        nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        Debug::LogError("AnimationCurve JSON: malformed text");
        return std::nullopt;
    }
    if (!root.is_object()) {
        Debug::LogError("AnimationCurve JSON: expected an object");
        return std::nullopt;
    }
    std::vector<Keyframe> keys;
    auto list = root.find("keys");
    // A missing or null list is accepted and gives an empty curve.
    if (list != root.end() && !list->is_null()) {
        if (!list->is_array()) {
            Debug::LogError("AnimationCurve JSON: keys is not an array");
            return std::nullopt;
        }
        keys.reserve(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            const auto& k = (*list)[i];
            if (!k.is_object()) {
                Debug::LogError("AnimationCurve JSON: keys[" + std::to_string(i) + "] is not an object");
                return std::nullopt;
            }
            Keyframe key;
            if (!ReadFloat(k, "time", i, key.time) || !ReadFloat(k, "value", i, key.value) ||
                !ReadFloat(k, "inTangent", i, key.inTangent) ||
                !ReadFloat(k, "outTangent", i, key.outTangent))
                return std::nullopt;
            keys.push_back(key);
        }
    }
    return AnimationCurve(std::move(keys));
}

std::string AnimationCurve::ToJson() const {
    // The ordered type writes fields in the order they are added, so the text is the same for the
    // same keys.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Keyframe& k : _keys) {
        nlohmann::ordered_json key = nlohmann::ordered_json::object();
        key["time"] = FloatToJson(k.time);
        key["value"] = FloatToJson(k.value);
        key["inTangent"] = FloatToJson(k.inTangent);
        key["outTangent"] = FloatToJson(k.outTangent);
        list.push_back(std::move(key));
    }
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["keys"] = std::move(list);
    return root.dump();
}

}  // namespace engine
