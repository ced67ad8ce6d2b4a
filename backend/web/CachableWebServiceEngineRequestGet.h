#pragma once
#include <functional>
#include <memory>
#include <string>

#include "backend/web/ICachableWebService.h"
#include "backend/web/ResponseCache.h"
#include "backend/web/WebServiceEngineRequestGet.h"

namespace backend {

// A cached GET over the engine transport, in the same entries as the HTTP client's cache. With a
// valid entry it reads the cache file (a local request of its file URL, delivered through
// OnCacheLoaded, normally a frame later) and, while RefreshCache, also goes to the network: the
// owner then gets the cached answer first and the fresh one after it through OnSuccess (a network
// answer that comes first ends the local read). DoNotLoadCache sends a valid entry to the network.
class CachableWebServiceEngineRequestGet : public WebServiceEngineRequestGet,
                                           public virtual ICachableWebService {
public:
    using HashCallback = std::function<std::string()>;
    static constexpr std::string_view CacheRoot = ResponseCache::kCacheRoot;

    HashCallback GetHashCallback;    // the text whose digest names the entry (default: Url); set before Url
    bool keepFileExtention = false;  // set before Url

    void SetUrl(const std::string& url) override;
    void Send() override;
    void RequestDispose() override;

    virtual engine::compat::TimeSpan CacheFor() const { return _cacheFor; }
    virtual void SetCacheFor(engine::compat::TimeSpan value) { _cacheFor = value; }
    virtual std::string DateTimeToTimestamp(const engine::compat::DateTime& instant) const;
    virtual engine::compat::DateTime TimestampToDateTime(const std::string& text) const;
    void SaveToCache() override;
    virtual bool IsCached() const;
    virtual bool CacheIsValid() const;

    std::string GetLocalPath() const override { return _entry.localCachePath; }
    const CacheEntry& GetCacheEntry() const { return _entry; }
    void DisposeLocalRequest() override;
    bool IsNetworkPending() const override { return IsTransferRunning(); }
    void LoadFromCache();
    void OnSuccessLoadFromCache(IWebService* webService);
    void OnErrorLoadFromCache(IWebService* webService);

    static void ClearCache(bool onlyStale = false) { ResponseCache::ClearCache(onlyStale); }

protected:
    void RequestSuccess() override;
    void ReleaseOutcomeCallbacks() override {
        WebServiceEngineRequestGet::ReleaseOutcomeCallbacks();
        OnCacheLoaded = nullptr;
    }
    // Sends an error outcome when the entry's path was refused; true when it did.
    bool RefuseRejectedEntry();
    // The network half of Send.
    void SendNetwork() { WebServiceEngineRequestGet::Send(); }

    CacheEntry _entry;
    engine::compat::TimeSpan _cacheFor = engine::compat::TimeSpan{engine::compat::TimeSpan::TicksPerDay};
    std::shared_ptr<IWebService> localRequest;
    bool _networkStarted = false;
};

}  // namespace backend
