#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/compat/DateTime.h"
#include "engine/json/JsonField.h"
#include "host/analytics/SpentTimeInGamePayload.h"

namespace host {

// "spentTimeInGame" of the chapter game Tumbra (chapter homepage, my-stats): the base keys,
// filled as the base fills them, plus the selected game, the "Game" session and the selected
// collectible. It travels under the base record's event name.
struct SpentTimeInTumbraPayload : SpentTimeInGamePayload {
    struct Values {
        struct Screen {
            static constexpr const char* Homepage = "homepage";
            static constexpr const char* Tutorial = "tutorial";
            static constexpr const char* Rankings = "rankings";
        };
    };

    // Every key unset (the host message needs an empty record to fill).
    SpentTimeInTumbraPayload() = default;
    explicit SpentTimeInTumbraPayload(const engine::compat::DateTime& startTime);

    static constexpr auto JsonFields() { return engine::json::Fields<SpentTimeInGamePayload>(); }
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
struct Converter<host::SpentTimeInTumbraPayload> {
    static void Read(const nlohmann::ordered_json& j, host::SpentTimeInTumbraPayload& out,
                     const PathStep* path, ReadContext& ctx);
    static nlohmann::ordered_json Write(const host::SpentTimeInTumbraPayload& value,
                                        const WriteOptions& options);
};

}  // namespace engine::json
