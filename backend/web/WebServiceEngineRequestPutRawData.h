#pragma once
#include "backend/web/WebServiceEngineRequest.h"

namespace backend {

// PUT (method name "PUT") of the raw body with its recorded content type, into a buffer.
class WebServiceEngineRequestPutRawData : public WebServiceEngineRequest {
protected:
    std::shared_ptr<engine::net::WebRequest> WebRequest() override;
};

}  // namespace backend
