#pragma once
#include <string>

namespace host {

// What the platform service hands the legacy data manager (backend's DatabaseManager, a target
// above this one) once the host's data is in: the trimmed base URL and the build type. The
// manager registers itself here when it becomes the registered singleton.
class ILegacyDataManager {
public:
    virtual ~ILegacyDataManager() = default;
    // buildType: Develop 0, Staging 1, Production 2.
    virtual void SetAppDataFromClient(const std::string& baseUrl, int buildType) = 0;

    // The registered manager of the current engine; null when none is registered or its
    // component has been destroyed.
    static ILegacyDataManager* Current();
    // Registers `manager` (an engine object, held weakly); null clears.
    static void SetCurrent(ILegacyDataManager* manager);
};

}  // namespace host
