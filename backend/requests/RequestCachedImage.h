#pragma once
#include <memory>
#include <string>

#include "backend/web/CachedFileData.h"
#include "backend/web/CachedRequest.h"
#include "engine/core/Delegate.h"

namespace backend {

class IWebServiceProgress;
class RequestCachedImageFromURL;

// An image downloaded under "DownloadedTextures" (mirroring the URL's path), valid while its
// file exists. Answers exactly once, as RequestCachedFile does. Subclasses give the URL.
// Make with std::make_shared.
class RequestCachedImage : public CachedRequest<CachedFileData> {
public:
    static constexpr float timeout = 10.0f;
    static constexpr int cacheDays = 356;

    engine::Delegate<void(float progress)> onProgress;

    RequestCachedImage() = default;

    // A request for any image URL.
    static std::shared_ptr<RequestCachedImageFromURL> FromURL(const std::string& url);

    virtual std::string UrlBuild() const { return {}; }
    void Send() override;
    void Success(IWebService* webService) override;
    virtual void DoProgress(IWebServiceProgress* webService);
};

// A collectible's main image: "{0}/images/collectibles/{1}.png".
class RequestCollectibleMainImage : public RequestCachedImage {
public:
    static constexpr const char* url = "{0}/images/collectibles/{1}.png";
    explicit RequestCollectibleMainImage(std::string collectibleId) : collectibleId(std::move(collectibleId)) {}
    std::string UrlBuild() const override;
    std::string collectibleId;
};

// The image at the URL it was made with.
class RequestCachedImageFromURL : public RequestCachedImage {
public:
    explicit RequestCachedImageFromURL(std::string url) : url(std::move(url)) {}
    std::string UrlBuild() const override { return url; }
    std::string url;
};

}  // namespace backend
