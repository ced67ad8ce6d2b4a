#pragma once
#include "engine/core/Transform.h"
#include <string>

#include "core/ComponentSetup.h"
#include "engine/core/Ref.h"

namespace core {
class IAppDataManager;
}
namespace engine {
class Transform;
}

namespace avatar {

class InGameAvatar;

// Puts the player's avatar into a game scene: made from a template under the game's root, tied
// to one game state, wearing the player's look (the default preset for guests).
class AvatarInGameManager : public core::ComponentSetup {
public:
    // The template the avatar is made from.
    std::string avatarTemplateKey = "InGameAvatar";

    // Stores the three.
    void Init(core::IAppDataManager* appDataManager, engine::Transform* root, std::string gameStateKey);
    void Setup() override;
    // Component clean-up, then the avatar is removed.
    void Cleanup() override;

    // Makes the avatar under the root (an earlier one is removed first), gives it the state key
    // and loads the player's look. Without a root, or with an unknown template: logged, none.
    void InstantiateAvatar();
    // Starts the avatar's behaviour when there is an avatar.
    void StartAI();

    InGameAvatar* Avatar() const { return _avatar.Get(); }
    const std::string& GameStateKey() const { return _gameStateKey; }
    engine::Transform* Root() const { return _root.Get(); }
    core::IAppDataManager* AppDataManager() const { return _appDataManager; }

private:
    void RemoveAvatar();

    core::IAppDataManager* _appDataManager = nullptr;
    engine::Ref<engine::Transform> _root;
    std::string _gameStateKey;
    engine::Ref<InGameAvatar> _avatar;
};

}  // namespace avatar
