/*
 * Builds the tutorial's time record by handing start, end and duration to the same FillTimeSpent
 * helper.
 */
#include "host/analytics/SpentTimeInAvatarTutorialPayload.h"

#include "host/analytics/AnalyticsContext.h"

namespace host {

SpentTimeInAvatarTutorialPayload::SpentTimeInAvatarTutorialPayload(
    const engine::compat::DateTime& startTime) {
    AnalyticsContext::FillTimeSpent(startTime, DateFormat, start, end, duration);
}

}  // namespace host
