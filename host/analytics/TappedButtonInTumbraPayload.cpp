/*
 * Fills the session, game and collectible ids from the analytics context as the record is
 * constructed.
 */
#include "host/analytics/TappedButtonInTumbraPayload.h"

#include "host/analytics/AnalyticsContext.h"

namespace host {

TappedButtonInTumbraPayload::TappedButtonInTumbraPayload()
    : gameSessionId(AnalyticsContext::GameSessionId()),
      gameId(AnalyticsContext::SelectedGameId()),
      collectibleId(AnalyticsContext::SelectedCollectibleId()) {}

}  // namespace host
