#pragma once
#include <memory>
#include <optional>
#include <string>

#include "avatar/model/AvatarTandemoData.h"
#include "backend/offline/IOfflineAvatarSync.h"
#include "core/DataManager.h"
#include "engine/core/Delegate.h"

namespace engine {
class Sprite;
class Texture2D;
namespace net {
class WebRequest;
}
}  // namespace engine
namespace backend {
class IWebService;
class RequestAvatarLoad;
class RequestAvatarSave;
class RequestAvatarSaveProfileImage;
class RequestAvatarSaveStickersData;
class RequestAvatarSaveStickersZip;
struct PayloadAvatar;
struct PayloadAvatarStickersData;
struct PayloadAvatarStickersZip;
}  // namespace backend

namespace avatar {

// The player's avatar for as long as the app runs: the record (loaded from the backend, or from
// the offline store without a connection), its saves, the profile image and the sprite the
// tutorials cut from it, the collaboration video and four per-user tutorial flags. The app data
// manager adds it to its own scene object at set-up.
//
// One request per operation kind: a new call disposes the one in flight (and its callbacks never
// run). The callback members are a caller's: it assigns its handlers before it starts an operation
// and clears them when done; the offline store adds one more to OnSaveUserAvatarSuccess.
class AvatarDataManager : public core::DataManager, public backend::IOfflineAvatarSync {
public:
    // Preference keys of the four avatar tutorials; {0} is the user name.
    static constexpr const char* AvatarTutorialKeyFormat = "{0}_AvatarTutorial";
    static constexpr const char* AvatarRecordTutorialKeyFormat = "{0}_AvatarRecordTutorial";
    static constexpr const char* AvatarShareTutorialKeyFormat = "{0}_AvatarShareTutorial";
    static constexpr const char* AvatarARTutorialKeyFormat = "{0}_AvatarARTutorial";
    // Pixels cut from the profile image's width and height for the tutorial sprite.
    static constexpr int CropX = 200;
    static constexpr int CropY = 18;

    engine::Delegate<void()> OnGetUserAvatarSuccess;
    engine::Delegate<void()> OnGetUserAvatarError;
    // The avatar GET's first attempt failed (a drop or a time-out) and it is being sent again;
    // its outcome still comes through the two above.
    engine::Delegate<void()> OnGetUserAvatarRetry;
    engine::Delegate<void()> OnSaveUserAvatarSuccess;
    engine::Delegate<void()> OnSaveUserAvatarError;
    engine::Delegate<void()> OnSaveUserAvatarProfileImageSuccess;
    engine::Delegate<void()> OnSaveUserAvatarProfileImageError;
    engine::Delegate<void()> OnSaveUserAvatarStickersDataSuccess;
    engine::Delegate<void()> OnSaveUserAvatarStickersDataError;
    engine::Delegate<void()> OnSaveUserAvatarStickersZipSuccess;
    engine::Delegate<void()> OnSaveUserAvatarStickersZipError;

    // The data manager's set-up, the tutorial keys of the current user, a new avatar user, and
    // the offline store's avatar sync pointed at this manager.
    void Setup() override;
    // The data manager's clean-up, then the tutorial keys are dropped and requests disposed.
    void Cleanup() override;

    // Rebuilds the tutorial keys from the app data manager's user name ("" without one).
    void SetTutorialKeys();
    void SetupTutorialKeys() { SetTutorialKeys(); }
    void CleanupTutorialKeys();
    const std::string& AvatarTutorialKey() const { return _avatarTutorialKey; }
    const std::string& AvatarRecordTutorialKey() const { return _avatarRecordTutorialKey; }
    const std::string& AvatarShareTutorialKey() const { return _avatarShareTutorialKey; }
    const std::string& AvatarARTutorialKey() const { return _avatarARTutorialKey; }

    // True only when the key holds the integer 1; writing stores 1 or 0.
    bool IsAvatarCreatorTutorialComplete() const;
    void SetAvatarCreatorTutorialComplete(bool value);
    bool IsAvatarRecordTutorialComplete() const;
    void SetAvatarRecordTutorialComplete(bool value);
    bool IsAvatarShareTutorialComplete() const;
    void SetAvatarShareTutorialComplete(bool value);
    bool IsAvatarARTutorialComplete() const;
    void SetAvatarARTutorialComplete(bool value);

    // The player has no avatar yet (no top item, or an empty top id at the last load).
    bool IsNewAvatarUser() const { return _isNewAvatarUser; }
    void SetIsNewAvatarUser(bool value) { _isNewAvatarUser = value; }
    bool HasAvatarChecked() const { return _hasAvatarChecked; }
    void SetHasAvatarChecked(bool value) { _hasAvatarChecked = value; }
    bool EnteredFromGameSelector() const { return _enteredFromGameSelector; }
    void SetEnteredFromGameSelector(bool value) { _enteredFromGameSelector = value; }

    // The player's avatar as last loaded, saved or overridden; empty after a failed load.
    const std::shared_ptr<backend::PayloadAvatar>& PayloadAvatar() const { return _payloadAvatar; }
    void OverridePayload(std::shared_ptr<backend::PayloadAvatar> payload);

    // The collaboration video of the host's last navigation command; none when it named none.
    const std::optional<AvatarTandemoData>& TandemoData() const { return _tandemoData; }
    void SetTandemoData(std::optional<AvatarTandemoData> value) { _tandemoData = std::move(value); }

    // The profile image: a copy of the last saved one, or the one downloaded after a load.
    const std::shared_ptr<engine::Texture2D>& ProfileImage() const { return _profileImage; }
    void SetProfileImage(std::shared_ptr<engine::Texture2D> image) { _profileImage = std::move(image); }
    // Log-out: forgets the profile image (the held record stays).
    void ClearAvatarData();

    // GET the avatar; outcome through OnGetUserAvatarSuccess / OnGetUserAvatarError.
    void GetUserAvatar();
    void SaveUserAvatar(const backend::PayloadAvatar& avatar, bool isHandledByClient) override;
    void SaveUserAvatarProfileImage(const std::shared_ptr<engine::Texture2D>& image, bool isHandledByClient) override;
    void SaveUserAvatarStickersZip(const std::string& stickerPackId, const std::string& fullFilePath);
    void SaveUserAvatarStickersData(const backend::PayloadAvatarStickersData& data);
    engine::Delegate<void()>& SaveUserAvatarSuccessEvent() override { return OnSaveUserAvatarSuccess; }

    // The app's message box with "CORE_AVATAR_SAVE_ERROR", closed by a tap outside it.
    void ShowAvatarSaveErrorMessageBox();
    // The profile image less 100 columns each side and its top 18 rows; none without one.
    std::shared_ptr<engine::Sprite> GetCustomAvatarSprite() const;

private:
    void DoGetUserAvatarSuccess(std::shared_ptr<backend::PayloadAvatar> payload);
    void DoGetUserAvatarError(backend::IWebService* webService);
    void DoSaveUserAvatarSuccess(std::shared_ptr<backend::PayloadAvatar> payload);
    void DoSaveUserAvatarError(backend::IWebService* webService);
    void DoSaveUserAvatarProfileImageSuccess();
    void DoSaveUserAvatarProfileImageError(backend::IWebService* webService);
    void GetUserAvatarProfileImage(const std::string& url);
    void DisposeRequests();
    bool ReadFlag(const std::string& key) const;
    void WriteFlag(const std::string& key, bool value);

    std::shared_ptr<engine::Texture2D> _profileImage;
    std::string _avatarStickersFullPath;
    std::string _avatarTutorialKey;
    std::string _avatarRecordTutorialKey;
    std::string _avatarShareTutorialKey;
    std::string _avatarARTutorialKey;
    std::shared_ptr<backend::PayloadAvatar> _payloadAvatar;
    bool _isNewAvatarUser = false;
    bool _hasAvatarChecked = false;
    bool _enteredFromGameSelector = false;
    std::optional<AvatarTandemoData> _tandemoData;

    std::shared_ptr<backend::RequestAvatarLoad> _loadRequest;
    std::shared_ptr<backend::RequestAvatarSave> _saveRequest;
    std::shared_ptr<backend::RequestAvatarSaveProfileImage> _profileImageRequest;
    std::shared_ptr<backend::RequestAvatarSaveStickersZip> _stickersZipRequest;
    std::shared_ptr<backend::RequestAvatarSaveStickersData> _stickersDataRequest;
    std::shared_ptr<engine::net::WebRequest> _profileImageDownload;
};

}  // namespace avatar
