#pragma once
#include "backend/web/IWebService.h"

namespace backend {

// A GET that may answer from the response cache on the device: both transports' cached GETs.
// The cached request (CachedRequest<T>) talks to either through this.
class ICachableWebService : public virtual IWebService {
public:
    // Raised when the answer is served from the cache; the web service it is raised with holds
    // that answer.
    Callback OnCacheLoaded;

    // Connectivity as the owner sees it; false lets a valid entry be served although
    // RefreshCache is set (HTTP client transport only).
    bool IsInternetConnected = true;
    // Prefer the network while online, even while the entry is valid.
    bool RefreshCache = true;
    // Never serve the entry (a valid one then goes to the network).
    bool DoNotLoadCache = false;

    // Ends a running read of the cache file, when one runs.
    virtual void DisposeLocalRequest() = 0;
    // Accepts the current answer: writes it to the entry (where a download did not already) and
    // renews the entry's save time.
    virtual void SaveToCache() = 0;
    // A network answer is still to come in this send.
    virtual bool IsNetworkPending() const = 0;
    virtual std::string GetLocalPath() const = 0;

protected:
    void ReleaseOutcomeCallbacks() override {
        IWebService::ReleaseOutcomeCallbacks();
        OnCacheLoaded = nullptr;
    }
};

}  // namespace backend
