#pragma once
#include <memory>

#include "engine/core/Delegate.h"

namespace engine {
class Texture2D;
}

namespace backend {

struct PayloadAvatar;

// What the offline store needs of the avatar data manager to send an avatar saved while offline
// once the connection is back. The avatar data manager lives in a target above this one, so it
// implements this and registers a resolver with OfflineManager::SetAvatarSyncResolver.
class IOfflineAvatarSync {
public:
    virtual ~IOfflineAvatarSync() = default;

    // isHandledByClient false: a server save, never answered locally.
    virtual void SaveUserAvatar(const PayloadAvatar& avatar, bool isHandledByClient) = 0;
    virtual void SaveUserAvatarProfileImage(const std::shared_ptr<engine::Texture2D>& image,
                                            bool isHandledByClient) = 0;
    // The manager's OnSaveUserAvatarSuccess event.
    virtual engine::Delegate<void()>& SaveUserAvatarSuccessEvent() = 0;
};

}  // namespace backend
