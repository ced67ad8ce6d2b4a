#pragma once
#include <memory>
#include <string>

#include "backend/web/Request.h"

namespace backend {

// Flushes the backend's caches (a developer tool): DELETE "{0}/flush" over the engine transport.
// Untyped success. Make with std::make_shared.
class RequestCacheFlush : public Request<> {
public:
    struct Parameters : ParametersBase {
        std::string AuthToken;
    };

    static constexpr const char* url = "{0}/flush";

    explicit RequestCacheFlush(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
