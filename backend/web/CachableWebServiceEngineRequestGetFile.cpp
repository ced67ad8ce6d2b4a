/*
 * Downloads a body straight to disk and reads the answer back from there. Send picks a new
 * temporary path, WebRequest gives it to the download handler, and RequestSuccess commits the
 * finished file to the entry's path before the base reports success. Error and dispose delete the
 * temporary file instead. The image variant's SetUrl also lives here and only changes how the
 * entry is named.
 */
#include "backend/web/CachableWebServiceEngineRequestGetFile.h"

#include "backend/legacy/DatabaseManager.h"
#include "backend/web/CachableWebServiceEngineRequestGetImageFile.h"
#include "engine/net/DownloadHandlerFile.h"
#include "engine/net/WebRequest.h"
#include "engine/services/FileUtil.h"

namespace backend {

void CachableWebServiceEngineRequestGetFile::Send() {
    // Must come before _tempPath is replaced, or the name of a leftover file from an earlier send
    // would be lost.
    DeleteTempFile();
    // A rejected entry gets an empty path, which DeleteTempFile skips; the base Send then refuses
    // it before any request is made.
    _tempPath = _entry.IsRejected() ? std::string() : ResponseCache::TemporaryPath(_entry.localCachePath);
    CachableWebServiceEngineRequestGet::Send();
}

std::shared_ptr<engine::net::WebRequest> CachableWebServiceEngineRequestGetFile::WebRequest() {
    auto request = engine::net::WebRequest::Create(_url, "GET");
    auto file = std::make_shared<engine::net::DownloadHandlerFile>(_tempPath);
    file->SetRemoveFileOnAbort(true);
    request->SetDownloadHandler(file);
    return request;
}

void CachableWebServiceEngineRequestGetFile::RequestSuccess() {
    // The handler closed the file when the answer completed.
    if (!ResponseCache::CommitDownload(_tempPath, _entry.localCachePath)) {
        // With the override set, RequestError does not look for an error text in the temporary
        // file.
        _errorOverride = "The download of " + _url + " wrote nothing.";
        RequestError();
        return;
    }
    CachableWebServiceEngineRequestGet::RequestSuccess();
}

void CachableWebServiceEngineRequestGetFile::RequestError() {
    // An error answer's body went to the temporary file: it is the error's text.
    if (_errorOverride.empty() && _webRequest && _webRequest->IsHttpError() &&
        engine::File::Exists(_tempPath))
        _errorOverride = engine::File::ReadAllText(_tempPath).value_or(std::string());
    // Only after the text was read: the file is the sole source of the error body here.
    DeleteTempFile();
    CachableWebServiceEngineRequestGet::RequestError();
}

void CachableWebServiceEngineRequestGetFile::RequestDispose() {
    CachableWebServiceEngineRequestGet::RequestDispose();
    // After the engine request let go of it: a transfer that did not complete leaves nothing.
    DeleteTempFile();
}

void CachableWebServiceEngineRequestGetFile::SaveToCache() {
    // The body is already in place after the commit, so saving only renews the save time, and does
    // nothing when the file is missing.
    if (!IsCached()) return;
    DatabaseManager::Log("Request cached: " + _url + " ->\n" + _entry.localCachePath);
    ResponseCache::Stamp(_entry);
}

void CachableWebServiceEngineRequestGetFile::LogSuccess() {
    DatabaseManager::Log("RequestSuccess: " + _url);
}

void CachableWebServiceEngineRequestGetFile::LogError() {
    DatabaseManager::LogError("RequestError: " + _url + "  -> " + Error() + " ");
}

std::string CachableWebServiceEngineRequestGetFile::GetResponseText() const {
    // Reads the entry's file, not a buffer of the handler; a missing or unreadable file gives an
    // empty result.
    if (!IsCached()) return {};
    return engine::File::ReadAllText(_entry.localCachePath).value_or(std::string());
}

std::vector<uint8_t> CachableWebServiceEngineRequestGetFile::GetResponseData() const {
    if (!IsCached()) return {};
    return engine::File::ReadAllBytes(_entry.localCachePath).value_or(std::vector<uint8_t>());
}

void CachableWebServiceEngineRequestGetFile::DeleteTempFile() {
    // The path is empty before the first Send, and after a commit the file has been renamed away;
    // both cases are skipped, so repeated calls do no harm.
    if (!_tempPath.empty() && engine::File::Exists(_tempPath)) engine::File::Delete(_tempPath);
}

void CachableWebServiceEngineRequestGetImageFile::SetUrl(const std::string& url) {
    // Calls the uncached base directly, because the cachable SetUrl would build an ordinary entry.
    // keepFileExtention plays no part for images.
    WebServiceEngineRequestGet::SetUrl(url);
    std::string hashText = GetHashCallback ? GetHashCallback() : url;
    _entry = ResponseCache::ImageEntry(url, hashText);
}

}  // namespace backend
