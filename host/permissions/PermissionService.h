#pragma once
#include <memory>

#include "core/AppConstants.h"
#include "core/ComponentSetup.h"
#include "core/TimedAction.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "host/permissions/IPermissionService.h"

namespace host {

// The common part of the permission services. `Request` schedules the start with the update
// dispatcher for its next pass; the check routine then asks the platform once, waits (frames
// running) until the user has answered, and checks the state every 0.1 s of game time, raising
// that state's event each time, until it reads Granted: `RequestGranted` is then scheduled 0.1 s
// later and ends the request. `StopRequest` (also at clean-up) cancels the scheduled calls and
// the routine. The base asks nothing and reads ShouldAsk; the variants ask the platform service.
class PermissionService : public core::ComponentSetup, public virtual IPermissionService {
public:
    using Permission = core::AppConstants::Permission;

    // Seconds between two checks, and from the check that saw Granted to OnGranted.
    static constexpr float CheckInterval = 0.1f;

    IPlatformService* GetPlatformService() const override { return _platformService.Get(); }
    void SetPlatformService(IPlatformService* platformService) override {
        _platformService = platformService;
    }
    bool IsRequesting() const override { return _isRequesting; }

    void Setup() override;
    void Cleanup() override;

    void Request() override;
    virtual void StartRequest();
    void StopRequest() override;
    // Asks the platform (the system's dialog on a device).
    virtual void RequestPermission() {}
    // The request above still waits for the user's answer.
    virtual bool IsRequestPending() { return false; }
    virtual Permission CheckPermission() { return Permission::ShouldAsk; }
    virtual void RequestEnabled();
    virtual void RequestDisabled();
    virtual void RequestDenied();
    // Ends the request, then raises OnGranted.
    virtual void RequestGranted();
    virtual void RequestShouldAsk();
    void OpenSettings() override;

protected:
    // The platform service, or null with an error naming the caller when there is none.
    IPlatformService* RequirePlatformService(const char* caller) const;

private:
    engine::Routine CheckRoutine();
    void CancelScheduled();

    engine::RoutineHandle _crRequest;
    std::shared_ptr<core::TimedAction> _scheduledStart;
    std::shared_ptr<core::TimedAction> _scheduledGranted;
    engine::Ref<IPlatformService> _platformService;
    bool _isRequesting = false;
};

}  // namespace host
