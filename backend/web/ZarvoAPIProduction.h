#pragma once
#include <string>

#include "backend/web/ZarvoAPI.h"

namespace backend {

// The production environment: all three developer-log switches off.
class ZarvoAPIProduction : public ZarvoAPI {
public:
    ZarvoAPIProduction();
    // The content host of this environment (empty until configured).
    static void SetAssetBaseUrlSetting(const std::string& url);

protected:
    std::string _assetBaseUrl() const override;
};

}  // namespace backend
