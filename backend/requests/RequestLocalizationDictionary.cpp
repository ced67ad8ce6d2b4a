/*
 * Gets the translations through the cachable transport, without an Authorization header. Send
 * passes on the request's connection check, asks for a refresh and sets a 30-minute cache time
 * before it binds and starts the transport.
 */
#include "backend/requests/RequestLocalizationDictionary.h"

#include "backend/web/CachableWebServiceHttpClientGet.h"
#include "backend/web/RequestImpl.h"
#include "engine/compat/Format.h"
#include "host/log/DeveloperLog.h"

namespace backend {

RequestLocalizationDictionary::RequestLocalizationDictionary(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestLocalizationDictionary::BuildURL() const {
    std::string address = engine::compat::Format(url, parameters->baseUrl());
    bool hasGame = !parameters->GameId.empty();
    if (hasGame) address = engine::compat::Format("{0}game_id={1}", address + "?", parameters->GameId);
    // The separator depends on whether game_id already opened the query. Game "g1" and language
    // "en" give "/translations?game_id=g1&language=en"; without a game it is
    // "/translations?language=en", and with neither there is no "?" at all.
    if (!parameters->LanguageName.empty())
        address = engine::compat::Format("{0}language={1}", address + (hasGame ? "&" : "?"), parameters->LanguageName);
    return address;
}

void RequestLocalizationDictionary::Send() {
    auto webService = std::make_shared<CachableWebServiceHttpClientGet>(parameters);
    // Handed over before Send, so the transport decides about the network with the check set on
    // this request.
    webService->IsInternetConnected = IsInternetConnected;
    std::string address = BuildURL();
    webService->SetUrl(address);
    host::DeveloperLog::Log("Requesting dictionary from: " + address);
    webService->SetCacheFor(engine::compat::TimeSpan::FromMinutes(30));
    webService->RefreshCache = true;
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
