#pragma once
#include <vector>

#include "engine/debugconsole/DebugConsole.h"

namespace devtools {

// Debug page that empties the app's caches and the preferences store.
class CacheQATools : public engine::debugconsole::OptionContainer {
public:
    CacheQATools();

    std::vector<engine::debugconsole::OptionMember> Options() override;

    // Fails, with its error line, while a download is using the cache; nothing is retried.
    void ClearAssetBundleCache();
    void ClearDownloadedTextureCache();
    // Deletes every key (unsent offline records included), then saves the store atomically.
    void ClearPreferences();
    void ClearWebService();
    void ClearStaleWebService();
};

}  // namespace devtools
