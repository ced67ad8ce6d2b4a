#pragma once
#include <memory>

#include "engine/math/Color.h"

namespace engine {
class Sprite;
}

namespace meta {

// One dot of the help pages' dots row, as the row talks to it.
class ITutorialDotUI {
public:
    virtual ~ITutorialDotUI() = default;
    virtual void SpriteSet(std::shared_ptr<engine::Sprite> sprite) = 0;
    virtual void ColorOnSet(engine::Color color) = 0;
    virtual void ColorOffSet(engine::Color color) = 0;
    virtual void On() = 0;
    virtual void Off() = 0;
};

}  // namespace meta
