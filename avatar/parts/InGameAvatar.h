#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "avatar/parts/AvatarPartSlot.h"
#include "avatar/parts/Character.h"

namespace avatar {

class AvatarCollection;
class AvatarPart;
class IAvatarPart;

// The player's avatar standing in a game: a rig that puts the parts the catalogue hands it onto
// itself in equip order (an outfit last) and shows itself after a delay.
class InGameAvatar : public Character {
public:
    void SetAvatarCollection(std::shared_ptr<AvatarCollection> collection) { _avatarCollection = std::move(collection); }
    const std::string& StateKey() const { return _gameStateKey; }
    void SetGameStateKey(std::string key) { _gameStateKey = std::move(key); }

    // The rig root: the animator's transform (this object's without one).
    engine::Transform* Root() const { return RigRoot(); }
    engine::SceneObject* RootGO() const;

    // Rig set-up, the start pose, empty standard slots, the rig hidden, the catalogue initialised
    // without the content catalogue.
    void Setup() override;
    // Rig clean-up, then the catalogue's.
    void Cleanup() override;
    void CleanupAvatarCollection();

    void HideAvatar();
    // A pending show stays unless the delay is 0, which shows at once.
    void ShowAvatar(float showDelay);
    void LoadAvatarParts(const std::vector<AvatarPart*>& parts, float showDelay);
    void EquipPart(IAvatarPart* part);
    // None for an empty slot (a slot the map lacks reads as empty).
    IAvatarPart* WornPart(AvatarPartSlot::AsEnum slot) const;

    virtual void StartAI() {}

protected:
    virtual engine::Vector3 _startPosition() const { return {0, 0, 1.5f}; }
    virtual engine::Vector3 _startRotation() const { return {0, 180, 0}; }
    virtual float _startDelay() const { return 5; }

    std::shared_ptr<AvatarCollection> _avatarCollection;

private:
    engine::Routine ShowCR(float delay);

    std::string _gameStateKey;
    std::map<AvatarPartSlot::AsEnum, IAvatarPart*> _wornParts;
    engine::RoutineHandle _showCR;
};

// The runner's avatar, further down the track.
class AvatarInGameDashvale : public InGameAvatar {
protected:
    engine::Vector3 _startPosition() const override { return {0, 0, 6}; }
};

// The chapter game's avatar, which greets the player.
class AvatarInGameTumbra : public InGameAvatar {
public:
    void StartAI() override { GreetPlayer(); }
    void GreetPlayer();
    void DoGreetPlayerDone();

protected:
    engine::Vector3 _startPosition() const override { return {0, 0, 0.5f}; }

private:
    engine::Routine GreetCR();
};

}  // namespace avatar
