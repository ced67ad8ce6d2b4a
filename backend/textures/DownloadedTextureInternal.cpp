/*
 * Derives what the worker needs from one relative path: the display name, the place in the
 * downloads folder and the remote address. The path is checked once on construction, and the local
 * lookups all go through LocalPath, so a refused path yields no file and no file URI.
 */
#include "backend/textures/DownloadedTextureInternal.h"

#include "backend/textures/DownloadedTextureManager.h"
#include "backend/web/CachePaths.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"

namespace backend {

namespace {
std::string FileNameOf(const std::string& relativeUrl) {
    // "icons/a/pic.png" gives "pic.png"; a path without a slash is its own name.
    size_t slash = relativeUrl.rfind('/');
    return slash == std::string::npos ? relativeUrl : relativeUrl.substr(slash + 1);
}
}  // namespace

// The order matters here: the base reads relativeUrl before it is moved into the member, and the
// reject reason is worked out from _relativeUrl, which is declared, and so set, before it.
DownloadedTextureInternal::DownloadedTextureInternal(std::string relativeUrl, bool createSprite,
                                                     std::string sortKey,
                                                     std::shared_ptr<engine::Sprite> placeholder)
    : DownloadedTexture(FileNameOf(relativeUrl), std::move(placeholder)),
      _relativeUrl(std::move(relativeUrl)),
      _createSprite(createSprite),
      _sortKey(std::move(sortKey)),
      _pathRejectReason(CachePaths::RejectReason(_relativeUrl)) {}

std::string DownloadedTextureInternal::LocalPath() const {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    // An empty result also stands for having no current engine; IsCached then answers false.
    if (!_pathRejectReason.empty() || !e) return {};
    return engine::File::Combine(
        engine::File::Combine(e->Paths().PersistentDataPath(), DownloadedTextureManager::CacheRoot),
        _relativeUrl);
}

bool DownloadedTextureInternal::IsCached() const {
    std::string path = LocalPath();
    return !path.empty() && engine::File::Exists(path);
}

std::string DownloadedTextureInternal::LocalLoadUrl() const {
    std::string path = LocalPath();
    return path.empty() ? std::string() : engine::File::ToFileUri(path);
}

std::string DownloadedTextureInternal::RemoteUrl() const {
    return DownloadedTextureManager::ContentHost() + _relativeUrl;
}

void DownloadedTextureInternal::SetLoadedTexture(std::shared_ptr<engine::Texture2D> texture) {
    if (texture) texture->SetName(_name);
    _texture = std::move(texture);
}

}  // namespace backend
