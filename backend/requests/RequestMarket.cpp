/*
 * Gets a game's market and lets the answer decide how long it may be cached. Success takes the
 * expiration date of the first special and stores it in the engine's registry; the next Send turns
 * the time left until then into the cache time. Cached and downloaded answers both go through
 * Success.
 */
#include "backend/requests/RequestMarket.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/CachableWebServiceHttpClientGet.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/ResponseCache.h"
#include "engine/compat/Format.h"
#include "engine/core/Engine.h"
#include "host/log/DeveloperLog.h"

namespace backend {

using engine::compat::DateTime;
using engine::compat::DateTimeKind;
using engine::compat::TimeSpan;

namespace {
// Starts at tick zero, which lies before any current time, so the first Send gets a cache time of
// zero.
struct MarketExpiry {
    DateTime value{0, DateTimeKind::Utc};
};

// One value per engine, shared by all market requests whatever their game id. Null when no engine
// is running: reads then give tick zero and writes are dropped.
MarketExpiry* Expiry() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<MarketExpiry>() : nullptr;
}
}  // namespace

DateTime RequestMarket::ExpiryTime() {
    MarketExpiry* expiry = Expiry();
    return expiry ? expiry->value : DateTime{0, DateTimeKind::Utc};
}

void RequestMarket::SetExpiryTime(DateTime value) {
    if (MarketExpiry* expiry = Expiry()) expiry->value = value;
}

RequestMarket::RequestMarket(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestMarket::BuildUrl() const {
    return engine::compat::Format(url, parameters->baseUrl(), parameters->gameId);
}

void RequestMarket::Send() {
    auto webService = std::make_shared<CachableWebServiceHttpClientGet>(parameters);
    webService->SetUrl(BuildUrl());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->authToken));
    DateTime now = ResponseCache::UtcNow();
    DateTime expiry = ExpiryTime();
    // Never negative: at 12:00 an expiry of 12:30 gives 30 minutes, while at 13:00 it gives zero.
    webService->SetCacheFor(now > expiry ? TimeSpan{0} : expiry - now);
    webService->RefreshCache = false;
    BindWebService(webService);
    // A cached answer counts as a fresh one.
    std::shared_ptr<Request<>> self = weak_from_this().lock();
    // The captured self keeps the request alive for as long as the transport holds this hook.
    webService->OnCacheLoaded = [self, this](IWebService* w) { Success(w); };
    webService->Send();
}

void RequestMarket::Success(IWebService* webService) {
    std::shared_ptr<PayloadMarket> market = webService ? webService->Response<PayloadMarket>() : nullptr;
    // An answer that gives no market ends in Error before the save below, so it is not written to
    // the cache and the stored expiry stays as it was.
    if (!market) {
        Error(webService);
        return;
    }
    if (auto* cachable = dynamic_cast<ICachableWebService*>(webService)) {
        onCacheLoaded = nullptr;
        cachable->DisposeLocalRequest();
        cachable->SaveToCache();
    }
    // Without specials the earlier expiry is kept.
    if (!market->Specials.empty()) {
        const std::string& text = market->Specials.front().ExpirationDate;
        DateTime parsed;
        if (engine::compat::TryParseIso8601(text, parsed)) {
            // Converted because Send compares it with UtcNow.
            SetExpiryTime(parsed.ToUniversalTime());
        } else {
            host::DeveloperLog::LogError("Couldn't parse Date: " + text + " - String '" + text +
                                         "' was not recognized as a valid DateTime.");
            // An unreadable date still gives a short cache time: a Send 4 seconds later gets 6
            // seconds, and one after 10 seconds gets zero.
            SetExpiryTime(ResponseCache::UtcNow().AddSeconds(10));
        }
    }
    if (onSuccess) onSuccess(market);
}

}  // namespace backend
