#pragma once
#include <tuple>

#include "engine/json/JsonField.h"
#include "engine/math/Color.h"

namespace chapters {

// An RGBA float colour as the chapter game's definitions store it.
struct ChapterColor {
    float r = 1, g = 1, b = 1, a = 1;

    engine::Color ToColor() const { return {r, g, b, a}; }

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("r", &ChapterColor::r), engine::json::Field("g", &ChapterColor::g),
                          engine::json::Field("b", &ChapterColor::b), engine::json::Field("a", &ChapterColor::a)};
    }
};

}  // namespace chapters
