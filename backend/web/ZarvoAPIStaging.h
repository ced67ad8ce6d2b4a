#pragma once
#include <string>

#include "backend/web/ZarvoAPI.h"

namespace backend {

// The staging environment: developer warnings and errors on (the developer-log switch stays as it
// was).
class ZarvoAPIStaging : public ZarvoAPI {
public:
    ZarvoAPIStaging();
    // The content host of this environment (empty until configured).
    static void SetAssetBaseUrlSetting(const std::string& url);

protected:
    std::string _assetBaseUrl() const override;
};

}  // namespace backend
