#pragma once
#include <functional>
#include <optional>
#include <string>

namespace core {
class IAppController;
}
namespace host {
class IPlatformService;
}

namespace backend {

class IZarvoAPI;

// What the backend client reads from the rest of the app, and its two network settings. The app
// controller lives in the composition root above this target, so it registers itself here; the
// offline store (above the transports) hands in its connectivity flag. Everything is kept per
// engine, so each test's fresh engine starts empty.
struct BackendServices {
    // The app controller; null until the composition root registers one (or after it cleared it).
    static core::IAppController* GetAppController();
    static void SetAppController(core::IAppController* controller);
    // Shortcuts through the app controller; null without one.
    static host::IPlatformService* GetPlatformService();
    static IZarvoAPI* GetZarvoAPI();

    // The connectivity flag the transports' log lines report: the provider's answer, true
    // without a provider.
    static bool HasInternetConnection();
    static void SetConnectivityProvider(std::function<bool()> provider);

    // The well-known public address the connection probe reaches after a connection failure;
    // empty (the default) means the probe only logs.
    static std::string ConnectionProbeUrl();
    static void SetConnectionProbeUrl(const std::string& url);

    // A time-out in seconds that every web request takes instead of its own (a local setting, for
    // slow backends and for trying time-outs); none, the default, keeps each request's own.
    static void SetRequestTimeoutSetting(std::optional<float> seconds);
    // The time-out a request with `own` seconds runs with.
    static float RequestTimeout(float own);

    // How long the start-up's app-data load may wait in all, its retries included, before the
    // player is told (45 s; a local setting for trying the failure road quickly).
    static constexpr float kDefaultStartupLimit = 45;
    static void SetStartupLimitSetting(std::optional<float> seconds);
    static float StartupLimit();
};

}  // namespace backend
