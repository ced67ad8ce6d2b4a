/*
 * Gets the top entries of one leaderboard with an authorized GET, from the public or the regular
 * address as the parameter record says.
 */
#include "backend/requests/RequestLeaderboardDetail.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientGet.h"
#include "engine/compat/Format.h"

namespace backend {

RequestLeaderboardDetail::RequestLeaderboardDetail(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestLeaderboardDetail::UrlBuild() const {
    // Both templates number their fields alike, so one argument list serves either. Game "g1",
    // board "weekly" and 3 entries give "/leaderboards/g1/weekly?count=3" after the base URL, or
    // "/public-leaderboards/g1/weekly?count=3" when public.
    return engine::compat::Format(parameters->IsPublic ? publicUrl : url, parameters->baseUrl(), parameters->GameId,
                                  parameters->Board, parameters->TotalEntries);
}

void RequestLeaderboardDetail::Send() {
    auto webService = std::make_shared<WebServiceHttpClientGet>(parameters);
    webService->SetUrl(UrlBuild());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->AuthToken));
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
