#pragma once
#include "backend/web/WebServiceHttpClient.h"

namespace backend {

// DELETE over the HTTP client transport; no body.
class WebServiceHttpClientDelete : public WebServiceHttpClient {
public:
    explicit WebServiceHttpClientDelete(std::shared_ptr<ParametersBase> parameters)
        : WebServiceHttpClient(std::move(parameters)) {}

protected:
    engine::net::HttpRequest BuildRequestMessage() override { return engine::net::HttpRequest::Delete(_url); }
};

}  // namespace backend
