#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace backend {

// How spendables were obtained; travels by name in "collection_type".
enum class SpendableTransactionCollectionType {
    coin_transaction = 0,  // bought with coins (market, impulse pack paid with coins)
    homepage = 1,
    wheel_of_fortune = 2,
    free_tokens = 3,       // the first-time gift box
    impulse_purchase = 4,  // an impulse offer paid on the host
    debug = 5,             // developer tools
};

// The value's name; "" for a number without a name.
std::string_view SpendableTransactionCollectionTypeName(SpendableTransactionCollectionType type);
// A name (exact, else ignoring ASCII case) or a decimal number; none for anything else.
std::optional<SpendableTransactionCollectionType> ParseSpendableTransactionCollectionType(
    std::string_view text);

}  // namespace backend

namespace engine::json {
struct PathStep;
class ReadContext;
struct WriteOptions;
template <class T>
struct Converter;

// Written by name (a number without a name as the number); read from a name or a number, null
// keeping the value.
template <>
struct Converter<backend::SpendableTransactionCollectionType> {
    static void Read(const nlohmann::ordered_json& j, backend::SpendableTransactionCollectionType& out,
                     const PathStep* path, ReadContext& ctx);
    static nlohmann::ordered_json Write(const backend::SpendableTransactionCollectionType& value,
                                        const WriteOptions& options);
};

}  // namespace engine::json
