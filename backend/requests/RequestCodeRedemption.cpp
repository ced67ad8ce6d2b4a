/*
 * Posts a coupon code as JSON with the bearer token. Send builds the URL and body from the shared
 * parameter record, sets the headers, and binds the transport before starting it, so the request
 * is attached by the time an answer can arrive.
 */
#include "backend/requests/RequestCodeRedemption.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientPostRawData.h"
#include "engine/compat/Format.h"
#include "engine/json/JsonText.h"

namespace backend {

RequestCodeRedemption::RequestCodeRedemption(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestCodeRedemption::UrlBuild() const { return engine::compat::Format(url, parameters->baseUrl()); }

// Only the code goes into the body; the token travels in the Authorization header that Send adds.
std::string RequestCodeRedemption::BodyJson() const {
    PayloadCouponCode body;
    body.Code = parameters->CouponCode;
    return engine::json::Write(body);
}

void RequestCodeRedemption::Send() {
    auto webService = std::make_shared<WebServiceHttpClientPostRawData>();
    webService->SetUrl(UrlBuild());
    webService->AddContentHeader("Content-Type", "application/json");
    webService->AddRequestHeader("Authorization", BearerValue(parameters->AuthToken));
    // The body is the coupon code itself, which stays out of the log.
    webService->RawDataSet(Utf8Bytes(BodyJson()));
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
