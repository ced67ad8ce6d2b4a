#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/compat/DateTime.h"
#include "engine/json/JsonField.h"
#include "host/analytics/SpentTimeInGamePayload.h"

namespace host {

// "spentTimeInGame" of the runner Dashvale (runner, my-stats): the base keys, filled as the base
// fills them, plus the selected game, the "Game" session and the selected collectible, then the
// runner's "level" and "destroyedVillain". It travels under the base record's event name.
struct SpentTimeInDashvalePayload : SpentTimeInGamePayload {
    struct Values {
        struct Screen {
            static constexpr const char* Track = "track";
            static constexpr const char* Preview = "preview";
            static constexpr const char* WellDone = "wellDone";
            static constexpr const char* Tutorial = "tutorial";
            static constexpr const char* Rankings = "rankings";
        };
    };

    int32_t level = 0;
    int32_t destroyedVillain = 0;

    // Every key unset (the host message needs an empty record to fill).
    SpentTimeInDashvalePayload() = default;
    explicit SpentTimeInDashvalePayload(const engine::compat::DateTime& startTime);

    static constexpr auto JsonFields() {
        return engine::json::Fields<SpentTimeInGamePayload>(
            engine::json::Field("level", &SpentTimeInDashvalePayload::level),
            engine::json::Field("destroyedVillain", &SpentTimeInDashvalePayload::destroyedVillain));
    }
};

}  // namespace host

namespace engine::json {
struct PathStep;
class ReadContext;
struct WriteOptions;
template <class T>
struct Converter;

// As the base record's: "spendables" and "interactions" left out while unset.
template <>
struct Converter<host::SpentTimeInDashvalePayload> {
    static void Read(const nlohmann::ordered_json& j, host::SpentTimeInDashvalePayload& out,
                     const PathStep* path, ReadContext& ctx);
    static nlohmann::ordered_json Write(const host::SpentTimeInDashvalePayload& value,
                                        const WriteOptions& options);
};

}  // namespace engine::json
