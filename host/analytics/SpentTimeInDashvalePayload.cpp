/*
 * Builds the runner's time record on top of the base one and routes its JSON both ways through the
 * shared spent-time templates.
 */
#include "host/analytics/SpentTimeInDashvalePayload.h"

#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/SpentTimeJson.h"

namespace host {

SpentTimeInDashvalePayload::SpentTimeInDashvalePayload(const engine::compat::DateTime& startTime)
    : SpentTimeInGamePayload(startTime) {
    // The base constructor has already set the user and the times, so only the ids are added here;
    // level and destroyedVillain stay 0 until the caller sets them.
    gameId = AnalyticsContext::SelectedGameId();
    gameSessionId = AnalyticsContext::GameSessionId();
    collectibleId = AnalyticsContext::SelectedCollectibleId();
}

}  // namespace host

namespace engine::json {

void Converter<host::SpentTimeInDashvalePayload>::Read(const Json& j, host::SpentTimeInDashvalePayload& out,
                                                       const PathStep* path, ReadContext& ctx) {
    host::detail::ReadSpentTime(j, out, path, ctx);
}

Json Converter<host::SpentTimeInDashvalePayload>::Write(const host::SpentTimeInDashvalePayload& value,
                                                        const WriteOptions& options) {
    // The template is instantiated for the derived type, so level and destroyedVillain are written
    // as well.
    return host::detail::WriteSpentTime(value, options);
}

}  // namespace engine::json
