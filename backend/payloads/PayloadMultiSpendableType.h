#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonField.h"

namespace backend {

// A group of spendables that can stand in for one another.
struct PayloadMultiSpendableType {
    std::string id;
    std::string displayName;
    std::vector<std::string> spendables;  // spendable ids in the group

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("id", &PayloadMultiSpendableType::id),
                          engine::json::Field("display_name", &PayloadMultiSpendableType::displayName),
                          engine::json::Field("spendables", &PayloadMultiSpendableType::spendables)};
    }
};

}  // namespace backend
