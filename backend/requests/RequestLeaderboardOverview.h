#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadLeaderboard.h"
#include "backend/web/CachedRequest.h"

namespace backend {

class CachableWebServiceHttpClientGet;

// A game's leaderboard overview: cached GET of "{0}/leaderboards/{1}?count={2}" (or the public
// "{0}/public-leaderboards/..."), bearer header in both cases. The entry is written with 30
// minutes but the network is always asked. Make with std::make_shared.
class RequestLeaderboardOverview : public CachedRequest<PayloadLeaderboard> {
public:
    struct Parameters : ParametersBase {
        bool IsPublic = false;
        std::string GameId;
        std::string AuthToken;
        int TotalEntries = 3;
    };

    static constexpr const char* url = "{0}/leaderboards/{1}?count={2}";
    static constexpr const char* publicUrl = "{0}/public-leaderboards/{1}?count={2}";

    explicit RequestLeaderboardOverview(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;
    // The cachable transport of the last send.
    std::shared_ptr<CachableWebServiceHttpClientGet> request;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
