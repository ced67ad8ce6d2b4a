/*
 * Writes a streamed body to a temporary file while passing each chunk on to a listener. The file
 * is opened by the first chunk that holds data and stays open until the transfer ends. A write
 * failure is only remembered in _writeFailed during the stream; RequestSuccess turns it into an
 * error at the end. Wherever the file is read, renamed or deleted, it is closed first, so that
 * buffered bytes are on disk and no handle is left open on it.
 */
#include "backend/web/CachableWebServiceEngineRequestStreamGet.h"

#include <filesystem>

#include "backend/web/StreamDownloadReceiver.h"
#include "engine/net/WebRequest.h"
#include "engine/services/FileUtil.h"
#include "host/log/DeveloperLog.h"

namespace backend {

CachableWebServiceEngineRequestStreamGet::~CachableWebServiceEngineRequestStreamGet() {
    CloseTempFile();
}

void CachableWebServiceEngineRequestStreamGet::Send() {
    // Both calls work on the previous send's file and must precede the new _tempPath. Closing
    // comes first because some platforms refuse to delete an open file.
    CloseTempFile();
    DeleteTempFile();
    _writeFailed = false;
    _tempPath = _entry.IsRejected() ? std::string() : ResponseCache::TemporaryPath(_entry.localCachePath);
    CachableWebServiceEngineRequestGet::Send();
}

std::shared_ptr<engine::net::WebRequest> CachableWebServiceEngineRequestStreamGet::WebRequest() {
    auto request = engine::net::WebRequest::Create(_url, "GET");
    auto receiver = std::make_shared<StreamDownloadReceiver>(PreallocatedBuffer);
    // Held weakly so that the receiver does not keep the web service alive. The lock guards the
    // use of this and holds the object while a chunk is handled.
    std::weak_ptr<IWebService> weak = KeepAlive();
    receiver->OnDataReceive = [weak, this](const std::vector<uint8_t>& data, int length) {
        if (auto alive = weak.lock()) DoDataReceive(data, length);
    };
    request->SetDownloadHandler(receiver);
    return request;
}

void CachableWebServiceEngineRequestStreamGet::DoDataReceive(const std::vector<uint8_t>& data, int length) {
    // A failed save does not stop the stream: the listener still gets this chunk and the later
    // ones.
    SaveDataToCache(data, length);
    if (OnDataReceive) OnDataReceive(data, length);
}

void CachableWebServiceEngineRequestStreamGet::SaveDataToCache(const std::vector<uint8_t>& data, int length) {
    // After one failed write the rest is skipped, since appending more would leave a gap in the
    // file.
    if (_writeFailed || _tempPath.empty() || length <= 0) return;
    if (!_tempFile) {
        engine::File::CreateDirectory(std::filesystem::path(_tempPath).parent_path().string());
        // Opened in append mode on the first chunk with data, so an answer without a body creates
        // no file at all.
        _tempFile = std::fopen(_tempPath.c_str(), "ab");
        if (!_tempFile) {
            _writeFailed = true;
            return;
        }
    }
    // The buffer can be larger than the chunk: with 65536 bytes of buffer and a length of 1500,
    // only 1500 are written. A length beyond the buffer is cut to its size.
    size_t count = std::min(static_cast<size_t>(length), data.size());
    if (std::fwrite(data.data(), 1, count, _tempFile) != count) _writeFailed = true;
}

void CachableWebServiceEngineRequestStreamGet::RequestSuccess() {
    bool closed = true;
    // The result matters because fclose flushes buffered bytes, and a full disk may show only
    // here. The handle is unusable afterwards even on failure, hence the unconditional null.
    if (_tempFile) closed = std::fclose(_tempFile) == 0;
    _tempFile = nullptr;
    // The order of the tests keeps a file with a failed write or close from being committed over
    // the entry.
    if (_writeFailed || !closed || !ResponseCache::CommitDownload(_tempPath, _entry.localCachePath)) {
        _errorOverride = _writeFailed || !closed ? "Could not write the download of " + _url + "."
                                                 : "The download of " + _url + " wrote nothing.";
        RequestError();
        return;
    }
    CachableWebServiceEngineRequestGet::RequestSuccess();
}

void CachableWebServiceEngineRequestStreamGet::RequestError() {
    // Flushes the last buffered bytes, without which the error text read below could be cut short.
    CloseTempFile();
    // An error answer's body streamed into the temporary file: it is the error's text.
    if (_errorOverride.empty() && _webRequest && _webRequest->IsHttpError() &&
        engine::File::Exists(_tempPath))
        _errorOverride = engine::File::ReadAllText(_tempPath).value_or(std::string());
    DeleteTempFile();
    CachableWebServiceEngineRequestGet::RequestError();
}

void CachableWebServiceEngineRequestStreamGet::RequestDispose() {
    CachableWebServiceEngineRequestGet::RequestDispose();
    CloseTempFile();
    DeleteTempFile();
}

void CachableWebServiceEngineRequestStreamGet::SaveToCache() {
    // RequestSuccess already moved the body into place, so only the save time is left to renew.
    if (!IsCached()) return;
    host::DeveloperLog::Log("Request cached: " + _url + " ->\n" + _entry.localCachePath);
    ResponseCache::Stamp(_entry);
}

void CachableWebServiceEngineRequestStreamGet::DeleteTempFile() {
    if (!_tempPath.empty() && engine::File::Exists(_tempPath)) engine::File::Delete(_tempPath);
}

void CachableWebServiceEngineRequestStreamGet::CloseTempFile() {
    if (_tempFile) std::fclose(_tempFile);
    // Nulling the handle lets the destructor, Send and the outcome methods all call this without
    // closing twice.
    _tempFile = nullptr;
}

}  // namespace backend
