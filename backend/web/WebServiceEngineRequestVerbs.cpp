// The engine transport's verb classes: each makes its engine request.
#include "backend/legacy/DatabaseManager.h"
#include "backend/web/StreamDownloadReceiver.h"
#include "backend/web/WebServiceEngineRequestDelete.h"
#include "backend/web/WebServiceEngineRequestGet.h"
#include "backend/web/WebServiceEngineRequestGetFile.h"
#include "backend/web/WebServiceEngineRequestGetStreamData.h"
#include "backend/web/WebServiceEngineRequestPatchRawData.h"
#include "backend/web/WebServiceEngineRequestPost.h"
#include "backend/web/WebServiceEngineRequestPostRawData.h"
#include "backend/web/WebServiceEngineRequestPutFormData.h"
#include "backend/web/WebServiceEngineRequestPutRawData.h"
#include "engine/core/Log.h"
#include "engine/net/DownloadHandlerBuffer.h"
#include "engine/net/DownloadHandlerFile.h"
#include "engine/net/WebRequest.h"

namespace backend {

namespace {
// Turns the state an engine web service has collected (URL, raw body, form fields, file path or
// chunk buffer) into the engine request its verb needs. The verb classes do this by overriding
// WebRequest(); the raw POST, PUT and PATCH classes share RawUpload, which attaches the body with
// its content type and a buffer for the answer. The file and stream GETs install their own
// download handler instead. That state is read while WebRequest() runs, so callers set it before
// the send.
std::shared_ptr<engine::net::WebRequest> RawUpload(const std::string& url, const char* method,
                                                   const std::vector<uint8_t>& data,
                                                   const std::string& contentType) {
    auto request = engine::net::WebRequest::Create(url, method);
    request->SetUploadData(data, contentType);
    request->SetDownloadHandler(std::make_shared<engine::net::DownloadHandlerBuffer>());
    return request;
}
}  // namespace

std::shared_ptr<engine::net::WebRequest> WebServiceEngineRequestGet::WebRequest() {
    return engine::net::WebRequest::Get(_url);
}

std::shared_ptr<engine::net::WebRequest> WebServiceEngineRequestDelete::WebRequest() {
    return engine::net::WebRequest::Delete(_url);
}

void WebServiceEngineRequestDelete::LogSuccess() {
    DatabaseManager::Log("RequestSuccess DELETE: " + _url);
}

std::shared_ptr<engine::net::WebRequest> WebServiceEngineRequestGetFile::WebRequest() {
    // Built with Create rather than the Get factory, because the body goes to a file handler and
    // not into a buffer.
    auto request = engine::net::WebRequest::Create(_url, "GET");
    auto file = std::make_shared<engine::net::DownloadHandlerFile>(FilePath);
    // Read once here: changing IsRemoveFileOnAbort during the transfer has no effect on this
    // handler.
    file->SetRemoveFileOnAbort(IsRemoveFileOnAbort);
    request->SetDownloadHandler(file);
    return request;
}

void WebServiceEngineRequestGetFile::LogSuccess() {
    DatabaseManager::Log("RequestSuccess: " + _url);
}

std::shared_ptr<engine::net::WebRequest> WebServiceEngineRequestGetStreamData::WebRequest() {
    auto request = engine::net::WebRequest::Create(_url, "GET");
    auto receiver = std::make_shared<StreamDownloadReceiver>(PreallocatedBuffer);
    // Weak: the engine request holds the receiver, and it must not keep a disposed web service.
    std::weak_ptr<IWebService> weak = KeepAlive();
    receiver->OnDataReceive = [weak, this](const std::vector<uint8_t>& data, int length) {
        // The lock keeps the web service alive for the length of the call, which makes the raw
        // this usable. Once the service is gone, or if KeepAlive() gave null, the lock fails and
        // the chunk is dropped.
        if (auto alive = weak.lock()) DoDataReceive(data, length);
    };
    request->SetDownloadHandler(receiver);
    return request;
}

void WebServiceEngineRequestGetStreamData::DoDataReceive(const std::vector<uint8_t>& data, int length) {
    if (OnDataReceive) OnDataReceive(data, length);
}

void WebServiceEngineRequestPost::FormFieldAdd(const std::string& name, const std::string& val) {
    // The first value wins: adding "id" = "1" and then "id" = "2" logs an error and leaves "1" in
    // the form.
    if (engine::net::HasHeader(formFields, name)) {
        engine::Debug::LogError("An item with the same key has already been added. Key: " + name);
        return;
    }
    formFields.emplace_back(name, val);
}

engine::net::WebForm WebServiceEngineRequestPost::FormBuild() const {
    engine::net::WebForm form;
    // A new form is filled on every call, in the order the fields were added, so formFields itself
    // stays unchanged.
    for (const auto& [name, value] : formFields) form.AddField(name, value);
    return form;
}

std::shared_ptr<engine::net::WebRequest> WebServiceEngineRequestPost::WebRequest() {
    return engine::net::WebRequest::Post(_url, FormBuild());
}

std::shared_ptr<engine::net::WebRequest> WebServiceEngineRequestPostRawData::WebRequest() {
    return RawUpload(_url, "POST", _rawData, _rawDataContentType);
}

std::shared_ptr<engine::net::WebRequest> WebServiceEngineRequestPutRawData::WebRequest() {
    return RawUpload(_url, "PUT", _rawData, _rawDataContentType);
}

std::shared_ptr<engine::net::WebRequest> WebServiceEngineRequestPatchRawData::WebRequest() {
    return RawUpload(_url, "PATCH", _rawData, _rawDataContentType);
}

std::shared_ptr<engine::net::WebRequest> WebServiceEngineRequestPutFormData::WebRequest() {
    // The POST factory lays out the form body first; only the method name is replaced afterwards,
    // so the order of these two calls matters.
    auto request = engine::net::WebRequest::Post(_url, Form);
    request->SetMethod("PUT");
    return request;
}

}  // namespace backend
