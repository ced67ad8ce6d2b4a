#pragma once
// The request-slot scheme of the legacy data manager's operations; included by its .cpp files only.
#include <memory>

#include "backend/web/IWebService.h"
#include "engine/core/Delegate.h"

namespace backend::slots {

using FailHandler = engine::Handler<void(IWebService*)>;

// Success (and, for a cached request, the cache load) to one handler; error, time-out and drop
// (after the request's own retries) to the other.
template <class R, class S>
void Attach(R& request, const S& success, const FailHandler& fail) {
    request.onSuccess += success;
    if constexpr (requires { request.onCacheLoaded; }) request.onCacheLoaded += success;
    request.onError += fail;
    request.onTimeout += fail;
    request.onDrop += fail;
}

template <class R, class S>
void Detach(R& request, const S& success, const FailHandler& fail) {
    request.onSuccess -= success;
    if constexpr (requires { request.onCacheLoaded; }) request.onCacheLoaded -= success;
    request.onError -= fail;
    request.onTimeout -= fail;
    request.onDrop -= fail;
}

// Empties the slot first (a dispose may run code that calls the operation again), then disposes
// the request unless it must run to its end, and detaches the handlers. The request is handed
// back so that a handler clearing its own slot keeps the request alive until it returns.
template <class R, class S>
std::shared_ptr<R> Clear(std::shared_ptr<R>& slot, const S& success, const FailHandler& fail,
                         bool dispose = true) {
    std::shared_ptr<R> request = std::move(slot);
    slot.reset();
    if (!request) return nullptr;
    if (dispose) request->Dispose();
    Detach(*request, success, fail);
    return request;
}

}  // namespace backend::slots
