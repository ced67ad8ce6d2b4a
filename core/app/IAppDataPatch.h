#pragma once

namespace backend {
struct PayloadAppData;
}

namespace core {

// Hands app data that the app data manager loaded itself to the legacy data manager, which
// rebuilds its game item tables from it as after a load of its own. That step belongs to the
// legacy data manager's request slots, which are still to come; the app data manager calls the
// patch it was given, and none means nothing to patch.
class IAppDataPatch {
public:
    virtual ~IAppDataPatch() = default;
    virtual void AppDataPatch(const backend::PayloadAppData& payloadAppData) = 0;
};

}  // namespace core
