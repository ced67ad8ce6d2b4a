/*
 * Builds the chapter game's time record on top of the base one and passes its JSON conversion to
 * the shared spent-time templates.
 */
#include "host/analytics/SpentTimeInTumbraPayload.h"

#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/SpentTimeJson.h"

namespace host {

SpentTimeInTumbraPayload::SpentTimeInTumbraPayload(const engine::compat::DateTime& startTime)
    : SpentTimeInGamePayload(startTime) {
    // Read when the record is made, after the base constructor has run; a later change of
    // selection does not alter the stored text.
    gameId = AnalyticsContext::SelectedGameId();
    gameSessionId = AnalyticsContext::GameSessionId();
    collectibleId = AnalyticsContext::SelectedCollectibleId();
}

}  // namespace host

namespace engine::json {

void Converter<host::SpentTimeInTumbraPayload>::Read(const Json& j, host::SpentTimeInTumbraPayload& out,
                                                     const PathStep* path, ReadContext& ctx) {
    // Reading has no special case for the two lists; only the writing side removes them while
    // unset.
    host::detail::ReadSpentTime(j, out, path, ctx);
}

Json Converter<host::SpentTimeInTumbraPayload>::Write(const host::SpentTimeInTumbraPayload& value,
                                                      const WriteOptions& options) {
    return host::detail::WriteSpentTime(value, options);
}

}  // namespace engine::json
