/*
 * Gets a game's leaderboard overview through the cachable transport, with a bearer header and a
 * 30-minute cache time.
 */
#include "backend/requests/RequestLeaderboardOverview.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/CachableWebServiceHttpClientGet.h"
#include "backend/web/RequestImpl.h"
#include "engine/compat/Format.h"

namespace backend {

RequestLeaderboardOverview::RequestLeaderboardOverview(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestLeaderboardOverview::UrlBuild() const {
    // The templates share their field order: game "g1" with 3 entries gives
    // "/leaderboards/g1?count=3", or the same under "/public-leaderboards" when IsPublic is set.
    return engine::compat::Format(parameters->IsPublic ? publicUrl : url, parameters->baseUrl(), parameters->GameId,
                                  parameters->TotalEntries);
}

void RequestLeaderboardOverview::Send() {
    // Kept under its concrete type in a member of its own; another Send replaces it, so it refers
    // to the latest transport.
    request = std::make_shared<CachableWebServiceHttpClientGet>(parameters);
    request->SetUrl(UrlBuild());
    request->AddRequestHeader("Authorization", BearerValue(parameters->AuthToken));
    request->SetCacheFor(engine::compat::TimeSpan::FromMinutes(30));
    // The transport's defaults (network preferred, connected) stay, so the network is always asked.
    BindWebService(request);
    request->Send();
}

}  // namespace backend
