#pragma once
#include "backend/web/ICachableWebService.h"
#include "backend/web/Request.h"

namespace backend {

// A typed request that also reads and fills the response cache through a cachable transport.
// An answer served from the cache goes to onCacheLoaded (or to onSuccess, where the endpoint binds
// the cache to Success); a fresh answer is saved and goes to onSuccess. Every send ends in exactly
// one final outcome; the engine transport's cached GET may deliver the cache first and then the
// network answer. Definitions in "backend/web/RequestImpl.h".
template <class T>
class CachedRequest : public Request<T> {
public:
    engine::Delegate<void(std::shared_ptr<T> payload)> onCacheLoaded;
    // Requests that know the connectivity hand it to their cachable transport.
    bool IsInternetConnected = true;

    void Success(IWebService* webService) override;
    virtual void CacheLoaded(IWebService* webService);

protected:
    // Also binds the cachable transport's OnCacheLoaded to CacheLoaded.
    void BindWebService(const std::shared_ptr<IWebService>& webService) override;
};

}  // namespace backend
