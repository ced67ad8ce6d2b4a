/*
 * Drives a location game as a chain in which each stage starts the next, often through a callback
 * handed to a panel or to the gameplay. Entry leads through intro and countdown to the play; the
 * gameplay's win or lose event leads to the game over, the outro and the exit. Signed-in results
 * are also sent as a transaction, and the flags `_waitingForTransaction` and `_isReadyToExit`
 * settle whether the game over or the waiting routine starts the outro after a win. `Setup` must
 * run before play, since it subscribes the handlers that carry the chain past the play.
 */
#include "location/core/LocationGameManager.h"

#include "backend/legacy/DatabaseManager.h"
#include "backend/payloads/PayloadTransactionCollectible.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "host/localization/LocTranslations.h"
#include "host/log/DeveloperLog.h"
#include "location/core/ILocationGameplay.h"
#include "location/core/ILocationGameplayUI.h"
#include "location/core/LocationGameplay.h"
#include "location/core/LocationServices.h"
#include "location/ui/ILocationGameOutroUI.h"

namespace location {

namespace {
// Gives null both for an empty reference and for a component that lacks the interface, so callers
// need a single null check.
template <class T>
T* As(const engine::Ref<engine::Component>& component) {
    return dynamic_cast<T*>(component.Get());
}
}  // namespace

// --- parts -----------------------------------------------------------------------------------------

ILocationGameplay* LocationGameManager::Gameplay() const {
    return As<ILocationGameplay>(gameplay);
}
ILocationGameUI* LocationGameManager::UiIntro() const {
    return As<ILocationGameUI>(uiIntro);
}
ILocationGameUI* LocationGameManager::UiWin() const {
    return As<ILocationGameUI>(uiWin);
}
ILocationGameUI* LocationGameManager::UiLose() const {
    return As<ILocationGameUI>(uiLose);
}
ILocationGameOutroUI<backend::Payload>* LocationGameManager::UiOutro() const {
    return As<ILocationGameOutroUI<backend::Payload>>(uiOutro);
}
ILocationGameUI* LocationGameManager::UiCountdown() const {
    return As<ILocationGameUI>(uiCountdown);
}

session::IGameDataManager* LocationGameManager::GameDataManager() const {
    // Any link of this chain may be absent, and the result is then null.
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IAppDataManager* appData = app ? app->GetAppDataManager() : nullptr;
    return appData ? appData->GetGameDataManager() : nullptr;
}

session::IGameSceneController* LocationGameManager::GameSceneController() const {
    return CurrentGameSceneController();
}

void LocationGameManager::SetIsJournal(bool value) {
    for (ILocationGameUI* panel : {UiIntro(), UiWin(), UiLose()})
        if (panel) panel->SetIsJournal(value);
    // A braced list needs one element type, and the outro accessor returns a different pointer
    // type, so the outro is handled apart.
    if (auto* outro = UiOutro()) outro->SetIsJournal(value);
}

bool LocationGameManager::IsSignedIn() const {
    backend::DatabaseManager* database = backend::DatabaseManager::Instance();
    return database && database->IsUserAuthenticated();
}

// --- set-up ----------------------------------------------------------------------------------------

void LocationGameManager::Setup() {
    UISetup();
    GameplaySetup();
    _isSetup = true;
}

void LocationGameManager::Cleanup() {
    // The flag is cleared before the work, so a second call, or one made while cleaning up,
    // returns here. Cleaning up before any `Setup` does nothing either.
    if (!_isSetup) return;
    _isSetup = false;
    UICleanup();
    GameplayCleanup();
    HideWin();
    HideLose();
}

void LocationGameManager::UISetup() {
    // The countdown is the one panel set up here, and only if it also implements `ISetup`.
    if (ILocationGameUI* countdown = UiCountdown())
        if (auto* setup = dynamic_cast<location::ISetup*>(countdown)) setup->Setup();
    SetupLocalizationTexts();
}

void LocationGameManager::UICleanup() {
    if (ILocationGameUI* countdown = UiCountdown())
        if (auto* setup = dynamic_cast<location::ISetup*>(countdown)) setup->Cleanup();
}

void LocationGameManager::SetupLocalizationTexts() {
    if (engine::Text* win = _textWin.Get())
        win->SetText(host::LocTranslations::GetTranslation("NIRA_WELLDONE", "well done!"));
    if (engine::Text* lose = _textLose.Get())
        lose->SetText(host::LocTranslations::GetTranslation("NIRA_GAMEOVER", "game over"));
}

void LocationGameManager::GameplaySetup() {
    ILocationGameplay* play = Gameplay();
    if (!play) {
        host::DeveloperLog::LogError(GetSceneObject()
                                         ? GetSceneObject()->Name() + ": no gameplay to set up"
                                         : std::string("LocationGameManager: no gameplay to set up"));
        return;
    }
    // The collectible is handed over before `Setup`, so the gameplay can already use it there. The
    // handlers are added afterwards and must mirror those removed in `GameplayCleanup`.
    play->SetCollectibleDataAsset(collectibleDataAsset);
    play->Setup();
    play->OnWin += engine::Bind(this, &LocationGameManager::DoWin);
    play->OnLose += engine::Bind(this, &LocationGameManager::DoLose);
    play->OnExitToReaction += engine::Bind(this, &LocationGameManager::DoExitToReaction);
    if (ILocationGameplayUI* hud = play->GameplayUI())
        hud->OnSpendablesDepleted += engine::Bind(this, &LocationGameManager::DoSpendablesDepleted);
}

void LocationGameManager::GameplayCleanup() {
    ILocationGameplay* play = Gameplay();
    if (!play) return;
    // For a `LocationGameplay` this also drops the stored start and game over callbacks, so
    // neither can continue the manager's chain afterwards.
    play->Cleanup();
    play->OnWin -= engine::Bind(this, &LocationGameManager::DoWin);
    play->OnLose -= engine::Bind(this, &LocationGameManager::DoLose);
    play->OnExitToReaction -= engine::Bind(this, &LocationGameManager::DoExitToReaction);
    if (ILocationGameplayUI* hud = play->GameplayUI())
        hud->OnSpendablesDepleted -= engine::Bind(this, &LocationGameManager::DoSpendablesDepleted);
}

// --- entry and exit --------------------------------------------------------------------------------

void LocationGameManager::DoEnterGame(const std::string& gameStateKey) {
    EnterGame(gameStateKey);
}

void LocationGameManager::EnterGame(const std::string& gameStateKey) {
    _gameStateKey = gameStateKey;
    // The gameplay needs the key before it starts: `LocationGameplay` compares it when deciding
    // whether to create the avatar.
    if (ILocationGameplay* play = Gameplay()) play->SetGameStateKey(gameStateKey);
    // This key goes straight to the play, without intro or countdown. Any other key, including an
    // empty one, starts with the intro.
    if (gameStateKey == SpendableLocationKey) {
        GameStart(gameStateKey);
        return;
    }
    Intro();
}

void LocationGameManager::DoExitGame(bool skipReaction) {
    ExitGame(skipReaction);
}

// The argument makes no difference at this level: both values take the same path.
void LocationGameManager::ExitGame(bool) {
    engine::SceneObject* object = GetSceneObject();
    if (_isExited || !IsAlive() || !object) return;
    // Set before the clean-up, so an exit requested again from there or from an `OnExit` listener
    // returns at the check above.
    _isExited = true;
    Cleanup();
    engine::Destroy(object);
    // Raised last, when the handlers are already unsubscribed and the scene object has been given
    // up for destruction.
    if (OnExit) OnExit();
}

void LocationGameManager::DoHideIntro() {
    HideIntro();
}

void LocationGameManager::HideIntro() {
    HideIntroUI();
}

// --- intro -----------------------------------------------------------------------------------------

void LocationGameManager::Intro() {
    IntroDisplay();
}

void LocationGameManager::IntroDisplay() {
    IntroDisplayUI();
}

void LocationGameManager::IntroDisplayUI() {
    ILocationGameUI* intro = UiIntro();
    // A missing panel must not stall the game, so the step that the panel would have called back
    // runs at once. The countdown and the outro follow the same pattern.
    if (!intro) {
        host::DeveloperLog::LogError("LocationGameManager: no intro panel; the intro is skipped");
        IntroDisplayUIDone();
        return;
    }
    // The chain goes on only when the panel calls back.
    intro->Present(engine::Bind(this, &LocationGameManager::IntroDisplayUIDone));
}

void LocationGameManager::IntroDisplayUIDone() {
    IntroDisplayCountdown();
}

void LocationGameManager::IntroDisplayCountdown() {
    ILocationGameUI* countdown = UiCountdown();
    if (!countdown) {
        host::DeveloperLog::LogError("LocationGameManager: no countdown panel; the countdown is skipped");
        IntroDisplayCountdownDone();
        return;
    }
    countdown->Present(engine::Bind(this, &LocationGameManager::IntroDisplayCountdownDone));
}

void LocationGameManager::IntroDisplayCountdownDone() {
    IntroDisplayDone();
}

void LocationGameManager::IntroDisplayDone() {
    IntroDone();
}

void LocationGameManager::IntroDone() {
    // The empty key is not the one in use: the real one was stored by `EnterGame` and passed to
    // the gameplay there. This implementation of `GameStart` ignores its argument.
    GameStart("");
}

// --- play ------------------------------------------------------------------------------------------

void LocationGameManager::GameStart(const std::string&) {
    // Without a gameplay the chain ends here, as nothing could later report a win or a loss.
    if (ILocationGameplay* play = Gameplay())
        play->GameStart(engine::Bind(this, &LocationGameManager::GameStartDone));
}

// Starts the send and the game over side by side, so the win is not held up by the backend. A
// guest sends nothing and goes directly to the game over.
void LocationGameManager::DoWin(ILocationGameplay* play) {
    if (IsSignedIn()) {
        // Both flags are set before the routine and the game over start, as each of them reads
        // what the other has written. A `_isReadyToExit` left over from earlier would make the
        // routine start the outro too soon.
        _waitingForTransaction = true;
        _isReadyToExit = false;
        engine::SceneObject* object = GetSceneObject();
        if (object && object->ActiveInHierarchy()) {
            StartRoutine(SendCollectibleTransactionAndWait(play));
        } else {
            // No routine can wait on an inactive object: send, and let the game over go on.
            _waitingForTransaction = false;
            SendOnce(
                true, false, play, true, [] {}, [] {});
        }
    }
    Win();
}

// Waits for the answer beside the game over and starts the outro only if the game over finished
// first. If the answer comes first, the routine ends and `GameOverDone` starts the outro itself,
// so the outro runs once either way.
engine::Routine LocationGameManager::SendCollectibleTransactionAndWait(ILocationGameplay* play) {
    // Success and failure both end the wait, because the outro follows in either case.
    auto answered = [this] { _waitingForTransaction = false; };
    SendOnce(true, false, play, true, answered, answered);
    bool noted = false;
    for (;;) {
        if (!_waitingForTransaction) {
            // Answered after the game over finished: the outro was left to this wait.
            if (_isReadyToExit) Outro();
            co_return;
        }
        // Once the game over is done, the answer gets one more frame. If frame 10 first sees the
        // flag, `noted` is set; frame 11 starts the outro, answered or not. A later answer can
        // still reach the outro panel as data through `SendOnce`.
        if (_isReadyToExit) {
            if (noted) {
                Outro();
                co_return;
            }
            noted = true;
        }
        co_await engine::NextFrame{};
    }
}

void LocationGameManager::Win() {
    GameOver();
}

// Unlike a win, a loss holds back the game over until the transaction is answered. A guest, or a
// play whose depletion record already failed, goes there directly.
void LocationGameManager::DoLose(ILocationGameplay* play) {
    if (!IsSignedIn() || _playRecordFailed) {
        Lose();
        return;
    }
    // One continuation serves both answers, so a failed send ends the play just like a successful
    // one.
    auto lose = [this] { Lose(); };
    SendOnce(false, false, play, true, lose, lose);
}

void LocationGameManager::Lose() {
    GameOver();
}

void LocationGameManager::GameOver() {
    if (ILocationGameplay* play = Gameplay())
        play->GameOver(engine::Bind(this, &LocationGameManager::GameOverDone));
}

void LocationGameManager::GameOverDone() {
    // The routine started by `DoWin` is still waiting. Setting the flag hands the outro over to
    // it; starting the outro here as well would run it twice.
    if (_waitingForTransaction) {
        _isReadyToExit = true;
        return;
    }
    Outro();
}

// --- outro -----------------------------------------------------------------------------------------

void LocationGameManager::Outro() {
    OutroResults();
}

void LocationGameManager::OutroResults() {
    ILocationGameplay* play = Gameplay();
    // A missing gameplay counts as a loss.
    if (play && play->IsWon())
        OutroWin();
    else
        OutroLose();
}

void LocationGameManager::OutroWin() {
    OutroWinDone();
}

// Without the legacy flow the chain stops after raising `OnOutro`; ending the game is then up to
// whoever calls `ExitGame`. The legacy flow goes on by itself through the win panel to the exit.
void LocationGameManager::OutroWinDone() {
    if (_useLegacyOutroFlow) {
        OutroWinUI();
        return;
    }
    if (OnOutro) OnOutro(true);
}

void LocationGameManager::OutroLose() {
    OutroLoseDone();
}

void LocationGameManager::OutroLoseDone() {
    if (_useLegacyOutroFlow) {
        OutroLoseUI();
        return;
    }
    if (OnOutro) OnOutro(false);
}

// Runs a member step later. Nothing is scheduled when the manager is dead or its object is missing
// or inactive, so the step does not run in those cases.
void LocationGameManager::StartStep(float seconds, void (LocationGameManager::*step)()) {
    if (!IsAlive() || !GetSceneObject() || !GetSceneObject()->ActiveInHierarchy()) return;
    StartRoutine(AfterSeconds(seconds, step));
}

engine::Routine LocationGameManager::AfterSeconds(float seconds, void (LocationGameManager::*step)()) {
    co_await engine::WaitForSeconds{seconds};
    (this->*step)();
}

void LocationGameManager::OutroWinUI() {
    ShowWin();
    StartStep(OutroPanelSeconds, &LocationGameManager::OutroWinUIDone);
}

void LocationGameManager::OutroWinUIDone() {
    HideWin();
    OutroResultsDone();
}

void LocationGameManager::OutroLoseUI() {
    ShowLose();
    StartStep(OutroPanelSeconds, &LocationGameManager::OutroLoseUIDone);
}

void LocationGameManager::OutroLoseUIDone() {
    HideLose();
    OutroResultsDone();
}

// In the legacy flow a signed-in player reaches the outro 2 seconds after the result panel
// appears, a guest after 2 + 2 = 4 seconds, because `OutroGuest` adds its own pause.
void LocationGameManager::OutroResultsDone() {
    if (IsSignedIn())
        OutroUser();
    else
        OutroGuest();
}

void LocationGameManager::OutroUser() {
    OutroDisplay();
}

void LocationGameManager::OutroGuest() {
    StartStep(OutroPanelSeconds, &LocationGameManager::OutroGuestDone);
}

void LocationGameManager::OutroGuestDone() {
    HideWin();
    HideLose();
    OutroDisplay();
}

void LocationGameManager::OutroDisplay() {
    // Both kinds of player meet here, and closing the panel leads through the remaining steps to
    // `ExitGame`.
    ILocationGameOutroUI<backend::Payload>* outro = UiOutro();
    if (!outro) {
        host::DeveloperLog::LogError("LocationGameManager: no outro panel; the outro is skipped");
        OutroDisplayDone();
        return;
    }
    outro->Present(engine::Bind(this, &LocationGameManager::OutroDisplayDone));
}

void LocationGameManager::OutroDisplayDone() {
    OutroUserDone();
}

void LocationGameManager::OutroUserDone() {
    OutroDone();
}

void LocationGameManager::OutroDone() {
    ExitGame(false);
}

// --- panels ----------------------------------------------------------------------------------------

void LocationGameManager::HideUI() {
    HideGameplayUI();
    HideIntroUI();
    HideOutroUI();
    HideCountdownUI();
    HideWin();
    HideLose();
}

void LocationGameManager::ShowGameplayUI() {
    ILocationGameplay* play = Gameplay();
    // The empty argument stands where a completion callback could go: nothing needs to follow the
    // show or hide.
    if (ILocationGameplayUI* hud = play ? play->GameplayUI() : nullptr) hud->Show({});
}

void LocationGameManager::HideGameplayUI() {
    ILocationGameplay* play = Gameplay();
    if (ILocationGameplayUI* hud = play ? play->GameplayUI() : nullptr) hud->Hide({});
}

void LocationGameManager::ShowIntroUI() {
    if (ILocationGameUI* p = UiIntro()) p->Show({});
}
void LocationGameManager::HideIntroUI() {
    if (ILocationGameUI* p = UiIntro()) p->Hide({});
}
void LocationGameManager::ShowOutroUI() {
    if (auto* p = UiOutro()) p->Show({});
}
void LocationGameManager::HideOutroUI() {
    if (auto* p = UiOutro()) p->Hide({});
}
void LocationGameManager::ShowCountdownUI() {
    if (ILocationGameUI* p = UiCountdown()) p->Show({});
}
void LocationGameManager::HideCountdownUI() {
    if (ILocationGameUI* p = UiCountdown()) p->Hide({});
}
void LocationGameManager::ShowWin() {
    if (ILocationGameUI* p = UiWin()) p->Show({});
}
void LocationGameManager::HideWin() {
    if (ILocationGameUI* p = UiWin()) p->Hide({});
}
void LocationGameManager::ShowLose() {
    if (ILocationGameUI* p = UiLose()) p->Show({});
}
void LocationGameManager::HideLose() {
    if (ILocationGameUI* p = UiLose()) p->Hide({});
}

// --- exits, depletion, pause -----------------------------------------------------------------------

void LocationGameManager::DoExitToMap() {
    // The interface disappears at once, but the exit waits for the answer. With no transaction
    // listener the failure comes immediately, and so does the exit.
    HideUI();
    auto exit = [this] { DoExitGame(true); };
    // The answer is not kept as outro data, since the player leaves without an outro.
    SendOnce(false, true, Gameplay(), false, exit, exit);
}

void LocationGameManager::DoExitToReaction(ILocationGameplay* play) {
    HideUI();
    auto exit = [this] { DoExitGame(false); };
    // In contrast to the exit to the map, the record is kept: `SendOnce` stores it on the outro
    // panel before the exit runs.
    SendOnce(false, true, play, true, exit, exit);
}

void LocationGameManager::DoSpendablesDepleted() {
    // Pausing comes first, so the play stands still while the record is sent and a purchase may be
    // offered.
    PauseGame();
    SendOnce(
        false, false, Gameplay(), false,
        [this] {
            if (OnShowImpulse)
                OnShowImpulse(collectibleDataAsset);
            else
                ImpulsePurchaseFailed();  // nobody offers the purchase
        },
        [this] {
            // Must be set before the next call. That call makes the gameplay lose, which leads
            // back into `DoLose`, where the flag prevents another send.
            _playRecordFailed = true;
            ImpulsePurchaseFailed();
        });
}

// Ends the play as a loss by way of the gameplay, so duration, sound and `OnLose` are handled as
// for any other loss. The cast is needed because the call is made on the concrete class, not
// through the interface.
void LocationGameManager::ImpulsePurchaseFailed() {
    if (auto* play = dynamic_cast<LocationGameplay*>(Gameplay()))
        play->DoImpulsePurchaseFailed();
    else
        host::DeveloperLog::LogError(
            "LocationGameManager: the gameplay is no LocationGameplay; the play cannot end");
}

void LocationGameManager::PauseGame() {
    ILocationGameplay* play = Gameplay();
    // Only an active, unpaused play can be paused, so a repeated call does nothing, nor does one
    // after the game over.
    if (_isPaused || !play || !play->IsGameActive()) return;
    _isPaused = true;
    play->PauseGame();
}

void LocationGameManager::ResumeGame() {
    ILocationGameplay* play = Gameplay();
    // Resumes only what `PauseGame` paused, and only while the gameplay still reports itself
    // inactive.
    if (!_isPaused || !play || play->IsGameActive()) return;
    _isPaused = false;
    play->ResumeGame();
    // Shows the spendables again, as the pause may have come from their running out.
    if (ILocationGameplayUI* hud = play->GameplayUI()) hud->ShowSpendables();
}

// --- the collectible transaction -------------------------------------------------------------------

backend::AccomplishmentCounts LocationGameManager::GenerateAccomplishmentsDictionary() {
    return {};
}

// The two flags and the gameplay are not used here, only passed in for overrides. An override must
// see to it that one of the callbacks is called: losses and exits go on from there alone.
void LocationGameManager::SendCollectibleTransaction(bool, bool, ILocationGameplay*, TransactionSent onSent,
                                                     TransactionFailed onFailed) {
    if (OnReadyToSendCollectibleTransaction) {
        OnReadyToSendCollectibleTransaction(std::move(onSent), std::move(onFailed));
        return;
    }
    // Nothing would ever answer: go on as after a failure.
    if (onFailed) onFailed();
}

void LocationGameManager::KeepOutroData(const Answer& answer) {
    // An answer without a record leaves earlier outro data as it is.
    if (!answer) return;
    if (auto* outro = UiOutro()) outro->SetOutroData(answer);
}

// Wraps the two continuations so that only the first answer moves the game on. If a failure comes
// first and a success with a record follows, `failed` runs, `sent` does not, and the record is
// still kept when `keepAsOutroData` is set.
void LocationGameManager::SendOnce(bool collected, bool gameInterrupted, ILocationGameplay* play,
                                   bool keepAsOutroData, std::function<void()> sent,
                                   std::function<void()> failed) {
    // Shared by both callbacks and owned by them, since they can be called long after this
    // function has returned.
    auto answered = std::make_shared<bool>(false);
    TransactionSent onSent = engine::Bind(this, [this, answered, keepAsOutroData, sent](Answer answer) {
        // Stands before the check so that late answers count too, and before `sent` so that the
        // data is in place when the outro starts.
        if (keepAsOutroData) KeepOutroData(answer);
        if (*answered) return;
        *answered = true;
        sent();
    });
    TransactionFailed onFailed = engine::Bind(this, [answered, failed] {
        if (*answered) return;
        *answered = true;
        failed();
    });
    SendCollectibleTransaction(collected, gameInterrupted, play, std::move(onSent), std::move(onFailed));
}

}  // namespace location
