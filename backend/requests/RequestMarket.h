#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadMarket.h"
#include "backend/web/CachedRequest.h"
#include "engine/compat/DateTime.h"

namespace backend {

// A game's marketplace: cached GET of "{0}/marketplace/{1}". The entry is served while it is
// younger than the time that was left, at the request, until the first special offer of the last
// answer expires; every answer served (cached or fresh) counts as fresh and saves the entry again.
// The expiry time is shared by all market requests of the run. Make with std::make_shared.
class RequestMarket : public CachedRequest<PayloadMarket> {
public:
    struct Parameters : ParametersBase {
        std::string authToken;
        std::string gameId;
    };

    static constexpr const char* url = "{0}/marketplace/{1}";

    explicit RequestMarket(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    std::string BuildUrl() const;
    void Send() override;
    void Success(IWebService* webService) override;

    // When the first special offer of the last answer expires (UTC); the earliest time before any.
    static engine::compat::DateTime ExpiryTime();
    static void SetExpiryTime(engine::compat::DateTime value);
};

}  // namespace backend
