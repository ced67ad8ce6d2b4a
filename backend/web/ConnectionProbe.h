#pragma once
#include <memory>
#include <string>

#include "backend/web/Request.h"
#include "backend/web/WebServiceFailure.h"

namespace backend {

// The two debug probes a connection failure starts: a GET of a well-known public address (a
// setting, BackendServices::ConnectionProbeUrl) and a GET of the environment's endpoint base URL.
// Each logs the failure, starts its GET when it has an address (none: log only) and logs how that
// ended; nobody waits for them and a probe never probes again.
struct ConnectionProbe {
    static void CheckPublicAddress(const WebServiceFailure& failure, const std::string& url,
                                   const std::string& responseCode);
    // `parameters`: the failing request's record, so the probe sends "client-version" when it did.
    static void CheckBaseUrl(const WebServiceFailure& failure, const std::string& url,
                             const std::string& responseCode,
                             std::shared_ptr<Request<>::ParametersBase> parameters);
};

}  // namespace backend
