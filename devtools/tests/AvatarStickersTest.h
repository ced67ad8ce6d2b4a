#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Routine.h"

namespace backend {
class IWebService;
struct DatabaseManagerConfig;
struct PayloadAvatarStickersData;
struct PayloadAvatarStickersZip;
struct PayloadLogin;
}  // namespace backend

namespace devtools {

// A developer's test of the two sticker endpoints outside the avatar creator: log in with the
// configuration's test account, capture a screenshot into a folder under the working directory,
// zip that folder, upload the zip as a sticker pack, then upload the pack's description. The four
// steps are run by hand, one after the other, from its immediate-mode buttons.
class AvatarStickersTest : public engine::Component {
public:
    static constexpr const char* SceneName = "AvatarStickersTest";
    static constexpr const char* SnapShotFolder = "SnapShot";
    static constexpr const char* SnapShotFile = "SnapShot.png";
    static constexpr const char* ZipFile = "AvatarStickers.zip";
    // The scene: the component with the built-in configuration (its test account comes from the
    // untracked local settings).
    static void Register();
    // Builds the scene.
    static void Build(engine::Scene scene);

    std::shared_ptr<backend::DatabaseManagerConfig> _databaseManagerConfig;

    void Login();
    void CaptureSnapShotAndZip();
    void SendZip();
    void SendData();

    void SaveUserAvatarStickersZip(const std::string& stickerPackId, const std::string& fullPath);
    void SaveUserAvatarStickersData(std::shared_ptr<backend::PayloadAvatarStickersData> stickerData);

    const std::string& AuthToken() const { return _authToken; }
    const std::string& StickerPackId() const { return _stickerPackId; }
    const std::string& SnapShotPath() const { return _snapShotPath; }
    const std::string& SnapShotFullPath() const { return _snapShotFullPath; }
    const std::string& ZipFullPath() const { return _zipFullPath; }

protected:
    void WhenCreated() override;
    void EachFrame() override;

private:
    engine::Routine CaptureAndZip();
    // Writes a zip archive of `folder`'s contents at _zipFullPath, replacing an earlier one.
    void ZipFolder(const std::string& folder);

    void DoLoginSuccess(std::shared_ptr<backend::PayloadLogin> payload);
    void DoLoginError(backend::IWebService* webService);
    void DoSaveUserAvatarStickersZipSuccess(std::shared_ptr<backend::PayloadAvatarStickersZip> payload);
    void DoSaveUserAvatarStickersZipError(backend::IWebService* webService);
    void DoSaveUserAvatarStickersDataSuccess(std::shared_ptr<backend::PayloadAvatarStickersData> payload);
    void DoSaveUserAvatarStickersDataError(backend::IWebService* webService);

    std::string _authToken;
    std::string _stickerPackId;
    std::string _relativePath;
    std::string _snapShotPath;
    std::string _snapShotFullPath;
    std::string _zipFullPath;
};

}  // namespace devtools
