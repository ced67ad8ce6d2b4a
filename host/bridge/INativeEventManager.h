#pragma once
#include "core/IComponentSetup.h"
#include "core/IComponentSingleton.h"

namespace host {

class IPlatformService;

// The host bridge as the app controller sees it: it is handed the platform service before its
// set-up.
class INativeEventManager : public virtual core::IComponentSingleton<INativeEventManager>,
                            public virtual core::IComponentSetup {
public:
    virtual void SetPlatformService(IPlatformService* platformService) = 0;
};

}  // namespace host
