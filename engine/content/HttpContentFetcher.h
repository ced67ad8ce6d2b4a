#pragma once
#include <string>

#include "engine/content/IContentFetcher.h"
#include "engine/net/HttpClient.h"

namespace engine::content {

// A content host reached over HTTP(S): a file is a GET of the base URL joined with its path
// (each segment percent-encoded). Bodies stream into the temporary-cache folder, with progress
// when the host declares their length, and are handed over once complete.
class HttpContentFetcher : public IContentFetcher {
public:
    explicit HttpContentFetcher(std::string baseUrl);

    void Fetch(const std::string& path, Progress progress, Done done) override;
    std::string Describe() const override { return _baseUrl; }

    // The URL a path of the host is fetched from.
    std::string UrlOf(const std::string& path) const;
    net::HttpClient& Client() { return _client; }

private:
    std::string _baseUrl;
    net::HttpClient _client;
};

}  // namespace engine::content
