#pragma once
#include "backend/web/WebServiceEngineRequest.h"

namespace backend {

// PATCH (method name "PATCH") of the raw body with its recorded content type, into a buffer.
class WebServiceEngineRequestPatchRawData : public WebServiceEngineRequest {
protected:
    std::shared_ptr<engine::net::WebRequest> WebRequest() override;
};

}  // namespace backend
