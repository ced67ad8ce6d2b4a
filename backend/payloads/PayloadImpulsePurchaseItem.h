#pragma once
#include <string>
#include <tuple>

#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadTypes.h"
#include "engine/json/JsonField.h"

namespace backend {

// An impulse offer; also the answer of the impulse spendables request.
struct PayloadImpulsePurchaseItem : Payload {
    std::string id;
    IdCounts spendables;  // what the purchase grants
    std::string packId;   // the pack the host sells
    std::string currency;
    std::string price;  // money price as text
    int coinPrice = 0;  // null-tolerant

    static constexpr auto JsonFields() {
        using T = PayloadImpulsePurchaseItem;
        return engine::json::Fields<Payload>(
            engine::json::Field("id", &T::id), engine::json::Field("spendables", &T::spendables),
            engine::json::Field("packId", &T::packId), engine::json::Field("currency", &T::currency),
            engine::json::Field("price", &T::price), engine::json::Field("coin_price", &T::coinPrice));
    }
};

}  // namespace backend
