#pragma once
#include "engine/core/Component.h"

namespace core {

// Whether any camera renders the object.
class ObjectVisibility : public engine::Component {
public:
    bool IsVisible = false;

    void WhenBecameVisible() override { IsVisible = true; }
    void WhenBecameInvisible() override { IsVisible = false; }
};

}  // namespace core
