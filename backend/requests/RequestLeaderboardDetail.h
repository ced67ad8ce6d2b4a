#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadLeaderboard.h"
#include "backend/web/Request.h"

namespace backend {

// One board of a game's leaderboard: GET "{0}/leaderboards/{1}/{2}?count={3}" (or the public
// "{0}/public-leaderboards/..."), with the bearer header in both cases. Make with std::make_shared.
class RequestLeaderboardDetail : public Request<PayloadLeaderboard> {
public:
    struct Parameters : ParametersBase {
        bool IsPublic = false;
        std::string GameId;
        std::string AuthToken;
        int TotalEntries = 3;
        std::string Board;
    };

    static constexpr const char* url = "{0}/leaderboards/{1}/{2}?count={3}";
    static constexpr const char* publicUrl = "{0}/public-leaderboards/{1}/{2}?count={3}";

    explicit RequestLeaderboardDetail(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
