#pragma once
// Definitions of the typed and cached requests: include from the .cpp file that defines or
// constructs a request class derived from Request<T> or CachedRequest<T>.
#include <memory>
#include <string>

#include "backend/web/CachedRequest.h"
#include "backend/web/ICachableWebService.h"
#include "backend/web/Request.h"
#include "backend/web/WebServiceResponse.h"
#include "engine/core/Log.h"

namespace backend {

template <class T>
void Request<T>::Success(IWebService* webService) {
    LogSuccess(webService);
    std::shared_ptr<T> payload = webService ? webService->template Response<T>() : nullptr;
    if (payload) {
        if (std::string missing = TakeAnswer(*payload); !missing.empty()) {
            engine::Debug::LogError("The answer of type [" + detail::ShortTypeName(typeid(T)) + "] lacks " + missing +
                                    ". URL - " + (webService ? webService->Url() : std::string()));
            this->Error(webService);
            return;
        }
        // The transport disposes itself after this callback; nothing is disposed here.
        if (onSuccess) onSuccess(payload);
        return;
    }
    std::string code = webService ? webService->ResponseCode() : std::string();
    std::string text = webService ? webService->LoggableResponseText() : std::string();
    size_t length = webService ? webService->ResponseData().size() : 0;
    engine::Debug::LogError("Couldn't parse WebService response to payload of type [" +
                            detail::ShortTypeName(typeid(T)) + "]. " + "ResponseCode - " + code +
                            ", ResponseText - " + text + ", " + "ResponseData - " + std::to_string(length));
    this->Error(webService);
}

template <class T>
void CachedRequest<T>::Success(IWebService* webService) {
    auto* cachable = dynamic_cast<ICachableWebService*>(webService);
    if (!cachable) {
        Request<T>::Success(webService);
        return;
    }
    cachable->DisposeLocalRequest();
    onCacheLoaded = nullptr;
    std::shared_ptr<T> payload = webService->template Response<T>();
    if (!payload) {
        this->Error(webService);
        return;
    }
    // The answer (or the cached copy being served) becomes the entry, with a new save time.
    cachable->SaveToCache();
    if (this->onSuccess) this->onSuccess(payload);
}

template <class T>
void CachedRequest<T>::CacheLoaded(IWebService* webService) {
    // Asked of this request's transport: the engine's cached GET delivers the cache through a local
    // read of its own. The cached answer is the send's last word unless a network answer is still
    // to come; then it must end the request (a send always ends in one final outcome).
    auto* cachable = dynamic_cast<ICachableWebService*>(this->_webService.get());
    bool last = !cachable || !cachable->IsNetworkPending();
    if (!onCacheLoaded && !last) return;
    std::shared_ptr<T> payload = webService ? webService->template Response<T>() : nullptr;
    if (!payload) {
        engine::Debug::LogError("Cache loading error: Type - " + detail::ShortTypeName(typeid(T)) +
                                " URL - " + (webService ? webService->Url() : std::string()));
        if (last) this->Error(webService);
        return;
    }
    if (onCacheLoaded)
        onCacheLoaded(payload);
    else if (this->onSuccess)
        this->onSuccess(payload);
}

template <class T>
void CachedRequest<T>::BindWebService(const std::shared_ptr<IWebService>& webService) {
    Request<T>::BindWebService(webService);
    auto* cachable = dynamic_cast<ICachableWebService*>(webService.get());
    if (!cachable) return;
    std::shared_ptr<Request<>> self = this->weak_from_this().lock();
    CachedRequest<T>* raw = this;
    cachable->OnCacheLoaded = [self, raw](IWebService* w) { raw->CacheLoaded(w); };
}

}  // namespace backend
