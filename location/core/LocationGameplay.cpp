/*
 * Runs the play itself: it starts the interface and the avatar, decides the result and reports it
 * through `OnWin` or `OnLose`. The manager answers such a report by calling `GameOver`, which
 * closes the interface and then calls the manager back. `_playEnded` lets one result through per
 * start, and `data` carries the accomplishment, including the measured duration. Each start and
 * game over step works without an interface by going straight on to the step the interface would
 * have called.
 */
#include "location/core/LocationGameplay.h"

#include "avatar/parts/AvatarInGameManager.h"
#include "backend/legacy/DatabaseManager.h"
#include "backend/legacy/UserData.h"
#include "backend/web/BackendServices.h"
#include "chapters/data/LocationGameData.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "engine/audio/AudioSource.h"
#include "host/analytics/SelectedSpendablePayload.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/IPlatformService.h"
#include "location/core/ILocationGameplayUI.h"
#include "location/core/LocationServices.h"
#include "session/data/DataCollectible.h"

namespace location {

namespace {
// Gives null when there is no app controller, so callers must check the result.
core::IAppDataManager* AppData() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    return app ? app->GetAppDataManager() : nullptr;
}
}  // namespace

session::IGameDataManager* LocationGameplay::GameDataManager() const {
    core::IAppDataManager* appData = AppData();
    return appData ? appData->GetGameDataManager() : nullptr;
}

session::IGameSceneController* LocationGameplay::GameSceneController() const {
    return CurrentGameSceneController();
}

ILocationGameplayUI* LocationGameplay::GameplayUI() const {
    return dynamic_cast<ILocationGameplayUI*>(gameplayUI.Get());
}

backend::PayloadAccomplishment* LocationGameplay::GetAccomplishmentPayload() const {
    return data ? &data->GetAccomplishmentPayload() : nullptr;
}

// --- set-up ----------------------------------------------------------------------------------------

void LocationGameplay::Setup() {
    backend::DatabaseManager* database = backend::DatabaseManager::Instance();
    // Read once here: a sign-in during the play does not change `_isAuthenticated` until the next
    // `Setup`.
    _isAuthenticated = database && database->IsUserAuthenticated();
    DataSetup();
    UISetup();
    InteractablesSetup();
    SpendableAbilitiesSetup();
    // Comes last, when the data, the interface, the interactables and the abilities have all been
    // set up.
    if (data) data->Update();
}

void LocationGameplay::Cleanup() {
    DataCleanup();
    UICleanup();
    InteractablesCleanup();
    SpendableAbilitiesCleanup();
    // Emptied so that a start or game over finishing after the clean-up no longer calls back.
    gameStartCallBack = {};
    gameOverCallBack = {};
}

void LocationGameplay::DataSetup() {
    auto made = std::make_shared<LocationGameData>(GameDataManager());
    made->Setup();
    // `data` is replaced only after the new object has been set up, so it never refers to a
    // half-prepared one.
    data = std::move(made);
}

void LocationGameplay::DataCleanup() {
    // The cast gives null both without data and for data that has no `ISetup`; there is then
    // nothing to clean up.
    if (auto* setup = dynamic_cast<ISetup*>(data.get())) setup->Cleanup();
}

void LocationGameplay::UISetup() {
    ILocationGameplayUI* ui = GameplayUI();
    if (!ui) return;
    ui->OnFocusSpendable += engine::Bind(this, &LocationGameplay::DoFocusSpendable);
    ui->OnUnfocusSpendable += engine::Bind(this, &LocationGameplay::DoUnfocusSpendable);
    ui->OnPreExecuteSpendableAbility += engine::Bind(this, &LocationGameplay::DoPreExecuteSpendableAbility);
    ui->OnTryExecuteSpendableAbility += engine::Bind(this, &LocationGameplay::DoTryExecuteSpendableAbility);
}

void LocationGameplay::UICleanup() {
    ILocationGameplayUI* ui = GameplayUI();
    if (!ui) return;
    ui->OnFocusSpendable -= engine::Bind(this, &LocationGameplay::DoFocusSpendable);
    ui->OnUnfocusSpendable -= engine::Bind(this, &LocationGameplay::DoUnfocusSpendable);
    ui->OnPreExecuteSpendableAbility -= engine::Bind(this, &LocationGameplay::DoPreExecuteSpendableAbility);
    ui->OnTryExecuteSpendableAbility -= engine::Bind(this, &LocationGameplay::DoTryExecuteSpendableAbility);
    // Runs after the handlers are removed, so events the interface raises while cleaning up no
    // longer arrive here.
    ui->Cleanup();
}

// --- start and game over ---------------------------------------------------------------------------

void LocationGameplay::GameStart(Callback callback) {
    gameStartCallBack = std::move(callback);
    _isGameActive = true;
    // Allows a new result after an earlier play; without the reset, `EndPlay` would ignore it.
    _playEnded = false;
    // Starting point for the duration that `EndPlay` records. It is taken before the interface's
    // start step, so the time that step needs is included.
    time_GameStart = GameTimeNow();
    if (ILocationGameplayUI* ui = GameplayUI())
        ui->GameStart(engine::Bind(this, &LocationGameplay::UIGameStartDone));
    else
        GameStartDone();
}

void LocationGameplay::UIGameStartDone() {
    GameStartDone();
}

void LocationGameplay::GameStartDone() {
    // The manager gets its data and key first, then the avatar may be created, and only then does
    // the AI start.
    SetupAvatarInGame();
    InstantiateAvatar();
    StartAvatarAI();
    // Works on a copy, because the callback may lead to `Cleanup`, which empties the member while
    // the call is still running.
    Callback callback = gameStartCallBack;
    if (callback) callback();
}

void LocationGameplay::SetupAvatarInGame() {
    avatar::AvatarInGameManager* manager = _avatarInGameManager.Get();
    if (!manager) return;
    manager->Init(AppData(), GetTransform(), _gameStateKey);
    manager->Setup();
}

void LocationGameplay::CleanupAvatarInGame() {
    if (avatar::AvatarInGameManager* manager = _avatarInGameManager.Get()) manager->Cleanup();
}

void LocationGameplay::InstantiateAvatar() {
    // The avatar is created for this key alone. For other keys a missing manager is not worth a
    // warning.
    if (_gameStateKey != SpendableLocationKey) return;
    if (avatar::AvatarInGameManager* manager = _avatarInGameManager.Get())
        manager->InstantiateAvatar();
    else
        host::DeveloperLog::LogWarning("Failed to instantiate in-game avatar.");
}

void LocationGameplay::StartAvatarAI() {
    if (avatar::AvatarInGameManager* manager = _avatarInGameManager.Get()) manager->StartAI();
}

void LocationGameplay::GameOver(Callback callback) {
    gameOverCallBack = std::move(callback);
    // Cleared before the interface's closing step, so the play already counts as inactive while
    // that step runs.
    _isGameActive = false;
    GameOverProcess();
}

void LocationGameplay::GameOverProcess() {
    if (ILocationGameplayUI* ui = GameplayUI())
        ui->GameOver(engine::Bind(this, &LocationGameplay::UIGameOverDone));
    else
        GameOverProcessDone();
}

void LocationGameplay::UIGameOverDone() {
    GameOverProcessDone();
}

void LocationGameplay::GameOverProcessDone() {
    GameOverDone();
}

void LocationGameplay::GameOverDone() {
    // Copied for the same reason as at the start: the manager can go from here through the outro
    // to its exit, which cleans up this gameplay and empties the member.
    Callback callback = gameOverCallBack;
    if (callback) callback();
}

// --- win and lose ----------------------------------------------------------------------------------

void LocationGameplay::EvaluateWinLose() {
    if (_playEnded) return;
    // The win is checked first, so a state that meets both conditions counts as a win.
    if (CheckWin())
        Win();
    else if (CheckLose())
        Lose();
}

void LocationGameplay::Win() {
    EndPlay(true);
}

void LocationGameplay::Lose() {
    EndPlay(false);
}

void LocationGameplay::EndPlay(bool won) {
    // A second result would run the manager's game over again.
    if (_playEnded) return;
    // Set before the outcome is raised, so a handler that triggers another evaluation cannot
    // produce a second result.
    _playEnded = true;
    _isWon = won;
    // Recorded before the outcome is raised, because the manager starts its transaction from that
    // event. A play started at 12.0 and ended at 47.5 gives 35.5.
    if (data) data->SetAccomplishmentDuration(GameTimeNow() - time_GameStart);
    Outcome& outcome = won ? OnWin : OnLose;
    if (outcome) outcome(this);
    PlayClip(won ? _sfxWin : _sfxLose);
}

void LocationGameplay::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = _audioSource.Get();
    // With no source or clip the result stays silent, and the clip already set on the source is
    // left alone.
    if (!source || !clip) return;
    source->SetClip(clip);
    source->Play();
}

void LocationGameplay::DoImpulsePurchaseFailed() {
    // Counts as an ordinary loss. If the play has already ended, `EndPlay` ignores it.
    Lose();
}

void LocationGameplay::DoExitToReaction() {
    if (OnExitToReaction) OnExitToReaction(this);
}

void LocationGameplay::DoExitToMap() {
    if (OnExitToMap) OnExitToMap(this);
}

// --- spendables ------------------------------------------------------------------------------------

void LocationGameplay::DoKillEnemy(IInteractable*, IInteractable*) {}
void LocationGameplay::DoKillFriend(IInteractable*, IInteractable*) {}
// These three do nothing at this level, although `UISetup` subscribes them to the interface's
// events.
void LocationGameplay::DoUnfocusSpendable(const std::string&) {}
void LocationGameplay::DoPreExecuteSpendableAbility(const std::string&) {}
void LocationGameplay::DoTryExecuteSpendableAbility(const std::string&) {}

void LocationGameplay::DoFocusSpendable(const std::string& spendableId) {
    SendFocusSpendableAnalytics(spendableId);
}

void LocationGameplay::SendFocusSpendableAnalytics(const std::string& spendableId) {
    host::IPlatformService* platform = backend::BackendServices::GetPlatformService();
    if (!platform) return;
    host::SelectedSpendablePayload payload;
    core::IAppDataManager* appData = AppData();
    // Without app data the session id is left empty and the event is still sent.
    payload.gameSessionId = appData ? appData->GetSessionId("Game") : std::nullopt;
    payload.gameId = backend::UserData::GameId();
    if (collectibleDataAsset) payload.collectibleId = collectibleDataAsset->Id;
    payload.spendableId = spendableId;
    platform->SendPayloadAnalytic(payload);
}

void LocationGameplay::SpendableAbilityExecuted(const std::string& spendableId, bool wasSuccessful) {
    ILocationGameplayUI* ui = GameplayUI();
    // Raises the interface's own event, so its listeners learn whether the ability succeeded.
    // Without an interface or a listener the result is dropped.
    if (ui && ui->OnExecuteSpendableAbility) ui->OnExecuteSpendableAbility(spendableId, wasSuccessful);
}

void LocationGameplay::PlayBackgroundMusic() {
    // Plays whatever clip the music source already holds; the win and lose clips go through
    // `_audioSource` instead.
    if (engine::AudioSource* music = _musicAudioSource.Get()) music->Play();
}

void LocationGameplay::StopBackgroundMusic() {
    if (engine::AudioSource* music = _musicAudioSource.Get()) music->Stop();
}

}  // namespace location
