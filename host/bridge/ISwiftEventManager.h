#pragma once
#include <string>

namespace host {

// The commands the host bridge passes on to the legacy bridge whenever one is registered. The
// legacy bridge (SwiftEventManager) implements this and registers itself here when it becomes the
// one bridge; the slot is also its own instance slot, so at most one is registered.
class ISwiftEventManager {
public:
    virtual ~ISwiftEventManager() = default;

    virtual void SendUsername(const std::string& userName) = 0;
    virtual void SetAuthToken(const std::string& authToken) = 0;
    virtual void SendLanguage(const std::string& languageCode) = 0;
    virtual void SendBundleId(const std::string& bundleId) = 0;
    virtual void UpdatePlayerState() = 0;
    // The host's text as it came ("true" or "false"); the legacy bridge parses it itself.
    virtual void UpdateImpulsePurchase(const std::string& success) = 0;
    virtual void UpdatePlayerCoins(const std::string& count) = 0;
    virtual void ShowMapsView() = 0;

    // The registered legacy bridge of the current engine; null when none is registered or its
    // component has been destroyed.
    static ISwiftEventManager* Instance();
    // Registers `instance` (an engine object, held weakly); null clears.
    static void SetInstance(ISwiftEventManager* instance);
};

}  // namespace host
