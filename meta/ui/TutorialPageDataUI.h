#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "host/localization/LocKeyLookup.h"

namespace engine {
class Sprite;
}

namespace meta {

// The data of one help page, edited in the scene: the texts above and below its picture, the
// picture, the colour of its dot when lit, and whether the short version shows it.
struct TutorialPageDataUI {
    host::LocKeyLookup TopText;
    host::LocKeyLookup BottomText;
    std::shared_ptr<engine::Sprite> Sprite;
    engine::Color Color = engine::Color::White();
    bool ShowOnShortVersion = true;
};

}  // namespace meta
