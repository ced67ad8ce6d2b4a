#pragma once
#include <string>

#include "chapters/core/NiraAnimations.h"
#include "chapters/core/NiraLocationGameplay.h"
#include "chapters/goldencircle/GoldenCircleConstants.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace chapters {

class GoldenCircleDemonManager;
class GoldenCircleGameplayUI;
class NiraFactory;
class NiraMovementDemon;
class NiraMovementRandom;

// Demons come along lanes to the heroine, who strolls about, speaks to the player now and then,
// and turns to strike at the demons that come close; the player's 15 kills win, ten attacks that
// get through lose. The Kingdom chapter plays by the same rules with its own strike, texts and
// set dressing, through the steps marked below.
class GoldenCircleGameplay : public NiraLocationGameplay {
public:
    static constexpr float SPEECH_INTERVAL = 30.0f;
    static constexpr float MIN_PERFORMANCE_PERCENTAGE_CONGRATULATE_SPEECH = 50.0f;
    static constexpr float SpeechSeconds = 2.0f;
    static constexpr const char* AccomplishmentKey = "86e5fb40-18bf-47a8-a596-cfc1f3accab5";

    engine::Ref<NiraFactory> niraFactory;
    engine::Ref<GoldenCircleDemonManager> demonManager;
    engine::Ref<NiraMovementDemon> niraMovementDemon;
    engine::Ref<NiraMovementRandom> niraMovementRandom;

    int EnemiesKilled() const { return enemiesKilled; }
    float LastSpeechTime() const { return lastSpeechTime; }

    // (health + score / win score x 100) / 2, health in points: above 50 she congratulates.
    static float Performance(int health, int score, int scoreWin);

    void Setup() override;
    void Cleanup() override;
    void GameOver(Callback callback) override;
    void PauseGame() override;
    void ResumeGame() override;
    std::string AccomplishmentId() const override { return AccomplishmentKey; }
    void DoKillEnemy(location::IInteractable* killed, location::IInteractable* killer) override;
    bool CheckWin() override;
    bool CheckLose() override;
    void SpawnTutorialMonster(const std::string& monsterId) override;
    void TutorialOver(Callback callback) override;
    void SetupNira() override;
    void DoDamageNira(location::IInteractable* attacker) override;
    float _niraSpawnOffsetX() const override { return -3.0f; }
    float _niraSpawnOffsetZ() const override { return -2.0f; }

    // The heroine's stroll, speeches and fights.
    void StartNiraMovementRandom();
    void DoNiraMovementRandomNextTargetSelected(engine::Vector3 localPosition, engine::Quaternion worldRotation);
    void DoNiraMovementRandomTargetReached();
    void CheckNiraSpeech();
    void NiraCongratulateSpeech();
    void NiraEncourageSpeech();
    void PauseNira();
    void CheckNearbyDemons();
    void NiraMovementDemonDone();
    void DoNiraMovementDemonTargetSelected(engine::Transform* target);
    void StartNiraMovementDemon();
    void DoNiraMovementDemonTargetRotationReached();
    void OnDemonSpawned(location::IInteractable* demon);
    void OnTutorialDemonKilled(location::IInteractable* killed, location::IInteractable* killer);

    // The translation of the chapter's text with that suffix (such as "WIN").
    std::string ChapterMessage(const std::string& suffix) const;
    // What differs in the Kingdom chapter.
    virtual std::string MessageKeyPrefix() const { return "NIRA_MESSAGE_GOLDEN_CIRCLE_"; }
    virtual float SpeechInterval() const { return SPEECH_INTERVAL; }

protected:
    void DataSetup() override;
    void UISetup() override;
    void UICleanup() override;
    void InteractablesSetup() override;

    // She takes her shield (Kingdom: her hand fireball shows).
    virtual void PrepareNiraForFight(Nira& heroine);
    // She faces a demon: the shield bash (Kingdom: her fireball).
    virtual void StrikeDemon();

    float lastSpeechTime = 0;
    int enemiesKilled = 0;

private:
    GoldenCircleGameplayUI* ChapterHUD() const;
    void Speak(const std::string& suffix, FaceAnimation face);
    void ClearNiraHandlers();
    void ForEachSpawnedDemon(void (location::IInteractable::*step)());
};

}  // namespace chapters
