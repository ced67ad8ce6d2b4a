#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadAchievements.h"
#include "backend/web/Request.h"

namespace backend {

// Marks a game's decorations as presented and reads them: PATCH "{0}/games/{1}/decorations" with
// {"presented": "true"}. In the offline store's offline mode it answers at once, within Send,
// with an empty list. Make with std::make_shared.
class RequestAchievements : public Request<PayloadAchievements> {
public:
    struct Parameters : ParametersBase {
        std::string gameId;
        std::string authToken;
    };

    static constexpr const char* url = "{0}/games/{1}/decorations";
    static constexpr const char* body = R"({"presented": "true"})";

    explicit RequestAchievements(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
    virtual void SendOffline();
};

}  // namespace backend
