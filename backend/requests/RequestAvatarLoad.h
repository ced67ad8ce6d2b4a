#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadAvatar.h"
#include "backend/web/Request.h"

namespace backend {

// The player's avatar: GET "{0}/users/avatar?display_unlocked={1}" ("true" or "false"). Without
// a connection it answers at once with the avatar the offline store kept, and with an error when
// there is none. Make with std::make_shared.
class RequestAvatarLoad : public Request<PayloadAvatar> {
public:
    struct Parameters : ParametersBase {
        std::string AuthToken;
        bool IsDisplayUnlockables = false;
    };

    static constexpr const char* url = "{0}/users/avatar?display_unlocked={1}";

    explicit RequestAvatarLoad(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
