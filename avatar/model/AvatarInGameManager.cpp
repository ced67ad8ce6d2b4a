/*
 * Keeps at most one avatar under a game's root. Init has to come before InstantiateAvatar, which
 * takes the root, the state key and the sign-in state from what Init stored. The avatar is then
 * held until the next InstantiateAvatar or Cleanup removes it.
 */
#include "avatar/model/AvatarInGameManager.h"

#include "avatar/model/InGameAvatar.h"
#include "core/IAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace avatar {

void AvatarInGameManager::Init(core::IAppDataManager* appDataManager, engine::Transform* root,
                               std::string gameStateKey) {
    _appDataManager = appDataManager;
    _root = root;
    _gameStateKey = std::move(gameStateKey);
}

void AvatarInGameManager::Setup() {
    core::ComponentSetup::Setup();
}

void AvatarInGameManager::Cleanup() {
    core::ComponentSetup::Cleanup();
    RemoveAvatar();
}

void AvatarInGameManager::RemoveAvatar() {
    // The whole scene object goes, not just the component, because InstantiateAvatar made the
    // object too.
    if (InGameAvatar* avatar = _avatar.Get()) engine::Destroy(avatar->GetSceneObject());
    _avatar = nullptr;
}

void AvatarInGameManager::InstantiateAvatar() {
    RemoveAvatar();
    engine::Transform* root = _root.Get();
    if (!root) {
        engine::Debug::LogError("AvatarInGameManager: no root to put the avatar under");
        return;
    }
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    if (!templates.Has(avatarTemplateKey)) {
        engine::Debug::LogError("AvatarInGameManager: unknown avatar template \"" + avatarTemplateKey + "\"");
        return;
    }
    engine::SceneObject* object = templates.Instantiate(avatarTemplateKey, root);
    if (!object) return;
    InGameAvatar* avatar = object->GetComponent<InGameAvatar>();
    // A template need not carry the component itself; a bare one gets it here.
    if (!avatar) avatar = object->AddComponent<InGameAvatar>();
    avatar->SetStateKey(_gameStateKey);
    // Without an app data manager the player counts as a guest.
    if (_appDataManager && _appDataManager->IsUserAuthenticated())
        avatar->LoadUserAvatar(_appDataManager->UserName());
    else
        avatar->LoadDefaultPreset();
    // Stored last, so after an early return above Avatar() stays null.
    _avatar = avatar;
}

void AvatarInGameManager::StartAI() {
    if (InGameAvatar* avatar = _avatar.Get()) avatar->StartAI();
}

}  // namespace avatar
