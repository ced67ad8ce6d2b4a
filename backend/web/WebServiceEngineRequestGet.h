#pragma once
#include "backend/web/WebServiceEngineRequest.h"

namespace backend {

// GET into a buffer over the engine transport.
class WebServiceEngineRequestGet : public WebServiceEngineRequest {
protected:
    std::shared_ptr<engine::net::WebRequest> WebRequest() override;
};

}  // namespace backend
