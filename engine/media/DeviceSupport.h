#pragma once

namespace engine {

// What the device under the engine supports, as the platform would report it. There is no
// phone here: a fresh engine's device reports neither AR nor video recording, so the game
// takes its unsupported paths unless the host simulator or a test says otherwise. Recording
// support stands on its own, so the headless host can record although its AR check says no.
// Per engine; main thread.
class DeviceSupport {
public:
    static bool IsRecordingSupported();
    static void SetIsRecordingSupported(bool supported);
    static bool IsARSupported();
    static void SetIsARSupported(bool supported);
};

}  // namespace engine
