#pragma once
#include <tuple>

#include "backend/payloads/PayloadTypes.h"
#include "engine/json/JsonField.h"

namespace backend {

// Requirements of a collectible that a group of interchangeable spendables may fill.
struct PayloadMultiSpendablesRequired {
    IdCounts spendablesRequired;           // spendable id -> count
    IdCounts multiSpendableTypesRequired;  // group id -> count

    static constexpr auto JsonFields() {
        return std::tuple{
            engine::json::Field("spendables_required", &PayloadMultiSpendablesRequired::spendablesRequired),
            engine::json::Field("multi_spendable_types_required",
                                &PayloadMultiSpendablesRequired::multiSpendableTypesRequired)};
    }
};

}  // namespace backend
