#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadUserGameData.h"
#include "backend/web/Request.h"
#include "engine/core/Routine.h"

namespace backend {

// A game's player state: GET "{0}/games/{1}/player-state". In the offline store's offline mode it
// answers after 1 s (game time) with the stored state, shared with the store so changes to it are
// kept; with none stored it raises onError with a stand-in web service. Make with std::make_shared.
class RequestUserGameData : public Request<PayloadUserGameData> {
public:
    struct Parameters : ParametersBase {
        std::string gameId;
        std::string authToken;
    };

    static constexpr const char* url = "{0}/games/{1}/player-state";
    static constexpr float offlineDelay = 1.0f;

    explicit RequestUserGameData(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
    virtual void SendOffline();
    // Also stops a waiting offline answer, which then never comes.
    void Dispose() override;

private:
    engine::Routine AnswerOffline(std::shared_ptr<Request<>> keepAlive);

    engine::RoutineHandle _offlineAnswer;
};

}  // namespace backend
