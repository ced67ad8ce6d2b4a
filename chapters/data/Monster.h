#pragma once
#include <memory>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace engine {
class Texture2D;
}

namespace chapters {

// One monster kind of the chapter game. Its id is the key of its template in the demon factory
// and the entry of the chapters' rosters and the level-up tutorials.
//
// The template and the image are content references: their keys are read from the data, the
// loaded image is set by whoever loads the definition.
class Monster {
public:
    std::string Id;
    std::string DisplayName;
    std::string Template;
    std::string ImageKey;
    std::shared_ptr<engine::Texture2D> Image;

    static constexpr auto JsonFields() {
        using T = Monster;
        return std::tuple{engine::json::Field("Id", &T::Id), engine::json::Field("DisplayName", &T::DisplayName),
                          engine::json::Field("Template", &T::Template), engine::json::Field("Image", &T::ImageKey)};
    }
};

}  // namespace chapters
