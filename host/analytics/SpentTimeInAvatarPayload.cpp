/*
 * Passes the start time to the shared FillTimeSpent helper, leaving gameSessionId, screen and
 * tandemo at their defaults.
 */
#include "host/analytics/SpentTimeInAvatarPayload.h"

#include "host/analytics/AnalyticsContext.h"

namespace host {

SpentTimeInAvatarPayload::SpentTimeInAvatarPayload(const engine::compat::DateTime& startTime) {
    AnalyticsContext::FillTimeSpent(startTime, DateFormat, start, end, duration);
}

}  // namespace host
