#pragma once
#include <memory>
#include <optional>
#include <string>

#include "avatar/model/AvatarTandemoData.h"
#include "core/DataManager.h"
#include "engine/core/Delegate.h"

namespace engine {
class Texture2D;
}

namespace avatar {

// The data manager of the player's avatar, which the app data manager adds to its own scene object
// at set-up. For now it holds what the app data manager, the host bridge and the offline store use
// of it: the per-user tutorial keys, the new-user flag, the collaboration video, the kept profile
// image and the save event. Saving the avatar and its parts comes with the avatar subsystem.
class AvatarDataManager : public core::DataManager {
public:
    // Preference keys of the four avatar tutorials; {0} is the user name.
    static constexpr const char* AvatarTutorialKeyFormat = "{0}_AvatarTutorial";
    static constexpr const char* AvatarRecordTutorialKeyFormat = "{0}_AvatarRecordTutorial";
    static constexpr const char* AvatarShareTutorialKeyFormat = "{0}_AvatarShareTutorial";
    static constexpr const char* AvatarARTutorialKeyFormat = "{0}_AvatarARTutorial";

    // Raised when a save of the player's avatar succeeded (the offline store listens).
    engine::Delegate<void()> OnSaveUserAvatarSuccess;

    // The data manager's set-up, the tutorial keys of the current user, and a new avatar user.
    void Setup() override;
    // The data manager's clean-up, then the tutorial keys are dropped.
    void Cleanup() override;

    // Rebuilds the tutorial keys from the app data manager's user name ("" without one).
    void SetTutorialKeys();
    const std::string& AvatarTutorialKey() const { return _avatarTutorialKey; }
    const std::string& AvatarRecordTutorialKey() const { return _avatarRecordTutorialKey; }
    const std::string& AvatarShareTutorialKey() const { return _avatarShareTutorialKey; }
    const std::string& AvatarARTutorialKey() const { return _avatarARTutorialKey; }

    bool IsNewAvatarUser() const { return _isNewAvatarUser; }
    void SetIsNewAvatarUser(bool value) { _isNewAvatarUser = value; }

    // The collaboration video of the host's last navigation command; none when it named none.
    const std::optional<AvatarTandemoData>& TandemoData() const { return _tandemoData; }
    void SetTandemoData(std::optional<AvatarTandemoData> value) { _tandemoData = std::move(value); }

    // The profile image kept from the last save of one; dropped when the player signs out.
    const std::shared_ptr<engine::Texture2D>& ProfileImage() const { return _profileImage; }
    void SetProfileImage(std::shared_ptr<engine::Texture2D> image) { _profileImage = std::move(image); }
    void ClearAvatarData() { _profileImage.reset(); }

private:
    std::string _avatarTutorialKey;
    std::string _avatarRecordTutorialKey;
    std::string _avatarShareTutorialKey;
    std::string _avatarARTutorialKey;
    bool _isNewAvatarUser = false;
    std::optional<AvatarTandemoData> _tandemoData;
    std::shared_ptr<engine::Texture2D> _profileImage;
};

}  // namespace avatar
