#pragma once
#include "backend/web/CachableWebServiceEngineRequestGetFile.h"

namespace backend {

// A cached image download over the engine transport: the file mirrors the URL's path under
// "DownloadedTextures" (a path that could leave it is refused with an error outcome) and is valid
// while it exists.
class CachableWebServiceEngineRequestGetImageFile : public CachableWebServiceEngineRequestGetFile {
public:
    static constexpr std::string_view CacheRoot = ResponseCache::kImageCacheRoot;

    void SetUrl(const std::string& url) override;
    bool CacheIsValid() const override { return IsCached(); }
};

}  // namespace backend
