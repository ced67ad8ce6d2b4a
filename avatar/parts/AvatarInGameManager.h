#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSetup.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace core {
class IAppDataManager;
}

namespace avatar {

class AvatarCollection;
class AvatarPart;
class FullAvatarPreset;
class InGameAvatar;

// Puts the player's avatar into a game scene: made from the rig template under the game's root,
// tied to one game state, wearing the player's saved avatar (the default preset for guests), whose
// parts the catalogue loads by id. The game-play states and the location mini-games drive it.
class AvatarInGameManager : public core::ComponentSetup {
public:
    // The rig template the avatar is made from.
    std::string avatarTemplateKey = "InGameAvatar";
    // Show the default preset first and the player's own avatar once it has loaded.
    bool applyDefaultPresetBeforePayload = false;

    void SetAvatarCollection(std::shared_ptr<AvatarCollection> collection);
    const std::shared_ptr<AvatarCollection>& GetAvatarCollection() const { return _avatarCollection; }
    void SetDefaultAvatarPreset(std::shared_ptr<FullAvatarPreset> preset) { _defaultAvatarPreset = std::move(preset); }

    // Stores the three.
    void Init(core::IAppDataManager* appDataManager, engine::Transform* root, std::string gameStateKey);
    // Component set-up, then the catalogue initialised without the content catalogue.
    void Setup() override;
    // Component clean-up, the catalogue's, the parts-loaded handler removed, then the avatar.
    void Cleanup() override;
    virtual void CleanupAvatar();
    void CleanupAvatarCollection();

    // Makes the avatar under the root (an earlier one is removed first), gives it the state key
    // and has the catalogue load the outfit's parts. Without a root, or with an unknown template:
    // logged, none.
    virtual void InstantiateAvatar();
    // Starts the avatar's behaviour when there is an avatar.
    virtual void StartAI();

    InGameAvatar* Avatar() const { return _avatar.Get(); }
    engine::SceneObject* AvatarObject() const;
    const std::string& GameStateKey() const { return _gameStateKey; }
    engine::Transform* Root() const { return _root.Get(); }
    core::IAppDataManager* AppDataManager() const { return _appDataManager; }

private:
    void DoPlayerAvatarLoaded(const std::vector<AvatarPart*>& parts);
    void Subscribe(bool on);
    bool IsSignedIn() const;

    core::IAppDataManager* _appDataManager = nullptr;
    engine::Ref<engine::Transform> _root;
    std::string _gameStateKey;
    engine::Ref<InGameAvatar> _avatar;
    std::shared_ptr<AvatarCollection> _avatarCollection;
    std::shared_ptr<FullAvatarPreset> _defaultAvatarPreset;
    bool _subscribed = false;
};

}  // namespace avatar
