/*
 * Stamps a time record with its user and times when it is built, and converts it to and from JSON
 * through shared templates.
 */
#include "host/analytics/SpentTimeInGamePayload.h"

#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/SpentTimeJson.h"

namespace host {

SpentTimeInGamePayload::SpentTimeInGamePayload(const engine::compat::DateTime& startTime) {
    userId = AnalyticsContext::UserIdOrUnauth();
    // One call sets start, end and duration from the same start time; the ids other than the
    // user's, and the screen, are left for the caller.
    AnalyticsContext::FillTimeSpent(startTime, DateFormat, start, end, duration);
}

}  // namespace host

namespace engine::json {

void Converter<host::SpentTimeInGamePayload>::Read(const Json& j, host::SpentTimeInGamePayload& out,
                                                   const PathStep* path, ReadContext& ctx) {
    host::detail::ReadSpentTime(j, out, path, ctx);
}

Json Converter<host::SpentTimeInGamePayload>::Write(const host::SpentTimeInGamePayload& value,
                                                    const WriteOptions& options) {
    return host::detail::WriteSpentTime(value, options);
}

}  // namespace engine::json
