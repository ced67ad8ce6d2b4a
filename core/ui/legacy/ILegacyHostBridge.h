#pragma once
#include <string>

namespace core {

// The legacy host bridge as the app's screens below it reach it: the warning panels' exit button
// and the legacy game scenes. The bridge registers itself here when it is created; with none
// (no legacy scene loaded) the callers log that or do nothing. The registrant is an engine object,
// kept weakly per engine, so a destroyed one reads as none.
class ILegacyHostBridge {
public:
    virtual ~ILegacyHostBridge() = default;

    // resetGroundPlane: "True" or "False", as the host passes it.
    virtual void CleanupScene(const std::string& resetGroundPlane) = 0;
    // Hands the player's user name to the bridge, which keeps it in the app data manager.
    virtual void SendUsername(const std::string& userName) = 0;

    static ILegacyHostBridge* Current();
    // Null unregisters; an implementation that is not an engine object is refused (logged).
    static void SetCurrent(ILegacyHostBridge* service);
};

}  // namespace core
