/*
 * Puts one avatar into a running game: it instantiates a template object under a given root, then
 * dresses it with the parts that the shared collection loads. Init supplies the root and the data
 * manager, and Setup readies the collection, so both come before InstantiateAvatar. That call
 * picks a payload and starts the load; the parts come back through the collection's event, which
 * this class listens to only while it awaits a result. A signed-in player may get two loads in a
 * row, first the default preset and then their own avatar.
 */
#include "avatar/parts/AvatarInGameManager.h"

#include "avatar/model/AvatarDataManager.h"
#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/FullAvatarPreset.h"
#include "avatar/parts/InGameAvatar.h"
#include "backend/payloads/PayloadAvatar.h"
#include "core/IAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"

namespace avatar {

void AvatarInGameManager::SetAvatarCollection(std::shared_ptr<AvatarCollection> collection) {
    // Must run before the pointer changes, since the handler is removed from whichever collection
    // is current.
    Subscribe(false);
    _avatarCollection = std::move(collection);
}

void AvatarInGameManager::Init(core::IAppDataManager* appDataManager, engine::Transform* root,
                               std::string gameStateKey) {
    _appDataManager = appDataManager;
    _root = root;
    _gameStateKey = std::move(gameStateKey);
}

void AvatarInGameManager::Setup() {
    core::ComponentSetup::Setup();
    // With false no catalogue is loaded; the registries start empty and parts arrive one avatar at
    // a time.
    if (_avatarCollection) _avatarCollection->Initialize({}, false, nullptr);
}

void AvatarInGameManager::Cleanup() {
    core::ComponentSetup::Cleanup();
    CleanupAvatarCollection();
    Subscribe(false);
    CleanupAvatar();
}

void AvatarInGameManager::CleanupAvatar() {
    if (InGameAvatar* avatar = _avatar.Get()) {
        avatar->Cleanup();
        engine::Destroy(avatar->GetSceneObject());
    }
    _avatar = nullptr;
}

void AvatarInGameManager::CleanupAvatarCollection() {
    if (_avatarCollection) _avatarCollection->Cleanup();
}

engine::SceneObject* AvatarInGameManager::AvatarObject() const {
    InGameAvatar* avatar = _avatar.Get();
    return avatar ? avatar->GetSceneObject() : nullptr;
}

bool AvatarInGameManager::IsSignedIn() const {
    return _appDataManager && _appDataManager->IsUserAuthenticated();
}

void AvatarInGameManager::Subscribe(bool on) {
    // Repeated calls with the same value do nothing, so the handler is added at most once.
    if (!_avatarCollection || _subscribed == on) return;
    _subscribed = on;
    auto handler = engine::Bind(this, &AvatarInGameManager::DoPlayerAvatarLoaded);
    if (on)
        _avatarCollection->OnPlayerAvatarLoaded += handler;
    else
        _avatarCollection->OnPlayerAvatarLoaded -= handler;
}

void AvatarInGameManager::InstantiateAvatar() {
    CleanupAvatar();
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
    if (!avatar) avatar = object->AddComponent<InGameAvatar>();
    avatar->SetGameStateKey(_gameStateKey);
    avatar->SetAvatarCollection(_avatarCollection);
    _avatar = avatar;
    avatar->Setup();
    if (!_avatarCollection) {
        engine::Debug::LogError("AvatarInGameManager: no avatar catalogue; the avatar stays hidden");
        return;
    }
    std::shared_ptr<const backend::PayloadAvatar> payload;
    // The else branch is reached only when signed in, which already proves _appDataManager
    // non-null. The payload stays null if the chosen source has none.
    if (!IsSignedIn() || applyDefaultPresetBeforePayload) {
        if (_defaultAvatarPreset) payload = _defaultAvatarPreset->ToPayloadAvatar();
    } else if (avatar::AvatarDataManager* data = _appDataManager->GetAvatarDataManager()) {
        payload = data->PayloadAvatar();
    }
    // Subscribed before the load starts, so that even a load finishing inside the call reaches the
    // handler.
    Subscribe(true);
    _avatarCollection->LoadAvatarFromPayload(payload);
}

void AvatarInGameManager::DoPlayerAvatarLoaded(const std::vector<AvatarPart*>& parts) {
    InGameAvatar* avatar = _avatar.Get();
    if (!applyDefaultPresetBeforePayload || !IsSignedIn()) {
        if (avatar) avatar->LoadAvatarParts(parts, 0);
        Subscribe(false);
        return;
    }
    // The default preset first, the player's own avatar over it once it arrives.
    if (avatar) avatar->LoadAvatarParts(parts, 1);
    // Cleared before the second load, so its completion takes the branch above and unsubscribes
    // instead of loading again. It stays false afterwards, so a later InstantiateAvatar for a
    // signed-in player goes straight to their own avatar.
    applyDefaultPresetBeforePayload = false;
    avatar::AvatarDataManager* data = _appDataManager ? _appDataManager->GetAvatarDataManager() : nullptr;
    _avatarCollection->LoadAvatarFromPayload(data ? data->PayloadAvatar() : nullptr);
}

void AvatarInGameManager::StartAI() {
    // Does nothing when no avatar is present.
    if (InGameAvatar* avatar = _avatar.Get()) avatar->StartAI();
}

}  // namespace avatar
