#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}

    friend constexpr bool operator==(const Keyframe& a, const Keyframe& b) {
        return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent &&
               a.outTangent == b.outTangent;
    }
};

// Keys sorted by time, evaluated as cubic Hermite segments; outside the keys the curve holds the
// first / last value. An infinite tangent on either side of a segment makes it a step.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Inserts keeping time order; returns the new index, or -1 if a key already has that time.
    // The (time, value) form gives an interior key the slope between its neighbours and an end key
    // flat tangents.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces key `index` (re-sorting if its time moved); returns its new index, or -1.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { _keys.clear(); }

    const std::vector<Keyframe>& Keys() const { return _keys; }
    void SetKeys(std::vector<Keyframe> keys);
    int Length() const { return static_cast<int>(_keys.size()); }
    // Out of range reports an error and gives a default key.
    Keyframe operator[](int index) const;

    // {"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":0}, ...]}; missing fields are 0.
    // Malformed text logs an error and gives none.
    static std::optional<AnimationCurve> FromJson(std::string_view text);
    std::string ToJson() const;

    friend bool operator==(const AnimationCurve& a, const AnimationCurve& b) { return a._keys == b._keys; }

private:
    int InsertSorted(const Keyframe& key);
    std::vector<Keyframe> _keys;
};

}  // namespace engine
