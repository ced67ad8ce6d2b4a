/*
 * Holds the app controller, connectivity provider, probe address and time settings for the backend
 * client, one set per engine. Every access goes through Find, so without a current engine the
 * setters drop their value and the getters give their defaults.
 */
#include "backend/web/BackendServices.h"

#include "core/IAppController.h"
#include "engine/core/Engine.h"

namespace backend {

namespace {
struct Statics {
    // Not owned: whoever registers the controller must clear it before destroying it.
    core::IAppController* appController = nullptr;
    std::function<bool()> connectivity;
    std::string probeUrl;
    // An empty optional means not set, so a setting of 0 still counts as a value.
    std::optional<float> requestTimeout;
    std::optional<float> startupLimit;
};

Statics* Find() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<Statics>() : nullptr;
}
}  // namespace

core::IAppController* BackendServices::GetAppController() {
    Statics* s = Find();
    return s ? s->appController : nullptr;
}

void BackendServices::SetAppController(core::IAppController* controller) {
    if (Statics* s = Find()) s->appController = controller;
}

host::IPlatformService* BackendServices::GetPlatformService() {
    core::IAppController* c = GetAppController();
    return c ? c->GetPlatformService() : nullptr;
}

IZarvoAPI* BackendServices::GetZarvoAPI() {
    core::IAppController* c = GetAppController();
    return c ? c->GetZarvoAPI() : nullptr;
}

bool BackendServices::HasInternetConnection() {
    Statics* s = Find();
    // The provider is tested before the call because calling an empty std::function throws.
    return s && s->connectivity ? s->connectivity() : true;
}

void BackendServices::SetConnectivityProvider(std::function<bool()> provider) {
    if (Statics* s = Find()) s->connectivity = std::move(provider);
}

std::string BackendServices::ConnectionProbeUrl() {
    Statics* s = Find();
    return s ? s->probeUrl : std::string();
}

void BackendServices::SetConnectionProbeUrl(const std::string& url) {
    if (Statics* s = Find()) s->probeUrl = url;
}

void BackendServices::SetRequestTimeoutSetting(std::optional<float> seconds) {
    if (Statics* s = Find()) s->requestTimeout = seconds;
}

float BackendServices::RequestTimeout(float own) {
    Statics* s = Find();
    // With a setting of 5, a request whose own time-out is 30 runs with 5; without a setting it
    // keeps 30.
    return s && s->requestTimeout ? *s->requestTimeout : own;
}

void BackendServices::SetStartupLimitSetting(std::optional<float> seconds) {
    if (Statics* s = Find()) s->startupLimit = seconds;
}

float BackendServices::StartupLimit() {
    Statics* s = Find();
    return s && s->startupLimit ? *s->startupLimit : kDefaultStartupLimit;
}

}  // namespace backend
