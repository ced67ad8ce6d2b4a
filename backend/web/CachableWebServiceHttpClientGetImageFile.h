#pragma once
#include "backend/web/CachableWebServiceHttpClientGetFile.h"

namespace backend {

// A cached image download: the file mirrors the URL's path under "DownloadedTextures" (a path
// that could leave that folder is refused with an error outcome) and stays valid while it exists.
class CachableWebServiceHttpClientGetImageFile : public CachableWebServiceHttpClientGetFile {
public:
    static constexpr std::string_view CacheRoot = ResponseCache::kImageCacheRoot;

    explicit CachableWebServiceHttpClientGetImageFile(std::shared_ptr<ParametersBase> parameters = nullptr,
                                                      HashCallback getHash = nullptr)
        : CachableWebServiceHttpClientGetFile(std::move(parameters), std::move(getHash)) {}

    void SetUrl(const std::string& url) override;
    bool CacheIsValid() const override { return IsCached(); }
};

}  // namespace backend
