#pragma once
#include <string>

namespace host {
class IPlatformService;
}

namespace legacymap {

// The few app services every legacy panel reaches, each with the outcome the panels need when the
// service is missing: a player counts as a guest without the legacy data manager, offline mode is
// off without the offline store, and host messages and analytics are skipped without a bridge or a
// platform service.
struct LegacyServices {
    static bool IsUserAuthenticated();
    static bool IsOfflineMode();
    // The host UI message (type 9) with `code` and empty value, id and game id.
    static void SendHostUI(const std::string& code);
    // Where analytics go (`SendPayloadAnalytic`); null without one.
    static host::IPlatformService* Platform();
    // "CORE_OFFLINE_FEATURE_NOT_AVAILABLE" through the message manager: panel, 0.25 s fade, not
    // forced, hidden after `showTime` seconds, text size 35.
    static void ShowOfflineFeatureMessage(float showTime);
};

}  // namespace legacymap
