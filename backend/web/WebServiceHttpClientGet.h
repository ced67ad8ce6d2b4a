#pragma once
#include "backend/web/WebServiceHttpClient.h"

namespace backend {

// GET over the HTTP client transport; the parameter record may be absent (no "client-version").
class WebServiceHttpClientGet : public WebServiceHttpClient {
public:
    explicit WebServiceHttpClientGet(std::shared_ptr<ParametersBase> parameters = nullptr)
        : WebServiceHttpClient(std::move(parameters)) {}

protected:
    engine::net::HttpRequest BuildRequestMessage() override { return engine::net::HttpRequest::Get(_url); }
};

}  // namespace backend
