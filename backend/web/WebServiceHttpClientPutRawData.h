/*
 * Supplies the PUT request for the inherited send path, pairing the base's _url with its _rawData,
 * so both need their final values before BuildRequestMessage runs.
 */
#pragma once
#include "backend/web/WebServiceHttpClient.h"

namespace backend {

// PUT of raw bytes as given.
class WebServiceHttpClientPutRawData : public WebServiceHttpClient {
public:
    explicit WebServiceHttpClientPutRawData(std::shared_ptr<ParametersBase> parameters)
        : WebServiceHttpClient(std::move(parameters)) {}

protected:
    engine::net::HttpRequest BuildRequestMessage() override {
        return engine::net::HttpRequest::PutRaw(_url, _rawData);
    }
};

}  // namespace backend
