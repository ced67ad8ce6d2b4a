/*
 * Answers a GET either from the entry's file or over the HTTP client, one source per send. SetUrl
 * names the entry, Send chooses the source, and isLoadedFromCache records the choice so that
 * ResponseText and ResponseData read from the right place. The cached path runs entirely inside
 * Send, with no local request. Saving is a separate step: it writes the current answer and then
 * stamps the entry.
 */
#include "backend/web/CachableWebServiceHttpClientGet.h"

#include "engine/core/Log.h"
#include "engine/services/FileUtil.h"
#include "host/log/DeveloperLog.h"

namespace backend {

CachableWebServiceHttpClientGet::CachableWebServiceHttpClientGet(std::shared_ptr<ParametersBase> parameters,
                                                                 HashCallback getHash)
    : WebServiceHttpClientGet(std::move(parameters)), GetHashCallback(std::move(getHash)) {
    // With both flags true, even a valid entry goes to the network. The owner has to clear one of
    // them before Send serves from the cache.
    RefreshCache = true;
    IsInternetConnected = true;
}

void CachableWebServiceHttpClientGet::SetUrl(const std::string& url) {
    WebServiceHttpClientGet::SetUrl(url);
    // Evaluated once here; a later change of the callback or of KeepFileExtention needs another
    // SetUrl to reach _entry.
    std::string hashText = GetHashCallback ? GetHashCallback() : url;
    _entry = ResponseCache::Entry(url, hashText, KeepFileExtention);
}

std::string CachableWebServiceHttpClientGet::ResponseText() const {
    return isLoadedFromCache ? GetCachedResponseText() : GetResponseText();
}

std::vector<uint8_t> CachableWebServiceHttpClientGet::ResponseData() const {
    return isLoadedFromCache ? GetCachedResponseData() : GetResponseData();
}

bool CachableWebServiceHttpClientGet::RefuseRejectedEntry() {
    if (!_entry.IsRejected()) return false;
    RequestError(
        {"InvalidCachePath", "Refused cache path for " + _url + ": " + _entry.rejectReason, nullptr});
    // This path returns before the base Send, so the send has to be ended here.
    EndSend();
    return true;
}

void CachableWebServiceHttpClientGet::Send() {
    if (RefuseRejectedEntry()) return;
    // Cleared on each send, or a network answer after a cached one would still be read from the
    // entry's file.
    isLoadedFromCache = false;
    // A valid entry with RefreshCache true, IsInternetConnected false and DoNotLoadCache false
    // makes all three tests false and is served from the cache. Without a valid entry the network
    // is used even when IsInternetConnected is false.
    if (!CacheIsValid() || (RefreshCache && IsInternetConnected) || DoNotLoadCache) {
        WebServiceHttpClientGet::Send();
        return;
    }
    LoadFromCache();
}

void CachableWebServiceHttpClientGet::LoadFromCache() {
    if (DoNotLoadCache) return;
    // The callback may drop the owner's last reference, and members are still used after it.
    std::shared_ptr<IWebService> keep = KeepAlive();
    // Set before OnCacheLoaded, so that ResponseText and ResponseData already give the cached
    // content inside the callback.
    isLoadedFromCache = true;
    if (OnCacheLoaded) OnCacheLoaded(this);
    _localRequest.reset();
    // Serving the entry ends this send.
    EndSend();
}

void CachableWebServiceHttpClientGet::OnSuccessLoadFromCache(IWebService* webService) {
    if (OnCacheLoaded) OnCacheLoaded(webService);
    _localRequest.reset();
}

void CachableWebServiceHttpClientGet::OnErrorLoadFromCache(IWebService* webService) {
    engine::Debug::LogError("Failed to load from cache: " + (webService ? webService->Url() : std::string()));
    _localRequest.reset();
}

void CachableWebServiceHttpClientGet::DisposeLocalRequest() {
    // The field is empty before RequestDispose runs, so a nested call does not dispose the same
    // request again.
    if (std::shared_ptr<IWebService> local = std::move(_localRequest)) local->RequestDispose();
}

void CachableWebServiceHttpClientGet::RequestSuccess() {
    DisposeLocalRequest();
    WebServiceHttpClientGet::RequestSuccess();
}

std::string CachableWebServiceHttpClientGet::DateTimeToTimestamp(
    const engine::compat::DateTime& instant) const {
    return ResponseCache::DateTimeToTimestamp(instant);
}

engine::compat::DateTime CachableWebServiceHttpClientGet::TimestampToDateTime(const std::string& text) const {
    return ResponseCache::TimestampToDateTime(text);
}

void CachableWebServiceHttpClientGet::SaveToCache() {
    if (_entry.IsRejected()) return;
    // Virtual on purpose: the file download overrides it to check that its file exists, as the
    // body is on disk by then.
    if (!SaveResponseToDisk()) {
        host::DeveloperLog::LogWarning("Request not cached: " + _url + " ->\n" + _entry.localCachePath);
        return;
    }
    host::DeveloperLog::Log("Request cached: " + _url + " ->\n" + _entry.localCachePath);
    // After the file: a save time never points at a file that is not complete.
    ResponseCache::Stamp(_entry);
}

bool CachableWebServiceHttpClientGet::SaveResponseToDisk() {
    // Follows isLoadedFromCache: after a cached answer these are the entry's own bytes, so saving
    // rewrites the same content and renews its save time.
    std::vector<uint8_t> bytes = ResponseData();
    return ResponseCache::WriteFile(_entry, bytes);
}

bool CachableWebServiceHttpClientGet::IsCached() const {
    return ResponseCache::IsCached(_entry);
}

bool CachableWebServiceHttpClientGet::CacheIsValid() const {
    // Combines the entry's state with CacheFor, one day unless changed. The image subclass
    // replaces this test with plain existence, and Send follows whichever applies.
    return ResponseCache::IsFresh(_entry, CacheFor());
}

std::string CachableWebServiceHttpClientGet::GetCachedResponseText() const {
    // A missing file and a failed read both give an empty string, so callers cannot tell them from
    // an empty entry.
    if (!IsCached()) return {};
    return engine::File::ReadAllText(_entry.localCachePath).value_or(std::string());
}

std::vector<uint8_t> CachableWebServiceHttpClientGet::GetCachedResponseData() const {
    if (!IsCached()) return {};
    return engine::File::ReadAllBytes(_entry.localCachePath).value_or(std::vector<uint8_t>());
}

void CachableWebServiceHttpClientGet::RemoveLastCache(bool alsoClearKey) {
    // Acts on the entry of the latest SetUrl; entries of earlier URLs are not touched.
    ResponseCache::RemoveEntry(_entry, alsoClearKey);
}

void CachableWebServiceHttpClientGet::ClearCache(bool onlyStale) {
    ResponseCache::ClearCache(onlyStale);
}

}  // namespace backend
