/*
 * Creates the API object for an environment and keeps each environment's content host.
 * Constructing an object also changes the process's developer-log flags, so the last one created
 * decides them. The hosts live in the current engine's registry, not in the objects: the static
 * setters can run before any object exists, and objects of one environment share the value.
 */
#include "backend/web/ZarvoAPI.h"

#include "backend/web/ZarvoAPIDevelopment.h"
#include "backend/web/ZarvoAPIProduction.h"
#include "backend/web/ZarvoAPIStaging.h"
#include "engine/core/Engine.h"
#include "host/log/DeveloperLog.h"

namespace backend {

namespace {
// The per-environment content hosts, kept per engine.
struct AssetBaseUrls {
    std::string development;
    std::string staging;
    std::string production;
};

// Null when no engine is current; the setters then drop the URL silently and the getters return an
// empty string.
AssetBaseUrls* Settings() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<AssetBaseUrls>() : nullptr;
}
}  // namespace

std::unique_ptr<ZarvoAPI> ZarvoAPI::Create(core::AppConstants::ZarvoAPIEnviroment environment) {
    using Env = core::AppConstants::ZarvoAPIEnviroment;
    switch (environment) {
        case Env::Develop:
            return std::make_unique<ZarvoAPIDevelopment>();
        case Env::Staging:
            return std::make_unique<ZarvoAPIStaging>();
        default:
            return std::make_unique<ZarvoAPIProduction>();
    }
}

// The dev-log flag is not touched, so its earlier value carries over: created after a Production
// object, this one leaves dev logs off.
ZarvoAPIDevelopment::ZarvoAPIDevelopment() {
    host::DeveloperLog::SetFlagEnableDevWarnings(true);
    host::DeveloperLog::SetFlagEnableDevErrors(true);
}

void ZarvoAPIDevelopment::SetAssetBaseUrlSetting(const std::string& url) {
    if (AssetBaseUrls* s = Settings()) s->development = url;
}

std::string ZarvoAPIDevelopment::_assetBaseUrl() const {
    AssetBaseUrls* s = Settings();
    return s ? s->development : std::string();
}

ZarvoAPIStaging::ZarvoAPIStaging() {
    host::DeveloperLog::SetFlagEnableDevWarnings(true);
    host::DeveloperLog::SetFlagEnableDevErrors(true);
}

void ZarvoAPIStaging::SetAssetBaseUrlSetting(const std::string& url) {
    if (AssetBaseUrls* s = Settings()) s->staging = url;
}

std::string ZarvoAPIStaging::_assetBaseUrl() const {
    AssetBaseUrls* s = Settings();
    return s ? s->staging : std::string();
}

// Sets all three flags explicitly, so nothing switched on by an earlier environment object
// remains.
ZarvoAPIProduction::ZarvoAPIProduction() {
    host::DeveloperLog::SetFlagEnableDevLogs(false);
    host::DeveloperLog::SetFlagEnableDevWarnings(false);
    host::DeveloperLog::SetFlagEnableDevErrors(false);
}

void ZarvoAPIProduction::SetAssetBaseUrlSetting(const std::string& url) {
    if (AssetBaseUrls* s = Settings()) s->production = url;
}

std::string ZarvoAPIProduction::_assetBaseUrl() const {
    AssetBaseUrls* s = Settings();
    return s ? s->production : std::string();
}

}  // namespace backend
