#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace core {

// Moves its object over the ground plane while mouse button 0 or 1 is held: each frame the offset
// from where the press began to the pointer (screen units) becomes a step (x, 0, y) x `DragSpeed`
// x the smoothed frame time, turned by the object's heading. The start stays where the press
// began, so the speed grows with the distance dragged. Nothing happens while the pointer is over
// a UI element.
class CameraDragController : public engine::Component {
public:
    // "Speed to drag in response to user input." (0.1 to 2)
    float DragSpeed = 0.5f;
    std::optional<engine::Vector2> DragStart;

    void EachFrame() override;
};

}  // namespace core
