/*
 * Fills both ids from the analytics context at construction; the button and page index keep their
 * defaults.
 */
#include "host/analytics/TappedButtonInStaticTutorialPayload.h"

#include "host/analytics/AnalyticsContext.h"

namespace host {

TappedButtonInStaticTutorialPayload::TappedButtonInStaticTutorialPayload()
    : gameSessionId(AnalyticsContext::LegacyGameSessionId()), gameId(AnalyticsContext::SelectedGameId()) {}

}  // namespace host
