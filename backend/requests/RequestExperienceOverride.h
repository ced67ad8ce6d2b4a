#pragma once
#include <memory>
#include <string>

#include "backend/payloads/ExperienceOverride.h"
#include "backend/payloads/PayloadExperienceInfo.h"
#include "backend/web/Request.h"

namespace backend {

// Overrides the player's level in the selected game: PATCH "{0}/games/{1}/level" with the JSON of
// the override. At construction the token and game id are taken from the app data manager. With
// no game id nothing is sent and onError is raised (its web service unsent, with the reason as its
// error). Not kept as the web service, so Dispose does not stop it. Make with std::make_shared.
class RequestExperienceOverride : public Request<PayloadExperienceInfo> {
public:
    struct Parameters : ParametersBase {
        std::string authToken;
        std::string gameId;
        ExperienceOverride experienceOverride;
    };

    static constexpr const char* url = "{0}/games/{1}/level";
    static constexpr const char* noGameError = "Cannot override XP before first logging into a game.";

    explicit RequestExperienceOverride(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
