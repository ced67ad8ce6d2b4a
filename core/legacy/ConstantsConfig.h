#pragma once
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace core {

// The older screens' palette, a data asset set up by the designers.
class ConstantsConfig : public engine::Object {
public:
    engine::Color ZarvoLightBlue;
    engine::Color ZarvoPink;
    engine::Color ZarvoYellow;
    engine::Color ZarvoDarkBlue;
    engine::Color Player1Color;
    engine::Color Player2Color;
    engine::Color GorillasColor1;
    engine::Color GorillasColor2;
    engine::Color GorillasColor3;
    engine::Color GorillasColor4;
    engine::Color GorillasColor5;
};

}  // namespace core
