#pragma once
#include <memory>
#include <string>


#include "backend/web/Request.h"

namespace backend {

// Resets the player's virtual goods of one game: GET "{0}/games/{1}/reset-virtual-goods"; untyped success.
// Make with std::make_shared.
class RequestVirtualGoodsReset : public Request<> {
public:
    struct Parameters : ParametersBase {
        std::string authToken;
        std::string gameId;
    };

    static constexpr const char* url = "{0}/games/{1}/reset-virtual-goods";

    explicit RequestVirtualGoodsReset(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
