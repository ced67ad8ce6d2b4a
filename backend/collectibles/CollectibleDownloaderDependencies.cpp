/*
 * Looks up the services a media downloader needs, leaving the dependent ones null when there is no
 * app controller, and converts reported percentages to fractions.
 */
#include "backend/collectibles/CollectibleDownloaderDependencies.h"

#include <algorithm>

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"

namespace backend {

void CollectibleDownloaderDependencies::Setup() {
    appController = BackendServices::GetAppController();
    zarvoApi = appController ? appController->GetZarvoAPI() : nullptr;
    appDataManager = appController ? appController->GetAppDataManager() : nullptr;
}

void CollectibleDownloaderDependencies::Cleanup() {
    appController = nullptr;
    zarvoApi = nullptr;
    appDataManager = nullptr;
}

float CollectibleDownloaderDependencies::ProgressFraction(float percent) {
    // A NaN from a broken report counts as no progress.
    if (!(percent > 0.0f)) return 0.0f;
    // A report of 45 becomes 0.45, and one of 130 is capped at 1.
    return std::min(percent / 100.0f, 1.0f);
}

}  // namespace backend
