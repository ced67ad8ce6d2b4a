/*
 * Serves a GET from a cache file, the network or both. SetUrl builds the entry that Send, the
 * freshness checks and SaveToCache work on, so it must run before them. Send starts a local read
 * when the entry is valid and adds a transfer when a refresh is wanted. The local read reports
 * back later, and its handlers look at _networkStarted to learn whether a transfer already owes
 * the owner an answer. Subclasses change where the body goes but keep this control flow.
 */
#include "backend/web/CachableWebServiceEngineRequestGet.h"

#include "backend/legacy/DatabaseManager.h"
#include "engine/core/Log.h"
#include "host/log/DeveloperLog.h"

namespace backend {

void CachableWebServiceEngineRequestGet::SetUrl(const std::string& url) {
    WebServiceEngineRequestGet::SetUrl(url);
    // The callback runs once per SetUrl, so a changed GetHashCallback or keepFileExtention has no
    // effect on _entry until the URL is set again.
    std::string hashText = GetHashCallback ? GetHashCallback() : url;
    _entry = ResponseCache::Entry(url, hashText, keepFileExtention);
}

bool CachableWebServiceEngineRequestGet::RefuseRejectedEntry() {
    if (!_entry.IsRejected()) return false;
    // Set before RequestError, since the file and stream subclasses fill an empty _errorOverride
    // from their temporary file.
    _errorOverride = "Refused cache path for " + _url + ": " + _entry.rejectReason;
    RequestError();
    ReleaseOutcomeCallbacks();
    return true;
}

void CachableWebServiceEngineRequestGet::Send() {
    if (RefuseRejectedEntry()) return;
    // Cleared before the local read begins, because its handlers use the flag to choose between
    // ending the send and starting the network.
    _networkStarted = false;
    if (CacheIsValid() && !DoNotLoadCache) {
        LoadFromCache();
        if (!RefreshCache) return;
    }
    _networkStarted = true;
    SendNetwork();
}

void CachableWebServiceEngineRequestGet::LoadFromCache() {
    if (DoNotLoadCache) return;
    // A plain GET, not a cachable one: reading the cache file must not go through the cache again.
    auto local = std::make_shared<WebServiceEngineRequestGet>();
    local->SetUrl(_entry.localCacheUrl);
    local->SetTimeoutDuration(60);
    // The local read holds this web service until it ends (its bindings go with its send).
    std::shared_ptr<IWebService> self = KeepAlive();
    CachableWebServiceEngineRequestGet* raw = this;
    // self keeps the object alive and raw reaches the handlers, which IWebService does not declare
    // as its own.
    local->OnSuccess = [self, raw](IWebService* w) { raw->OnSuccessLoadFromCache(w); };
    local->OnError = [self, raw](IWebService* w) { raw->OnErrorLoadFromCache(w); };
    // A timeout or a drop counts as a failed read, so these ends lead to the network fallback too.
    local->OnTimeout = [self, raw](IWebService* w) { raw->OnErrorLoadFromCache(w); };
    local->OnDrop = [self, raw](IWebService* w) { raw->OnErrorLoadFromCache(w); };
    localRequest = local;
    local->Send();
}

void CachableWebServiceEngineRequestGet::OnSuccessLoadFromCache(IWebService* webService) {
    if (OnCacheLoaded) OnCacheLoaded(webService);
    localRequest.reset();
    // Without a network transfer the cached answer was this send's last word.
    if (!_networkStarted) ReleaseOutcomeCallbacks();
}

void CachableWebServiceEngineRequestGet::OnErrorLoadFromCache(IWebService* webService) {
    engine::Debug::LogError("Failed to load from cache: " + (webService ? webService->Url() : std::string()));
    localRequest.reset();
    // The send still owes its owner an answer: the network gives it.
    if (!_networkStarted) {
        _networkStarted = true;
        SendNetwork();
    }
}

void CachableWebServiceEngineRequestGet::DisposeLocalRequest() {
    // Moving the pointer out empties the field first, so a nested call during RequestDispose finds
    // nothing left to dispose.
    if (std::shared_ptr<IWebService> local = std::move(localRequest)) local->RequestDispose();
}

void CachableWebServiceEngineRequestGet::RequestSuccess() {
    // Ends the local read before the fresh answer is delivered, or the older cached one could
    // arrive after it.
    DisposeLocalRequest();
    WebServiceEngineRequestGet::RequestSuccess();
}

void CachableWebServiceEngineRequestGet::RequestDispose() {
    DisposeLocalRequest();
    WebServiceEngineRequestGet::RequestDispose();
}

std::string CachableWebServiceEngineRequestGet::DateTimeToTimestamp(
    const engine::compat::DateTime& instant) const {
    return ResponseCache::DateTimeToTimestamp(instant);
}

engine::compat::DateTime CachableWebServiceEngineRequestGet::TimestampToDateTime(
    const std::string& text) const {
    return ResponseCache::TimestampToDateTime(text);
}

void CachableWebServiceEngineRequestGet::SaveToCache() {
    if (_entry.IsRejected()) return;
    std::vector<uint8_t> bytes = ResponseData();
    // A failed write returns before Stamp, so the save time is not renewed for bytes that never
    // reached the file.
    if (!ResponseCache::WriteFile(_entry, bytes)) {
        host::DeveloperLog::LogWarning("Request not cached: " + _url + " ->\n" + _entry.localCachePath);
        return;
    }
    DatabaseManager::Log("Request cached: " + _url + " ->\n" + _entry.localCachePath);
    ResponseCache::Stamp(_entry);
}

bool CachableWebServiceEngineRequestGet::IsCached() const {
    return ResponseCache::IsCached(_entry);
}

bool CachableWebServiceEngineRequestGet::CacheIsValid() const {
    return ResponseCache::IsFresh(_entry, CacheFor());
}

}  // namespace backend
