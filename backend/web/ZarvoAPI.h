#pragma once
#include <memory>
#include <string>

#include "backend/web/IZarvoAPI.h"
#include "core/AppConstants.h"

namespace backend {

// The environment base: the endpoint base URL as set, no content host of its own.
class ZarvoAPI : public IZarvoAPI {
public:
    void SetEndpointBaseUrl(const std::string& url) override { _endpointBaseUrl = url; }
    std::string GetEndpointBaseUrl() const override { return _endpointBaseUrl; }
    std::string GetAssetBaseUrl() const override { return _assetBaseUrl(); }

    // The environment object for the host's environment number (Develop 0, Staging 1,
    // Production 2); another number gives Production, the quietest.
    static std::unique_ptr<ZarvoAPI> Create(core::AppConstants::ZarvoAPIEnviroment environment);

protected:
    // The content host of the environment: a setting, empty unless configured (nothing in the
    // repository reaches outside by default).
    virtual std::string _assetBaseUrl() const { return std::string(); }

    std::string _endpointBaseUrl;
};

}  // namespace backend
