#pragma once
#include "engine/core/Component.h"

namespace core {

// Puts its object at a random anchored position inside its parent's rectangle (uniform over the
// rect's x and y ranges) and, with `RandomizeRotation`, turns it by a random angle about the view
// axis (-180 to 180 degrees). Needs rect transforms on itself and its parent (logged).
class RandomizePosInRectParent : public engine::Component {
public:
    bool RandomizeRotation = true;
    bool RandomizeOnStart = false;

    void RandomizePos();

    void WhenStarted() override;
};

}  // namespace core
