#pragma once
#include <string>
#include <tuple>

#include "backend/payloads/Payload.h"
#include "engine/json/JsonField.h"

namespace backend {

// The answer of the code redemption: whether it worked and the avatar part granted.
struct PayloadCodeRedemption : Payload {
    bool IsAlreadyRedeemed = false;
    bool IsSuccess = false;
    std::string PartId;
    std::string PartName;

    static constexpr auto JsonFields() {
        using T = PayloadCodeRedemption;
        return engine::json::Fields<Payload>(engine::json::Field("already_redeemed", &T::IsAlreadyRedeemed),
                                             engine::json::Field("is_success", &T::IsSuccess),
                                             engine::json::Field("part_id", &T::PartId),
                                             engine::json::Field("part_name", &T::PartName));
    }
};

}  // namespace backend
