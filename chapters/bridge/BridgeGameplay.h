#pragma once
#include <string>

#include "chapters/core/NiraLocationGameplay.h"
#include "engine/core/Ref.h"

namespace core {
class LevelScroller;
}

namespace chapters {

class BridgeDemonManager;
class BridgeMonkeySoldierManager;
class IDemon;
class MonkeySoldier;
class NiraFactory;
class NiraMovementBridge;
class NiraMovementDemon;

// The Bridge chapter's play: soldiers carry rocks to the growing bridge (one point each, won at
// 11), demons go for the soldiers (each death costs a health point), the heroine walks to the tip
// and throws her fireball at demons near her, and the level scrolls so that the tip stays in reach.
class BridgeGameplay : public NiraLocationGameplay {
public:
    static constexpr float NIRA_BRIDGE_TIP_SCROLL_OFFSET_Z = 1.5f;
    static constexpr float WIN_BRIDGE_TIP_SCROLL_OFFSET_Z = 1.0f;
    static constexpr float GAME_BRIDGE_TIP_SCROLL_OFFSET_Z = 2.5f;
    static constexpr float GAME_LEVEL_SCROLL_SPEED = 1.0f;
    static constexpr float GAMEOVER_LEVEL_SCROLL_SPEED = 3.0f;
    static constexpr float SPEECH_INTERVAL = 30.0f;
    static constexpr float MIN_PERFORMANCE_PERCENTAGE_CONGRATULATE_SPEECH = 40.0f;
    static constexpr float SpeechSeconds = 2.0f;
    static constexpr const char* BridgeAccomplishmentId = "86e5fb40-18bf-47a8-a596-cfc1f3accab5";

    engine::Ref<NiraFactory> niraFactory;
    engine::Ref<BridgeDemonManager> demonManager;
    engine::Ref<BridgeMonkeySoldierManager> monkeySoldierManager;
    engine::Ref<core::LevelScroller> levelScroller;
    engine::Ref<NiraMovementDemon> niraMovementDemon;
    engine::Ref<NiraMovementBridge> niraMovementBridge;
    engine::Ref<MonkeySoldier> lastTargetMonkeySoldier;
    float lastSpeechTime = 0;
    int enemiesKilled = 0;

    int EnemiesKilled() const { return enemiesKilled; }

    float MaxFireballDistance() const override;
    std::string AccomplishmentId() const override { return BridgeAccomplishmentId; }

    void Setup() override;
    void Cleanup() override;
    void SetEnvironmentTransform(engine::Transform* environment) override;
    void SetupNira() override;
    void DoKillEnemy(location::IInteractable* demon, location::IInteractable* killer) override;
    void DoKillFriend(location::IInteractable* soldier, location::IInteractable* killer) override;
    bool CheckWin() override;
    bool CheckLose() override;
    void TutorialOver(Callback callback) override;
    void GameOver(Callback callback) override;
    void PauseGame() override;
    void ResumeGame() override;
    void SpawnTutorialMonster(const std::string& monsterId) override;

    // The last point of the soldiers' lane 2: where the next rock lands.
    engine::Transform* NextBridgeRock() const;
    // Moves the level so that the tip stays in reach; after the last rock the final, faster
    // scroll, whose end declares the win.
    void ScrollToBridgeTip();
    void DoDropBridgeRock(location::IInteractable* soldier, location::IInteractable* other);
    void DoMonkeySoldierEnterTargetRange(location::IInteractable* object);
    void FindDemonToTargetMonkeySoldier(location::IInteractable* soldier);
    void NextDemonAction(location::IInteractable* demon);
    void OnDemonSpawned(location::IInteractable* demon);
    void OnTutorialDemonKilled(location::IInteractable* demon, location::IInteractable* killer);
    void DoLevelScrollTargetReached();
    void CheckNearbyDemons();
    void CheckNiraSpeech();

protected:
    void DataSetup() override;
    void UISetup() override;
    void UICleanup() override;
    void InteractablesSetup() override;

private:
    void SubscribeInteractables();
    void UnsubscribeInteractables();
    void StartNiraMovementBridge();
    void StopNiraMovementBridge();
    void MoveNiraToBridgeTip();
    engine::Vector3 NiraBridgeGoal() const;
    void DoNiraBridgeTargetSelected(engine::Vector3 localPosition, engine::Quaternion worldRotation);
    void DoNiraPositionReached();
    void DoNiraDemonTargetSelected(engine::Transform* target);
    void DoNiraRotationReached();
    void SubscribeNiraDemonTarget();
    void UnsubscribeNiraDemonTarget();
    void PauseNira();
    void ResumeNira();
    void NiraComment(bool congratulate);
    void StartLevelScroller();
    void StopLevelScroller();
    // Every spawned demon or soldier of a manager.
    template <class Manager, class Each>
    static void ForEachSpawned(Manager* manager, Each each);
};

}  // namespace chapters
