#pragma once
#include <memory>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace engine {
class Sprite;
}

namespace chapters {

// The definition of a monster kind: its id is the key of its template in the demon factory and
// the entry of the chapter rosters and level-up tutorials.
class Monster {
public:
    std::string Id;
    std::string DisplayName;
    // The key of the monster's template.
    std::string Template;
    std::shared_ptr<engine::Sprite> Image;

    static constexpr auto JsonFields() {
        using T = Monster;
        return std::tuple{engine::json::Field("Id", &T::Id), engine::json::Field("DisplayName", &T::DisplayName),
                          engine::json::Field("Template", &T::Template)};
    }
};

}  // namespace chapters
