#pragma once
#include <string>

namespace backend {

// What the avatar records need of an avatar part; the avatar subsystem's parts implement these.
class IAvatarPart {
public:
    virtual ~IAvatarPart() = default;
    virtual std::string Id() const = 0;
    virtual const IAvatarPart* SubPart() const = 0;  // null when the part has none
};

// A part whose look is one of several presets.
class IAvatarPartPresets : public virtual IAvatarPart {
public:
    virtual const IAvatarPart* CurrentPreset() const = 0;  // the preset at the current index
};

// A part whose look is a position on a range.
class IAvatarPartRange : public virtual IAvatarPart {
public:
    virtual float NormalizedValue() const = 0;  // 0 to 1
};

}  // namespace backend
