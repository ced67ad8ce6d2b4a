#include "backend/requests/RequestLogin.h"

#include <nlohmann/json.hpp>

#include "backend/requests/RequestBodies.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientPostRawData.h"
#include "engine/compat/Format.h"

namespace backend {

RequestLogin::RequestLogin(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestLogin::UrlBuild() const { return engine::compat::Format(url, parameters->baseUrl()); }

std::string RequestLogin::BodyJson() const {
    nlohmann::json body = {{"username", parameters->username}, {"password", parameters->password}};
    // Invalid UTF-8 in a field is replaced rather than thrown out of the writer.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void RequestLogin::Send() {
    auto webService = std::make_shared<WebServiceHttpClientPostRawData>();
    webService->SetUrl(UrlBuild());
    webService->AddContentHeader("Content-Type", "application/json");
    webService->RawDataSet(Utf8Bytes(BodyJson()));
    webService->SetCarriesCredentials(true);  // the answer's token stays out of the log
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
