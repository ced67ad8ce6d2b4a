#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/web/Request.h"

namespace backend {

// Reports an accomplishment: POST "{0}/user-accomplishments" with the caller's bytes (the JSON of
// a PayloadAccomplishment, which carries the game id). Untyped success. Every outcome is bound so
// the caller always hears one; not kept as the web service, so Dispose does not stop it.
// Make with std::make_shared.
class RequestAccomplishments : public Request<> {
public:
    struct Parameters : ParametersBase {
        std::string authToken;
        std::vector<uint8_t> rawData;
    };

    static constexpr const char* url = "{0}/user-accomplishments";

    explicit RequestAccomplishments(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string UrlBuild() const;
    void Send() override;
};

}  // namespace backend
