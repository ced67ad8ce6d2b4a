#pragma once
// Internal to engine/net: the libcurl set-up shared by the task client and the per-frame request.
#include <curl/curl.h>

#include <string>

#include "engine/net/HttpFailure.h"
#include "engine/net/HttpHeaders.h"

namespace engine::net::detail {

// libcurl's global state, set up once per process and kept for its life.
void EnsureCurlGlobal();

// Options every transfer gets: TLS verification on; TCP_NODELAY; the CA bundle and directory from
// SSL_CERT_FILE / CURL_CA_BUNDLE / SSL_CERT_DIR when set (else curl's built-in default), or
// `caBundle` when given; proxies from the usual environment variables (curl reads them), except
// that loopback addresses are never proxied; only the named protocols ("http,https").
void ApplyCommonOptions(CURL* easy, const char* protocols, const std::string& caBundle = {});

// A request that may change something on the server (any method but GET and HEAD) goes out on a
// fresh connection. libcurl sends a request again by itself when a reused keep-alive connection
// turns out dead before any answer byte; the server may have taken a POST by then, so only
// requests that are safe to repeat may ride on a reused connection.
void ApplyConnectionReuse(CURL* easy, const std::string& method);

HttpFailure ClassifyCurlError(CURLcode code);

// Appends "Name: value" to a curl header list. A header whose name or value holds a line break
// (header injection) is refused with an error naming the header, never its value.
bool AppendHeader(curl_slist*& list, const std::string& name, const std::string& value);

// Collects the header block of the answer currently being received (each redirect or interim
// answer starts a new one).
struct HeaderBlock {
    int status = 0;
    std::string version;  // "HTTP/1.1"
    std::string reason;
    HttpHeaders headers;
    bool complete = false;

    // Feeds one header line as curl hands it over; returns true when the line ended a block.
    bool Feed(const char* data, size_t length);
    // The block ended the exchange's header phase: a final answer, not an interim or followed one.
    bool IsFinal() const;
};

}  // namespace engine::net::detail
