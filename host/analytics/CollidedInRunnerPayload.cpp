/*
 * Builds the collision record from the caller's values and completes it from AnalyticsContext.
 */
#include "host/analytics/CollidedInRunnerPayload.h"

#include "host/analytics/AnalyticsContext.h"

namespace host {

CollidedInRunnerPayload::CollidedInRunnerPayload(int32_t metersRun, std::optional<std::string> obstacleId,
                                                 std::optional<std::string> trackSegmentId,
                                                 std::optional<std::string> themeId)
    : metersRun(metersRun),
      obstacleId(std::move(obstacleId)),
      trackSegmentId(std::move(trackSegmentId)),
      themeId(std::move(themeId)) {
    // Needed because UserIdOrUnauth answers "unauth" even without a data manager; returning here
    // keeps userId null instead of reporting a guest.
    if (!AnalyticsContext::GetAppDataManager()) return;
    gameId = AnalyticsContext::SelectedGameId();
    gameSessionId = AnalyticsContext::GameSessionId();
    userId = AnalyticsContext::UserIdOrUnauth();
}

}  // namespace host
