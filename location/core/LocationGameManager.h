#pragma once
#include <functional>
#include <memory>
#include <string>

#include "backend/payloads/PayloadTypes.h"
#include "core/ComponentSetup.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "location/core/ILocationGameManager.h"

namespace backend {
struct Payload;
struct PayloadTransactionCollectible;
}  // namespace backend
namespace engine {
class Text;
}
namespace session {
class DataCollectible;
class IGameDataManager;
class IGameSceneController;
}  // namespace session

namespace location {

class ILocationGameplay;
class ILocationGameUI;
template <class T>
class ILocationGameOutroUI;

// Runs one location mini-game from entry to exit through a chain of virtual steps: intro panel,
// countdown, play (in the gameplay), game over, outro and exit. It hands the collectible
// transaction to its owner through `OnReadyToSendCollectibleTransaction` and goes on with the
// first of the two answers; a later answer only becomes the outro data. Without a listener
// nothing is sent and every caller goes on as after a failure.
class LocationGameManager : public core::ComponentSetup, public ILocationGameManager {
public:
    using Answer = std::shared_ptr<backend::PayloadTransactionCollectible>;
    using TransactionSent = engine::Delegate<void(Answer)>;
    using TransactionFailed = engine::Delegate<void()>;

    static constexpr const char* SpendableLocationKey = "SPENDABLE_LOCATION";
    // Seconds the legacy outro shows the win or lose panel, and a guest's pause before the outro.
    static constexpr float OutroPanelSeconds = 2;

    std::shared_ptr<session::DataCollectible> collectibleDataAsset;
    // The gameplay and the panels: components that are an `ILocationGameplay`, `ILocationGameUI`s
    // and (the outro) an `ILocationGameOutroUI` of `Payload`. Any may be empty.
    engine::Ref<engine::Component> gameplay;
    engine::Ref<engine::Component> uiIntro;
    engine::Ref<engine::Component> uiWin;
    engine::Ref<engine::Component> uiLose;
    engine::Ref<engine::Component> uiOutro;
    engine::Ref<engine::Component> uiCountdown;
    engine::Ref<engine::Text> _textWin;
    engine::Ref<engine::Text> _textLose;

    // The listener sends the transaction and calls one of the two.
    engine::Delegate<void(TransactionSent onSent, TransactionFailed onFailed)>
        OnReadyToSendCollectibleTransaction;
    engine::Delegate<void(std::shared_ptr<session::DataCollectible>)> OnShowImpulse;
    engine::Delegate<void(bool won)> OnOutro;
    engine::Delegate<void()> OnExit;

    bool UseLegacyOutroFlow() const { return _useLegacyOutroFlow; }
    void SetUseLegacyOutroFlow(bool value) { _useLegacyOutroFlow = value; }
    // Passed on to the intro, win, lose and outro panels.
    void SetIsJournal(bool value);

    virtual ILocationGameplay* Gameplay() const;
    virtual ILocationGameUI* UiIntro() const;
    virtual ILocationGameUI* UiWin() const;
    virtual ILocationGameUI* UiLose() const;
    virtual ILocationGameOutroUI<backend::Payload>* UiOutro() const;
    virtual ILocationGameUI* UiCountdown() const;
    session::IGameDataManager* GameDataManager() const;
    session::IGameSceneController* GameSceneController() const;

    void Setup() override;
    // Harmless again (the engine's destruction runs it after `ExitGame` did).
    void Cleanup() override;
    void EnterGame(const std::string& gameStateKey) override;
    // Cleans up, destroys the manager's scene object and raises `OnExit`; nothing once destroyed.
    void ExitGame(bool skipReaction) override;

    virtual void DoEnterGame(const std::string& gameStateKey);
    virtual void DoExitGame(bool skipReaction);
    virtual void DoHideIntro();
    void DoLose(ILocationGameplay* gameplay);
    // The player leaves the game.
    void DoExitToMap();
    void DoSpendablesDepleted();
    void PauseGame();
    void DoPauseGame() { PauseGame(); }
    void ResumeGame();
    void DoResumeGame() { ResumeGame(); }
    virtual void DoWin(ILocationGameplay* gameplay);
    virtual void DoExitToReaction(ILocationGameplay* gameplay);

    bool IsPaused() const { return _isPaused; }
    bool IsWaitingForTransaction() const { return _waitingForTransaction; }

protected:
    virtual void GameplaySetup();
    virtual void GameplayCleanup();
    virtual void UISetup();
    virtual void UICleanup();
    virtual void SetupLocalizationTexts();
    virtual void HideIntro();
    virtual void Intro();
    virtual void IntroDisplay();
    virtual void IntroDisplayUI();
    virtual void IntroDisplayUIDone();
    virtual void IntroDisplayCountdown();
    virtual void IntroDisplayCountdownDone();
    virtual void IntroDisplayDone();
    virtual void IntroDone();
    virtual void GameStart(const std::string& gameStateKey);
    virtual void GameStartDone() {}
    virtual void GameOver();
    virtual void GameOverDone();
    virtual void Outro();
    virtual void OutroDone();
    virtual void OutroResults();
    virtual void OutroResultsDone();
    virtual void OutroWin();
    virtual void OutroWinDone();
    virtual void OutroWinUI();
    virtual void OutroWinUIDone();
    virtual void OutroLose();
    virtual void OutroLoseDone();
    virtual void OutroLoseUI();
    virtual void OutroLoseUIDone();
    virtual void OutroUser();
    virtual void OutroUserDone();
    virtual void OutroGuest();
    virtual void OutroGuestDone();
    virtual void OutroDisplay();
    virtual void OutroDisplayDone();
    virtual void HideUI();
    virtual void ShowGameplayUI();
    virtual void HideGameplayUI();
    virtual void ShowIntroUI();
    virtual void HideIntroUI();
    virtual void ShowOutroUI();
    virtual void HideOutroUI();
    virtual void ShowCountdownUI();
    virtual void HideCountdownUI();
    virtual void ShowWin();
    virtual void HideWin();
    virtual void ShowLose();
    virtual void HideLose();
    virtual void Win();
    virtual void Lose();
    virtual backend::AccomplishmentCounts GenerateAccomplishmentsDictionary();
    // Raises `OnReadyToSendCollectibleTransaction` when set; otherwise the failure at once.
    virtual void SendCollectibleTransaction(bool collected, bool gameInterrupted, ILocationGameplay* gameplay,
                                            TransactionSent onSent, TransactionFailed onFailed);

    bool IsSignedIn() const;

    bool _waitingForTransaction = false;
    bool _isReadyToExit = false;
    std::string _gameStateKey;
    bool _isPaused = false;

private:
    // One send whose first answer continues (`sent` or `failed`); every answer that carries a
    // record becomes the outro data when `keepAsOutroData`.
    void SendOnce(bool collected, bool gameInterrupted, ILocationGameplay* gameplay, bool keepAsOutroData,
                  std::function<void()> sent, std::function<void()> failed);
    void KeepOutroData(const Answer& answer);
    engine::Routine SendCollectibleTransactionAndWait(ILocationGameplay* gameplay);
    engine::Routine AfterSeconds(float seconds, void (LocationGameManager::*step)());
    void StartStep(float seconds, void (LocationGameManager::*step)());
    void ImpulsePurchaseFailed();

    bool _useLegacyOutroFlow = false;
    bool _isSetup = false;
    bool _isExited = false;
    // The depletion's record failed: it carries the play, so the loss that follows sends nothing.
    bool _playRecordFailed = false;
};

}  // namespace location
