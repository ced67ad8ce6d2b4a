/*
 * Drives one permission request from start to grant; the subclasses supply the platform calls, and
 * the order of steps and the events stay here. The flag, the two scheduled actions and the routine
 * handle together describe the request in flight. StopRequest resets them all, which is why
 * restart, clean-up and grant each go through it.
 */
#include "host/permissions/PermissionService.h"

#include <string>

#include "core/UpdateManager.h"
#include "engine/core/Engine.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/IPlatformService.h"

namespace host {

void PermissionService::Setup() {
    ComponentSetup::Setup();
}

// The scheduled calls are bound to this object, so they are cancelled here along with the routine.
void PermissionService::Cleanup() {
    ComponentSetup::Cleanup();
    StopRequest();
}

void PermissionService::Request() {
    // Drops an earlier request first: two calls before the dispatcher's next pass lead to one
    // StartRequest, not two.
    StopRequest();
    _isRequesting = true;
    core::UpdateManager* dispatcher = core::UpdateManager::InstanceLazy();
    if (!dispatcher) return;
    _scheduledStart = dispatcher->NextTimeUpdate(engine::Bind(this, &PermissionService::StartRequest));
}

void PermissionService::StartRequest() {
    _scheduledStart.reset();
    _crRequest = StartRoutine(CheckRoutine());
}

void PermissionService::StopRequest() {
    _isRequesting = false;
    CancelScheduled();
    if (_crRequest) {
        // The member is emptied before the routine is stopped, so a nested StopRequest would find
        // nothing left to stop.
        engine::RoutineHandle running = _crRequest;
        _crRequest = {};
        StopRoutine(running);
    }
}

void PermissionService::CancelScheduled() {
    // Without a dispatcher (the engine going down) nothing scheduled can run any more.
    core::UpdateManager* dispatcher = core::UpdateManager::Instance();
    if (dispatcher) {
        dispatcher->CancelTimedActionUpdate(_scheduledStart);
        dispatcher->CancelTimedActionUpdate(_scheduledGranted);
    }
    _scheduledStart.reset();
    _scheduledGranted.reset();
}

engine::Routine PermissionService::CheckRoutine() {
    RequestPermission();
    // The user is still looking at the system's dialog: checking now would report a refusal.
    while (IsRequestPending()) co_await engine::NextFrame{};
    while (true) {
        switch (CheckPermission()) {
            case Permission::Disabled:
                RequestDisabled();
                break;
            case Permission::Enabled:
                RequestEnabled();
                break;
            case Permission::ShouldAsk:
                RequestShouldAsk();
                break;
            case Permission::Denied:
                RequestDenied();
                break;
            case Permission::Granted: {
                _crRequest = {};
                core::UpdateManager* dispatcher = core::UpdateManager::InstanceLazy();
                if (!dispatcher) co_return;
                // If Granted is seen at game time 12.0, RequestGranted is due at 12.1. Until then
                // IsRequesting stays true and StopRequest can still cancel the event.
                float due = static_cast<float>(engine::Engine::Current().GameTime()) + CheckInterval;
                _scheduledGranted = dispatcher->AbsoluteTimeUpdate(
                    due, engine::Bind(this, &PermissionService::RequestGranted));
                co_return;
            }
        }
        // Reached for each state but Granted, so a lasting refusal raises OnDenied up to about ten
        // times a second; handlers must tolerate repeats.
        co_await engine::WaitForSeconds{CheckInterval};
    }
}

void PermissionService::RequestEnabled() {
    if (OnEnabled) OnEnabled();
}

void PermissionService::RequestDisabled() {
    if (OnDisabled) OnDisabled();
}

void PermissionService::RequestDenied() {
    if (OnDenied) OnDenied();
}

void PermissionService::RequestGranted() {
    // Comes before the event so that a handler sees IsRequesting as false, and a new Request made
    // inside it is not cancelled afterwards.
    StopRequest();
    if (OnGranted) OnGranted();
}

void PermissionService::RequestShouldAsk() {
    if (OnShouldAsk) OnShouldAsk();
}

void PermissionService::OpenSettings() {
    if (IPlatformService* platform = RequirePlatformService("OpenSettings"))
        platform->OpenPermissionSettings();
}

IPlatformService* PermissionService::RequirePlatformService(const char* caller) const {
    IPlatformService* platform = _platformService.Get();
    if (!platform)
        DeveloperLog::LogError(std::string("PermissionService.") + caller + ": no platform service is set");
    return platform;
}

}  // namespace host
