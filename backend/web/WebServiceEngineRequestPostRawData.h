#pragma once
#include "backend/web/WebServiceEngineRequest.h"

namespace backend {

// POST (method name "POST") of the raw body with its recorded content type, into a buffer.
class WebServiceEngineRequestPostRawData : public WebServiceEngineRequest {
protected:
    std::shared_ptr<engine::net::WebRequest> WebRequest() override;
};

}  // namespace backend
