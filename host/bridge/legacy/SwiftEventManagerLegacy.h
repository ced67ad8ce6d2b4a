#pragma once
#include <string>

#include "host/bridge/legacy/SwiftEventManager.h"

namespace host {

// The legacy bridge of the legacy game scenes: it renames its object "SwiftEventManager Legacy",
// sends no Load message, and its Spawn and scene clean-up change the app state (waiting behind the
// host bridge's navigation queue) instead of reaching the legacy game spawner's spawn.
class SwiftEventManagerLegacy : public SwiftEventManager {
public:
    static constexpr const char* LegacyObjectName = "SwiftEventManager Legacy";

    void WhenCreated() override;
    // Opens the host's callback object (Android); no Load message.
    void WhenStarted() override;

    // Reads the ClientEnginePayload and goes to its game record's state; without a record, the
    // legacy data manager's warning. Unreadable JSON is logged and changes nothing.
    void Spawn(const std::string& json) override;
    // The base's clean-up without the last collectible transaction and the joystick, then the
    // game selector.
    void CleanupScene(const std::string& resetGroundPlane) override;
    void CleanupGame() override;
};

}  // namespace host
