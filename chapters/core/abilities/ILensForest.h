#pragma once
#include "engine/core/Delegate.h"

namespace chapters {

// What the Lens needs of a Forest herb it looks at: its focus, and the moment it has flown into
// the cauldron. The Forest chapter implements it.
class ILensHerb {
public:
    virtual ~ILensHerb() = default;
    virtual void SetFocus(bool on) = 0;
    virtual engine::Delegate<void()>& FlyToCauldronDone() = 0;
};

// What the Lens needs of the Forest effects: moving the cauldron to a stage.
class ILensForestFX {
public:
    virtual ~ILensForestFX() = default;
    virtual void ChangeCauldronStateTo(int state) = 0;
};

}  // namespace chapters
