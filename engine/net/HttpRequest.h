#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/HttpHeaders.h"

namespace engine::net {

enum class HttpBodyKind { None, Raw, Form, Multipart };

// A file part of a multipart body.
struct FormFile {
    std::string name;
    std::vector<uint8_t> data;
    std::string fileName;
};

// One request of the task client. Request headers go on the request; content headers describe
// the body and are sent only when the request has one (a GET or DELETE drops them).
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders requestHeaders;
    HttpHeaders contentHeaders;
    HttpBodyKind bodyKind = HttpBodyKind::None;
    std::vector<uint8_t> body;    // Raw: sent as given, with no content type unless a content header says
    HttpHeaders formFields;       // Form: URL-encoded; Multipart: the text parts, sent first
    std::vector<FormFile> files;  // Multipart: the file parts, sent after the text parts

    // The most body bytes a buffered answer may bring (an answer past it fails as a transfer
    // failure, so a runaway answer cannot take the process's memory); 0 or less: no limit.
    // Downloads to a file stream and are not held to it.
    long long maxBodyBytes = kDefaultMaxBodyBytes;
    // Once the answer's headers are in, the transfer fails as timed out when no byte arrives
    // for this long (a body that stalls never ends on its own); 0 or less: no limit.
    double stallSeconds = kDefaultStallSeconds;

    static constexpr long long kDefaultMaxBodyBytes = 16LL * 1024 * 1024;
    static constexpr double kDefaultStallSeconds = 30;
    // Redirects followed before the exchange fails (a loop ends quickly).
    static constexpr long kMaxRedirects = 5;

    static HttpRequest Get(std::string url);
    static HttpRequest Delete(std::string url);
    static HttpRequest PostForm(std::string url, HttpHeaders fields);
    static HttpRequest PostRaw(std::string url, std::vector<uint8_t> data);
    static HttpRequest PutRaw(std::string url, std::vector<uint8_t> data);
    static HttpRequest PatchRaw(std::string url, std::vector<uint8_t> data);
    static HttpRequest PutMultipart(std::string url, HttpHeaders textFields, std::vector<FormFile> files);

    // A name may be added once per map; a second add logs an error and keeps the first.
    bool AddRequestHeader(const std::string& name, const std::string& value);
    bool AddContentHeader(const std::string& name, const std::string& value);

    bool HasBody() const { return bodyKind != HttpBodyKind::None; }
};

}  // namespace engine::net
