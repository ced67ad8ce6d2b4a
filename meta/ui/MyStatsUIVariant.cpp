/*
 * Fills and sends each game's analytics records for the stats screen. The template bodies are
 * compiled only here, so the explicit instantiations at the end are what other sources link
 * against.
 */
#include "meta/ui/MyStatsUIVariant.h"

#include "host/analytics/SpentTimeInDashvalePayload.h"
#include "host/analytics/SpentTimeInTumbraPayload.h"
#include "host/analytics/TappedButtonInRunnerPayload.h"
#include "host/analytics/TappedButtonInTumbraPayload.h"
#include "host/platform/IPlatformService.h"

namespace meta {

template <class Tapped, class Spent>
void MyStatsUIVariant<Tapped, Spent>::SendTappedButton(const char* button) {
    host::IPlatformService* platform = AnalyticsPlatform();
    if (!platform) return;
    Tapped event;
    event.screen = "ranking";
    event.button = button;
    platform->SendPayloadAnalytic(event);
}

template <class Tapped, class Spent>
void MyStatsUIVariant<Tapped, Spent>::SendTimeSpentInRankings() {
    host::IPlatformService* platform = AnalyticsPlatform();
    if (!platform || !_rankingsShownAt) return;
    // The record is built from the start time that the last ShowLeaderboard stored.
    Spent event(*_rankingsShownAt);
    event.screen = "rankings";
    platform->SendPayloadAnalytic(event);
}

// Another game's pair of records needs its own line here, or its screen will not link.
template class MyStatsUIVariant<host::TappedButtonInTumbraPayload, host::SpentTimeInTumbraPayload>;
template class MyStatsUIVariant<host::TappedButtonInRunnerPayload, host::SpentTimeInDashvalePayload>;

}  // namespace meta
