/*
 * Gets a game's impulse purchases with an authorized GET and wraps the array in the answer into a
 * payload record.
 */
#include "backend/requests/RequestImpulsePurchaseSpendables.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientGet.h"
#include "engine/compat/Format.h"
#include "engine/json/JsonText.h"

namespace backend {

RequestImpulsePurchaseSpendables::RequestImpulsePurchaseSpendables(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestImpulsePurchaseSpendables::UrlBuild() const { return engine::compat::Format(url, parameters->baseUrl(), parameters->gameId); }

void RequestImpulsePurchaseSpendables::Send() {
    auto webService = std::make_shared<WebServiceHttpClientGet>(parameters);
    webService->SetUrl(UrlBuild());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->authToken));
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend

namespace backend {

// Replaces the inherited handling because the body is an array, not an object with a "purchases"
// field. It ends in onSuccess even for a null service or an unreadable body, so callers must take
// an empty list as a possible answer.
void RequestImpulsePurchaseSpendables::Success(IWebService* webService) {
    auto payload = std::make_shared<PayloadImpulsePurchaseSpendables>();
    if (webService) {
        std::string text = webService->ResponseText();
        std::vector<PayloadImpulsePurchase> purchases;
        // Parsed into a local list first, so a read that fails halfway leaves the payload's list
        // untouched.
        if (engine::json::Read(text, purchases)) payload->purchases = std::move(purchases);
    }
    if (onSuccess) onSuccess(payload);
}

}  // namespace backend
