#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "location/core/ILocationGameplay.h"

namespace avatar {
class AvatarInGameManager;
}
namespace backend {
struct PayloadAccomplishment;
}
namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace location {

class IInteractable;

// The base of the play part of a location game: its data, its HUD, the in-game avatar and the
// win and lose sounds, with the hooks a chapter's gameplay fills in. A play ends once: after the
// first `Win` or `Lose` since `GameStart`, further wins, losses and evaluations do nothing.
class LocationGameplay : public engine::Component, public ILocationGameplay {
public:
    static constexpr const char* SpendableLocationKey = "SPENDABLE_LOCATION";

    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::AudioSource> _musicAudioSource;
    std::shared_ptr<engine::AudioClip> _sfxWin;
    std::shared_ptr<engine::AudioClip> _sfxLose;
    engine::Ref<avatar::AvatarInGameManager> _avatarInGameManager;
    // The HUD; a component that is an `ILocationGameplayUI`.
    engine::Ref<engine::Component> gameplayUI;

    // --- ILocationGameplay
    bool IsWon() const override { return _isWon; }
    session::IGameDataManager* GameDataManager() const override;
    session::IGameSceneController* GameSceneController() const override;
    ILocationGameplayUI* GameplayUI() const override;
    void SetGameStateKey(const std::string& key) override { _gameStateKey = key; }
    void SetCollectibleDataAsset(std::shared_ptr<session::DataCollectible> collectible) override {
        collectibleDataAsset = std::move(collectible);
    }
    ILocationGameData* GetData() const override { return data.get(); }
    void GameStart(Callback callback) override;
    void GameOver(Callback callback) override;
    void PauseGame() override { _isGameActive = false; }
    void ResumeGame() override { _isGameActive = true; }
    bool IsGameActive() const override { return _isGameActive; }

    void Setup() override;
    void Cleanup() override;

    bool IsAuthenticated() const { return _isAuthenticated; }
    // The play's first win or loss since `GameStart` has come.
    bool HasPlayEnded() const { return _playEnded; }
    const std::string& GameStateKey() const { return _gameStateKey; }

    virtual std::string AccomplishmentId() const { return {}; }
    virtual const std::shared_ptr<session::DataCollectible>& CollectibleDataAsset() const {
        return collectibleDataAsset;
    }
    backend::PayloadAccomplishment* GetAccomplishmentPayload() const;

    virtual void DoKillEnemy(IInteractable* killed, IInteractable* killer);
    virtual void DoKillFriend(IInteractable* killed, IInteractable* killer);
    // `Win` when `CheckWin`, else `Lose` when `CheckLose`, else nothing; nothing once the play ended.
    virtual void EvaluateWinLose();
    virtual bool CheckWin() { return false; }
    virtual bool CheckLose() { return false; }
    virtual void DoFocusSpendable(const std::string& spendableId);
    virtual void DoUnfocusSpendable(const std::string& spendableAbilityType);
    virtual void DoPreExecuteSpendableAbility(const std::string& spendableAbilityType);
    virtual void DoTryExecuteSpendableAbility(const std::string& spendableAbilityType);
    // The HUD counts the use.
    virtual void SpendableAbilityExecuted(const std::string& spendableId, bool wasSuccessful);
    virtual void Win();
    virtual void Lose();
    virtual void DoExitToReaction();
    virtual void DoExitToMap();
    virtual void DoImpulsePurchaseFailed();

    void PlayBackgroundMusic();
    void StopBackgroundMusic();

protected:
    virtual void GameStartDone();
    virtual void GameOverDone();
    virtual void GameOverProcess();
    virtual void GameOverProcessDone();
    virtual void SetupAvatarInGame();
    virtual void CleanupAvatarInGame();
    virtual void InstantiateAvatar();
    virtual void StartAvatarAI();
    virtual void DataSetup();
    virtual void DataCleanup();
    virtual void SpendableAbilitiesSetup() {}
    virtual void SpendableAbilitiesPlay() {}
    virtual void SpendableAbilitiesCleanup() {}
    virtual void InteractablesSetup() {}
    virtual void InteractablesCleanup() {}
    // Wires the HUD's four spendable events; setting the HUD up is the chapter's.
    virtual void UISetup();
    virtual void UICleanup();

    void SendFocusSpendableAnalytics(const std::string& spendableId);
    void UIGameStartDone();
    void UIGameOverDone();

    std::shared_ptr<ILocationGameData> data;
    float time_GameStart = 0;
    std::string _gameStateKey;
    Callback gameStartCallBack;
    Callback gameOverCallBack;
    std::shared_ptr<session::DataCollectible> collectibleDataAsset;

private:
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
    void EndPlay(bool won);

    bool _isAuthenticated = false;
    bool _isGameActive = false;
    bool _isWon = false;
    bool _playEnded = false;
};

}  // namespace location
