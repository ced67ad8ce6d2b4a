#pragma once
#include <string>

namespace selector {

// One progress report of a content download of the legacy spawn.
struct AssetBundleDownloadProgress {
    std::string Name;
    float Percentage = 0;  // 0 to 1
    bool IsDone = false;
};

}  // namespace selector
