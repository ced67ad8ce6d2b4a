#pragma once
#include <string>

#include "backend/web/WebServiceEngineRequest.h"
#include "engine/net/WebForm.h"

namespace backend {

// POST of a URL-encoded engine form built from formFields.
class WebServiceEngineRequestPost : public WebServiceEngineRequest {
public:
    engine::net::HttpHeaders formFields;
    virtual void FormFieldAdd(const std::string& name, const std::string& val);

protected:
    virtual engine::net::WebForm FormBuild() const;
    std::shared_ptr<engine::net::WebRequest> WebRequest() override;
};

}  // namespace backend
