/*
 * Names one spendable with three strings; its id is the kind of key that a collectible's
 * spendablesRequired map uses to state a cost.
 */
#pragma once
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace backend {

// One spendable a game defines.
struct PayloadGameSpendable {
    std::string id;
    std::string displayName;
    std::string typeName;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("id", &PayloadGameSpendable::id),
                          engine::json::Field("display_name", &PayloadGameSpendable::displayName),
                          engine::json::Field("type_name", &PayloadGameSpendable::typeName)};
    }
};

}  // namespace backend
