/*
 * Builds requests and guards their headers against duplicates. The factories go through Make,
 * which sets method, URL and body kind together, and then move the payload into the fields that
 * kind uses. Both header methods go through AddOnce, each with its own list.
 */
#include "engine/net/HttpRequest.h"

#include "engine/core/Log.h"

namespace engine::net {

namespace {
HttpRequest Make(std::string method, std::string url, HttpBodyKind kind) {
    HttpRequest r;
    r.method = std::move(method);
    r.url = std::move(url);
    r.bodyKind = kind;
    return r;
}

// Only the given list is searched, so one name may stand in both the request and the content
// headers. Names match without regard to case: after "Accept", adding "accept" returns false and
// the first value stays.
bool AddOnce(HttpHeaders& headers, const std::string& name, const std::string& value, const char* which) {
    if (HasHeader(headers, name)) {
        // The header's value is not logged: it may be a credential.
        Debug::LogError(std::string("An item with the same key has already been added to the ") + which +
                        " headers. Key: " + name);
        return false;
    }
    headers.emplace_back(name, value);
    return true;
}
}  // namespace

HttpRequest HttpRequest::Get(std::string url) {
    return Make("GET", std::move(url), HttpBodyKind::None);
}
HttpRequest HttpRequest::Delete(std::string url) {
    return Make("DELETE", std::move(url), HttpBodyKind::None);
}

// The fields are a list rather than a map, so repeated names and their order are kept.
HttpRequest HttpRequest::PostForm(std::string url, HttpHeaders fields) {
    auto r = Make("POST", std::move(url), HttpBodyKind::Form);
    r.formFields = std::move(fields);
    return r;
}

HttpRequest HttpRequest::PostRaw(std::string url, std::vector<uint8_t> data) {
    // The kind is Raw even when `data` is empty, so HasBody still returns true.
    auto r = Make("POST", std::move(url), HttpBodyKind::Raw);
    r.body = std::move(data);
    return r;
}

HttpRequest HttpRequest::PutRaw(std::string url, std::vector<uint8_t> data) {
    auto r = Make("PUT", std::move(url), HttpBodyKind::Raw);
    r.body = std::move(data);
    return r;
}

HttpRequest HttpRequest::PatchRaw(std::string url, std::vector<uint8_t> data) {
    auto r = Make("PATCH", std::move(url), HttpBodyKind::Raw);
    r.body = std::move(data);
    return r;
}

// Text fields and files stay in separate lists, and either may be empty without changing the body
// kind.
HttpRequest HttpRequest::PutMultipart(std::string url, HttpHeaders textFields, std::vector<FormFile> files) {
    auto r = Make("PUT", std::move(url), HttpBodyKind::Multipart);
    r.formFields = std::move(textFields);
    r.files = std::move(files);
    return r;
}

bool HttpRequest::AddRequestHeader(const std::string& name, const std::string& value) {
    return AddOnce(requestHeaders, name, value, "request");
}

bool HttpRequest::AddContentHeader(const std::string& name, const std::string& value) {
    return AddOnce(contentHeaders, name, value, "content");
}

}  // namespace engine::net
