#pragma once
#include <memory>
#include <string>

#include "backend/web/CachedFileData.h"
#include "backend/web/CachedRequest.h"
#include "engine/core/Delegate.h"

namespace backend {

class IWebServiceProgress;

// A file downloaded into the response cache (kept 356 days, named with the URL's extension). It
// answers exactly once: through onCacheLoaded, inside Send and without any traffic, when the file
// is cached and young enough, else through onSuccess after the download. Subclasses give the URL.
// Make with std::make_shared.
class RequestCachedFile : public CachedRequest<CachedFileData> {
public:
    static constexpr float timeout = 10.0f;
    static constexpr int cacheDays = 356;

    engine::Delegate<void(float progress)> onProgress;  // 0 to 100 while the length is known

    RequestCachedFile() = default;

    // The file's URL; empty in this base.
    virtual std::string UrlBuild() const { return {}; }
    void Send() override;
    void Success(IWebService* webService) override;
    virtual void DoProgress(IWebServiceProgress* webService);

protected:
    void LogError(IWebService* webService) override;
    void LogDrop(IWebService* webService) override;
    void LogTimeout(IWebService* webService) override;
};

// A collectible's intro video: "{0}/game_assets/{1}/collectibles/{2}/videos/intro.mp4".
class RequestCollectibleIntroVideo : public RequestCachedFile {
public:
    static constexpr const char* url = "{0}/game_assets/{1}/collectibles/{2}/videos/intro.mp4";
    RequestCollectibleIntroVideo(std::string gameId, std::string collectibleId)
        : gameId(std::move(gameId)), collectibleId(std::move(collectibleId)) {}
    std::string UrlBuild() const override;
    std::string gameId;
    std::string collectibleId;
};

// A collectible's outro video: "{0}/game_assets/{1}/collectibles/{2}/videos/outro.mp4".
class RequestCollectibleOutroVideo : public RequestCachedFile {
public:
    static constexpr const char* url = "{0}/game_assets/{1}/collectibles/{2}/videos/outro.mp4";
    RequestCollectibleOutroVideo(std::string gameId, std::string collectibleId)
        : gameId(std::move(gameId)), collectibleId(std::move(collectibleId)) {}
    std::string UrlBuild() const override;
    std::string gameId;
    std::string collectibleId;
};

// A file a game requires, by its path relative to the base URL: "{0}/{1}".
class RequestRequiredFile : public RequestCachedFile {
public:
    static constexpr const char* url = "{0}/{1}";
    explicit RequestRequiredFile(std::string path) : path(std::move(path)) {}
    std::string UrlBuild() const override;
    std::string path;
};

}  // namespace backend
