/*
 * Converts the three transaction kinds to and from JSON through one shared reader and one shared
 * writer that work on the base record. The kinds add no members of their own, so the base
 * reference loses nothing. After a read, the two derived kinds make sure their own optional member
 * is set, because the writer decides by that alone whether the key appears.
 */
#include "backend/payloads/SpendableTransaction.h"

#include "engine/json/JsonRecord.h"

namespace engine::json {

namespace {

void ReadTransaction(const Json& j, backend::SpendableTransaction& out, const PathStep* path,
                     ReadContext& ctx) {
    detail::ReadRecord(j, out, path, ctx);
}

// clientId is not put into the object, so it has to travel separately from this JSON.
Json WriteTransaction(const backend::SpendableTransaction& value, const WriteOptions& options) {
    Json m = Json::object();
    // Appending straight to the ordered object keeps the call order as the key order and does no
    // search for duplicates, so each key may be added only once.
    auto& entries = m.get_ref<Json::object_t&>();
    auto add = [&](const char* key, Json v) {
        // With writeNulls off, an unset game_id leaves no key at all; with it on, the key is
        // written as null.
        if (options.writeNulls || !v.is_null()) entries.emplace_back(key, std::move(v));
    };
    add("game_id", detail::WriteValue(value.game_id, options));
    add("collection_type", detail::WriteValue(value.collection_type, options));
    add("spendables_received", detail::WriteValue(value.spendables_received, options));
    // Tests whether the member is set, not its value: 0 coins are written as 0, while an unset
    // member gives no key even when nulls are written.
    if (value.coins_spent) add("coins_spent", detail::WriteValue(*value.coins_spent, options));
    if (value.impulse_purchase_id)
        add("impulse_purchase_id", detail::WriteValue(*value.impulse_purchase_id, options));
    return m;
}

}  // namespace

void Converter<backend::SpendableTransaction>::Read(const Json& j, backend::SpendableTransaction& out,
                                                    const PathStep* path, ReadContext& ctx) {
    ReadTransaction(j, out, path, ctx);
}
Json Converter<backend::SpendableTransaction>::Write(const backend::SpendableTransaction& value,
                                                     const WriteOptions& options) {
    return WriteTransaction(value, options);
}

// A null record would reset the kind's own member; keep the kind's member set.
void Converter<backend::SpendableCoinTransaction>::Read(const Json& j, backend::SpendableCoinTransaction& out,
                                                        const PathStep* path, ReadContext& ctx) {
    ReadTransaction(j, out, path, ctx);
    if (!out.coins_spent) out.coins_spent = 0;
}
Json Converter<backend::SpendableCoinTransaction>::Write(const backend::SpendableCoinTransaction& value,
                                                         const WriteOptions& options) {
    return WriteTransaction(value, options);
}

void Converter<backend::SpendableImpulsePurchaseTransaction>::Read(
    const Json& j, backend::SpendableImpulsePurchaseTransaction& out, const PathStep* path,
    ReadContext& ctx) {
    ReadTransaction(j, out, path, ctx);
    // An empty text still counts as set, so this kind keeps writing its key, as "".
    if (!out.impulse_purchase_id) out.impulse_purchase_id = std::string();
}
Json Converter<backend::SpendableImpulsePurchaseTransaction>::Write(
    const backend::SpendableImpulsePurchaseTransaction& value, const WriteOptions& options) {
    return WriteTransaction(value, options);
}

}  // namespace engine::json
