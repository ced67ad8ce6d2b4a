#pragma once
#include <string>

namespace core {

// The legacy host bridge's scene clean-up, as the warning panels' exit button needs it. The legacy
// bridge lives in another issue's code; until it registers itself here the exit button logs that
// there is no one to clean up the scene. The registrant is an engine object, kept weakly per
// engine, so a destroyed one reads as none.
class ILegacySceneCleanup {
public:
    virtual ~ILegacySceneCleanup() = default;

    // resetGroundPlane: "True" or "False", as the host passes it.
    virtual void CleanupScene(const std::string& resetGroundPlane) = 0;

    static ILegacySceneCleanup* Current();
    // Null unregisters; an implementation that is not an engine object is refused (logged).
    static void SetCurrent(ILegacySceneCleanup* service);
};

}  // namespace core
