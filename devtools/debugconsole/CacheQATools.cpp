#include "devtools/debugconsole/CacheQATools.h"

#include "backend/offline/OfflineManager.h"
#include "backend/textures/DownloadedTextureManager.h"
#include "backend/web/CachableWebServiceHttpClientGet.h"
#include "devtools/debugconsole/OptionMembers.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"

namespace devtools {

using engine::debugconsole::OptionMember;

CacheQATools::CacheQATools() : OptionContainer("CacheQATools") {}

std::vector<OptionMember> CacheQATools::Options() {
    return {OperationMember("ClearAssetBundleCache", "Cache Management", "Clear AssetBundle Cache",
                            [this] { ClearAssetBundleCache(); }),
            OperationMember("ClearDownloadedTextureCache", "Cache Management", "Clear DownloadedTexture Cache",
                            [this] { ClearDownloadedTextureCache(); }),
            OperationMember("ClearPreferences", "Cache Management", "Clear Preferences", [this] { ClearPreferences(); }),
            OperationMember("ClearWebService", "Cache Management", "Clear ALL Web Service", [this] { ClearWebService(); }),
            OperationMember("ClearStaleWebService", "", "Clear stale Web Service only",
                            [this] { ClearStaleWebService(); })};
}

void CacheQATools::ClearAssetBundleCache() {
    if (engine::content::Content().ClearCache())
        engine::Debug::Log("AssetBundle Cache cleared successfully.");
    else
        engine::Debug::LogError("Failed to completely clear the AssetBundle cache. Try again in a moment...");
}

void CacheQATools::ClearDownloadedTextureCache() { backend::DownloadedTextureManager::ClearCache(); }

void CacheQATools::ClearPreferences() {
    engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
    // The offline store's queue holds records the player earned that were not sent yet.
    prefs.DeleteAllExcept(backend::OfflineManager::PrefsKeys);
    // Saved at once, so that a crash before the next save cannot bring the old keys back; a failed
    // save is logged by the store and is not reported as a success.
    if (prefs.Save()) engine::Debug::Log("Preferences cleared successfully.");
}

void CacheQATools::ClearWebService() {
    backend::CachableWebServiceHttpClientGet::ClearCache(false);
    engine::Debug::Log("Web Service cleared successfully.");
}

void CacheQATools::ClearStaleWebService() {
    backend::CachableWebServiceHttpClientGet::ClearCache(true);
    engine::Debug::Log("Stale Web Service cleared successfully.");
}

}  // namespace devtools
