#pragma once
#include "backend/web/WebServiceEngineRequest.h"
#include "engine/net/WebForm.h"

namespace backend {

// The engine form Form, sent as a POST whose method is then set to "PUT".
class WebServiceEngineRequestPutFormData : public WebServiceEngineRequest {
public:
    engine::net::WebForm Form;

protected:
    std::shared_ptr<engine::net::WebRequest> WebRequest() override;
};

}  // namespace backend
