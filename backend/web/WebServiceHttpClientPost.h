/*
 * Holds the fields of a form POST until the request is built from them, so FormFieldAdd calls made
 * after BuildRequestMessage do not reach that request.
 */
#pragma once
#include "backend/web/WebServiceHttpClient.h"

namespace backend {

// POST of a URL-encoded form (application/x-www-form-urlencoded) over the HTTP client transport.
class WebServiceHttpClientPost : public WebServiceHttpClient {
public:
    explicit WebServiceHttpClientPost(std::shared_ptr<ParametersBase> parameters)
        : WebServiceHttpClient(std::move(parameters)) {}

    virtual void FormFieldAdd(const std::string& name, const std::string& val);
    const engine::net::HttpHeaders& FormFields() const { return _formFields; }

protected:
    engine::net::HttpRequest BuildRequestMessage() override;
    // Decides what is sent: an override can add or alter fields in the returned copy while
    // _formFields stays as callers filled it.
    virtual engine::net::HttpHeaders BuildFormContent() const { return _formFields; }

    engine::net::HttpHeaders _formFields;
};

}  // namespace backend
