#pragma once
// The JSON form shared by "spentTimeInGame" and its two derived records. Pulls in the JSON
// library: included only by their .cpp files.
#include <tuple>

#include "engine/json/JsonRecord.h"
#include "host/analytics/SpentTimeInGamePayload.h"

namespace host::detail {

// The fields in declaration order, then the two lists removed while unset: the host reads a
// missing key as "not measured", which a null would not say.
template <class T>
engine::json::Json WriteSpentTime(const T& value, const engine::json::WriteOptions& options) {
    engine::json::Json m = engine::json::Json::object();
    auto& entries = m.get_ref<engine::json::Json::object_t&>();
    std::apply(
        [&](const auto&... field) {
            (engine::json::detail::WriteField(entries, value, field, options), ...);
        },
        T::JsonFields());
    if (!value.spendables) m.erase("spendables");
    if (!value.interactions) m.erase("interactions");
    return m;
}

template <class T>
void ReadSpentTime(const engine::json::Json& j, T& out, const engine::json::PathStep* path,
                   engine::json::ReadContext& ctx) {
    engine::json::detail::ReadRecord(j, out, path, ctx);
}

}  // namespace host::detail
