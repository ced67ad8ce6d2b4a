#pragma once
#include <string>
#include <string_view>

namespace engine {

// What an animator layer is playing: the state's name, its length in seconds, how far through it
// is (1 per length; keeps growing past 1, so the fraction is the position within a loop).
struct AnimatorStateInfo {
    std::string name;
    std::string layerName;
    std::string tag;
    float length = 0;
    float normalizedTime = 0;
    float speed = 1;
    bool loop = false;

    // The short name, or "<layer>.<state>".
    bool IsName(std::string_view n) const {
        if (name.empty()) return false;
        if (n == name) return true;
        return n.size() == layerName.size() + 1 + name.size() && n.substr(0, layerName.size()) == layerName &&
               n[layerName.size()] == '.' && n.substr(layerName.size() + 1) == name;
    }
    bool IsTag(std::string_view t) const { return !tag.empty() && t == tag; }
};

}  // namespace engine
