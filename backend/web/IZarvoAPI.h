#pragma once
#include <string>

namespace backend {

// The backend environment the app controller makes from the host's environment number.
class IZarvoAPI {
public:
    virtual ~IZarvoAPI() = default;
    virtual void SetEndpointBaseUrl(const std::string& url) = 0;
    // What was set. Requests read the base URL from their parameter record instead; the
    // transport's base-URL connection probe uses this.
    virtual std::string GetEndpointBaseUrl() const = 0;
    // The content host of the environment.
    virtual std::string GetAssetBaseUrl() const = 0;
};

}  // namespace backend
