#pragma once
#include "backend/web/WebServiceHttpClient.h"

namespace backend {

// POST of raw bytes as given. Takes no parameter record, so it never sends "client-version".
class WebServiceHttpClientPostRawData : public WebServiceHttpClient {
public:
    WebServiceHttpClientPostRawData() = default;

protected:
    engine::net::HttpRequest BuildRequestMessage() override {
        return engine::net::HttpRequest::PostRaw(_url, _rawData);
    }
};

}  // namespace backend
