#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadAppData.h"
#include "backend/web/Request.h"

namespace backend {

// The app data of this client version: GET "{0}/client-versions/{1}/{2}" with the platform name
// ("android" or "ios") and the client version. No auth. Make with std::make_shared.
class RequestAppData : public Request<PayloadAppData> {
public:
    struct Parameters : ParametersBase {
        std::string platform;
    };

    static constexpr const char* url = "{0}/client-versions/{1}/{2}";

    explicit RequestAppData(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
