/*
 * Starts an authorised GET whose URL carries the game id, by way of the HTTP client service. The
 * service receives its URL and token header first, is then bound to the request and is sent last.
 */
#include "backend/requests/RequestVirtualGoodsReset.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientGet.h"
#include "engine/compat/Format.h"

namespace backend {

// With a null argument the request still works on default parameters, whose token and game id are
// empty.
RequestVirtualGoodsReset::RequestVirtualGoodsReset(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestVirtualGoodsReset::UrlBuild() const { return engine::compat::Format(url, parameters->baseUrl(), parameters->gameId); }

void RequestVirtualGoodsReset::Send() {
    auto webService = std::make_shared<WebServiceHttpClientGet>(parameters);
    webService->SetUrl(UrlBuild());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->authToken));
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
