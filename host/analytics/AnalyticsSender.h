#pragma once
// Sending analytics events. Each event's writer is compiled once, in AnalyticsEventSends.cpp.
#include <type_traits>

#include "host/analytics/EventPayload.h"
#include "host/platform/IPlatformService.h"

namespace host {

// The static way to the host for analytics events: the platform service the app controller set
// at start-up. Kept per engine, so each test's fresh engine starts without one.
class AnalyticsSender {
public:
    // Null until the app controller sets it, and once that service was destroyed.
    static IPlatformService* GetPlatformService();
    static void SetPlatformService(IPlatformService* platformService);

    // The event as a type-6 host message; without a platform service it is dropped without a
    // trace (events sent before start-up carry nothing worth a log line).
    template <class T>
    static void SendEngineAnalytics(const T& event) {
        static_assert(std::is_base_of_v<EventPayload, T>, "analytics events derive from EventPayload");
        if (IPlatformService* platformService = GetPlatformService())
            platformService->SendPayloadAnalytic(event);
    }
};

}  // namespace host
