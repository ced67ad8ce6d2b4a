#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <tuple>

#include "backend/payloads/ClientId.h"
#include "backend/payloads/PayloadTypes.h"
#include "backend/payloads/SpendableTransactionCollectionType.h"
#include "engine/json/JsonField.h"

namespace backend {

// A grant of spendables outside a collectible attempt: the body of the spendable transaction and
// an entry of the batch upload. Sent, so an unset member is written as null.
//
// The coin and impulse-purchase kinds add one key each. Their members live here, unset for a
// plain record, so that lists of SpendableTransaction (the offline store, the batch) keep them
// across copies and reloads; a member is written only when it is set.
struct SpendableTransaction {
    std::optional<std::string> game_id;
    SpendableTransactionCollectionType collection_type = SpendableTransactionCollectionType::coin_transaction;
    std::optional<IdCounts> spendables_received;     // spendable id -> count received
    std::optional<int> coins_spent;                  // SpendableCoinTransaction
    std::optional<std::string> impulse_purchase_id;  // SpendableImpulsePurchaseTransaction
    // Not on the wire body: kept with the record across its sends, sent as its "Idempotency-Key"
    // (ClientId.h). A copy is the same record; a record built anew gets a new id.
    std::string clientId = NewClientId();

    SpendableTransaction() = default;

    static constexpr auto JsonFields() {
        using T = SpendableTransaction;
        return std::tuple{engine::json::Field("game_id", &T::game_id),
                          engine::json::Field("collection_type", &T::collection_type),
                          engine::json::Field("spendables_received", &T::spendables_received),
                          engine::json::Field("coins_spent", &T::coins_spent),
                          engine::json::Field("impulse_purchase_id", &T::impulse_purchase_id)};
    }

protected:
    // The impulse id is set in the body rather than moved in: g++ 12 takes the move of an empty
    // optional text for a read of uninitialised memory.
    SpendableTransaction(SpendableTransactionCollectionType type, std::optional<int> coinsSpent, bool hasImpulseId)
        : collection_type(type), coins_spent(coinsSpent) {
        if (hasImpulseId) impulse_purchase_id.emplace();
    }
};

// Spendables bought with coins: also "coins_spent".
struct SpendableCoinTransaction : SpendableTransaction {
    SpendableCoinTransaction()
        : SpendableTransaction(SpendableTransactionCollectionType::coin_transaction, 0, false) {}
};

// Spendables bought with money on the host: also "impulse_purchase_id".
struct SpendableImpulsePurchaseTransaction : SpendableTransaction {
    SpendableImpulsePurchaseTransaction()
        : SpendableTransaction(SpendableTransactionCollectionType::impulse_purchase, {}, true) {}
};

}  // namespace backend

namespace engine::json {
struct PathStep;
class ReadContext;
struct WriteOptions;
template <class T>
struct Converter;

// The three base keys, then "coins_spent" and "impulse_purchase_id" when set.
template <>
struct Converter<backend::SpendableTransaction> {
    static void Read(const nlohmann::ordered_json& j, backend::SpendableTransaction& out,
                     const PathStep* path, ReadContext& ctx);
    static nlohmann::ordered_json Write(const backend::SpendableTransaction& value,
                                        const WriteOptions& options);
};
template <>
struct Converter<backend::SpendableCoinTransaction> {
    static void Read(const nlohmann::ordered_json& j, backend::SpendableCoinTransaction& out,
                     const PathStep* path, ReadContext& ctx);
    static nlohmann::ordered_json Write(const backend::SpendableCoinTransaction& value,
                                        const WriteOptions& options);
};
template <>
struct Converter<backend::SpendableImpulsePurchaseTransaction> {
    static void Read(const nlohmann::ordered_json& j, backend::SpendableImpulsePurchaseTransaction& out,
                     const PathStep* path, ReadContext& ctx);
    static nlohmann::ordered_json Write(const backend::SpendableImpulsePurchaseTransaction& value,
                                        const WriteOptions& options);
};

}  // namespace engine::json
