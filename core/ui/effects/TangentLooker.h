#pragma once
#include "engine/core/Component.h"

namespace core {

// Each frame faces along its parent's tangent: looks at its parent, keeps only the heading (the
// turn about the vertical), then turns -90 degrees about the world up axis and 60 degrees about
// its own right axis.
class TangentLooker : public engine::Component {
public:
    void EachFrame() override;
};

}  // namespace core
