#pragma once
#include "core/IComponentSetup.h"
#include "engine/core/Delegate.h"

namespace host {

class IPlatformService;

// One runtime permission as the game states and scenes obtain it: `Request` asks the platform
// once, then the service checks the permission's state every 0.1 s and raises the event of that
// state on every check until it is granted; `OnGranted` comes once and ends the request.
// The events are settable callback properties (assign to replace, += to add).
class IPermissionService : public virtual core::IComponentSetup {
public:
    engine::Delegate<void()> OnDisabled;
    engine::Delegate<void()> OnEnabled;
    engine::Delegate<void()> OnDenied;
    engine::Delegate<void()> OnGranted;
    engine::Delegate<void()> OnShouldAsk;

    // The platform service the permission is asked through.
    virtual IPlatformService* GetPlatformService() const = 0;
    virtual void SetPlatformService(IPlatformService* platformService) = 0;

    virtual bool IsRequesting() const = 0;
    // Starts the whole sequence again, the platform's request included.
    virtual void Request() = 0;
    // Ends the request: no event of it is raised afterwards.
    virtual void StopRequest() = 0;
    // The app's page of the system settings.
    virtual void OpenSettings() = 0;
};

}  // namespace host
