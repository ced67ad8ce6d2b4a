#pragma once
#include <functional>
#include <memory>
#include <string>

#include "backend/web/ICachableWebService.h"
#include "backend/web/ResponseCache.h"
#include "backend/web/WebServiceHttpClientGet.h"
#include "engine/compat/DateTime.h"
#include "engine/compat/TimeSpan.h"

namespace backend {

// A GET over the HTTP client transport that answers from the response cache when it may: an entry
// that is valid (its file exists and it is younger than CacheFor) is served at once, inside Send,
// through OnCacheLoaded, unless RefreshCache and IsInternetConnected ask for the network (or
// DoNotLoadCache forbids the entry). One send serves either the entry or the network, never both;
// a failed network transfer is not answered from the cache. The owner accepts an answer with
// SaveToCache.
class CachableWebServiceHttpClientGet : public WebServiceHttpClientGet, public virtual ICachableWebService {
public:
    using HashCallback = std::function<std::string()>;

    // Without a hash function the entry is named by Url.
    explicit CachableWebServiceHttpClientGet(std::shared_ptr<ParametersBase> parameters = nullptr,
                                             HashCallback getHash = nullptr);

    // Gives the text whose digest names the entry; set before Url.
    HashCallback GetHashCallback;
    // Append the URL's file extension to the entry's file name; set before Url.
    bool KeepFileExtention = false;

    // Names the entry and reads its save time.
    void SetUrl(const std::string& url) override;
    std::string ResponseText() const override;
    std::vector<uint8_t> ResponseData() const override;
    void Send() override;

    virtual engine::compat::TimeSpan CacheFor() const { return _cacheFor; }
    virtual void SetCacheFor(engine::compat::TimeSpan value) { _cacheFor = value; }
    virtual std::string DateTimeToTimestamp(const engine::compat::DateTime& instant) const;
    virtual engine::compat::DateTime TimestampToDateTime(const std::string& text) const;
    void SaveToCache() override;
    virtual bool IsCached() const;
    virtual bool CacheIsValid() const;
    virtual std::string GetCachedResponseText() const;
    virtual std::vector<uint8_t> GetCachedResponseData() const;

    // Deletes the entry's file, and with alsoClearKey its save time.
    void RemoveLastCache(bool alsoClearKey);
    std::string GetLocalPath() const override { return _entry.localCachePath; }
    const CacheEntry& GetCacheEntry() const { return _entry; }
    bool IsLoadedFromCache() const { return isLoadedFromCache; }

    void DisposeLocalRequest() override;
    bool IsNetworkPending() const override { return IsExchangeRunning(); }
    // Serves the entry: OnCacheLoaded at once.
    void LoadFromCache();
    void OnSuccessLoadFromCache(IWebService* webService);
    void OnErrorLoadFromCache(IWebService* webService);

    // Clears the "CachedRequests" entries; onlyStale keeps the sound ones (see ResponseCache).
    static void ClearCache(bool onlyStale = false);

protected:
    void RequestSuccess() override;
    // Writes the answer to the entry's file; false when nothing was written.
    virtual bool SaveResponseToDisk();
    // Sends an error outcome (inside Send) when the entry's path was refused; true when it did.
    bool RefuseRejectedEntry();

    bool isLoadedFromCache = false;
    std::shared_ptr<IWebService> _localRequest;  // this transport reads cache files directly
    CacheEntry _entry;
    engine::compat::TimeSpan _cacheFor = engine::compat::TimeSpan{engine::compat::TimeSpan::TicksPerDay};
};

}  // namespace backend
