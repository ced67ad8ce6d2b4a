#pragma once
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace backend {

// A badge awarded by a transaction.
struct PayloadDecoration {
    std::string id;  // the achievement id

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("achievement_id", &PayloadDecoration::id)};
    }
};

}  // namespace backend
