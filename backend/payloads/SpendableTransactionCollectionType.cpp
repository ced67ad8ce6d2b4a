/*
 * Translates the collection type between its enum value, its name and its JSON form. One table
 * serves both directions, and the JSON converter builds on the two lookup functions. Numbers
 * without a name are accepted and written back as numbers, so an unfamiliar value survives a round
 * trip.
 */
#include "backend/payloads/SpendableTransactionCollectionType.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/json/JsonRecord.h"

namespace backend {

namespace {

using Type = SpendableTransactionCollectionType;

// A new enum value needs a row here, or it is written as a number. Keep the array size equal to
// the rows: a spare element would have an empty name and value 0, so empty text would parse as
// coin_transaction.
constexpr std::array<std::pair<std::string_view, Type>, 6> kNames{{
    {"coin_transaction", Type::coin_transaction},
    {"homepage", Type::homepage},
    {"wheel_of_fortune", Type::wheel_of_fortune},
    {"free_tokens", Type::free_tokens},
    {"impulse_purchase", Type::impulse_purchase},
    {"debug", Type::debug},
}};

// Folds only A to Z, independent of the locale; other bytes must match exactly. The size check
// keeps b[i] in range.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

// Strips spaces and tabs only, so a line break stays and spoils the match. The result is a view
// into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string_view SpendableTransactionCollectionTypeName(Type type) {
    for (const auto& [name, value] : kNames)
        if (value == type) return name;
    return {};
}

std::optional<Type> ParseSpendableTransactionCollectionType(std::string_view text) {
    text = Trim(text);
    for (const auto& [name, value] : kNames)
        if (name == text) return value;
    for (const auto& [name, value] : kNames)
        if (EqualsIgnoreAsciiCase(name, text)) return value;
    int32_t number = 0;
    // from_chars takes a minus sign but no plus, so one leading plus is dropped first: "+4" gives
    // 4, which is impulse_purchase.
    std::string_view digits = !text.empty() && text.front() == '+' ? text.substr(1) : text;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole text must be consumed: "4x" stops early and "3000000000" overflows 32 bits, so
    // both give none. "42" is accepted although no name has that value.
    if (!digits.empty() && ec == std::errc{} && end == digits.data() + digits.size())
        return static_cast<Type>(number);
    return std::nullopt;
}

}  // namespace backend

namespace engine::json {

void Converter<backend::SpendableTransactionCollectionType>::Read(
    const Json& j, backend::SpendableTransactionCollectionType& out, const PathStep* path, ReadContext& ctx) {
    // Null leaves the value that out already holds, such as a record's default.
    if (j.is_null()) return;
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        if (auto value = backend::ParseSpendableTransactionCollectionType(text)) {
            out = *value;
        } else {
            ctx.Fail(path,
                     "Error converting value \"" + text + "\" to type 'SpendableTransactionCollectionType'.");
        }
        return;
    }
    if (j.is_number_integer() || j.is_number_unsigned()) {
        auto number = static_cast<int32_t>(out);  // kept when out of range
        detail::ReadValue(j, number, path, ctx);
        out = static_cast<backend::SpendableTransactionCollectionType>(number);
        return;
    }
    // Reached by booleans, arrays, objects and fractional numbers; even 1.0 is refused. The value
    // in out is left untouched.
    ctx.Fail(path, "Unexpected token " + std::string(detail::KindName(j)) +
                       " when parsing enum 'SpendableTransactionCollectionType'.");
}

Json Converter<backend::SpendableTransactionCollectionType>::Write(
    const backend::SpendableTransactionCollectionType& value, const WriteOptions&) {
    std::string_view name = backend::SpendableTransactionCollectionTypeName(value);
    // An empty name means the table has no row for the value.
    if (name.empty()) return Json(static_cast<int32_t>(value));
    return Json(std::string(name));
}

}  // namespace engine::json
