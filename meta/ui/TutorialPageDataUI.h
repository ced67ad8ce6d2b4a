#pragma once
#include <memory>

#include "engine/math/Color.h"

namespace engine {
class Sprite;
}

namespace meta {

// The data of one help page: its picture and the colour of its dot.
// Placeholder: the help pages' own screens are still to come; this is the part the paged panels
// read.
struct TutorialPageDataUI {
    std::shared_ptr<engine::Sprite> Sprite;
    engine::Color Color = engine::Color::White();
};

}  // namespace meta
