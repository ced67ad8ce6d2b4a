/*
 * Runs a theme from spawn to transaction. Once the theme's object is created,
 * InstantiateCollectibleDone starts its game controller and subscribes to the object's events; a
 * stop event stores the summary, hands it to the post-game panel and requests the transaction, and
 * the panel's try-again event starts the next run on the same object. The exit prompt pauses a run
 * in progress, and its answer either stops or resumes it. _gameController and _runStopped together
 * tell whether a run is in progress, and the exit and stop paths branch on them.
 */
#include "runner/states/DashvaleCollectibleLocationState.h"

#include "avatar/parts/AvatarInGameManager.h"
#include "avatar/parts/InGameAvatar.h"
#include "backend/payloads/ChallengeInfo.h"
#include "backend/payloads/CollectibleTransaction.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "core/ui/messages/MessageBoxYesNoUI.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/analytics/TappedButtonInRunnerPayload.h"
#include "host/localization/LocString.h"
#include "location/ui/GoToHomepageUI.h"
#include "runner/data/DashvaleDataManager.h"
#include "runner/game/DashvaleGameController.h"
#include "runner/scenery/DashvaleEnvironment.h"
#include "runner/states/DashvaleCollectibleObject.h"
#include "runner/summary/CollectibleCollectionFlowUIDashvale.h"
#include "session/data/DataCollectible.h"
#include "session/environment/GameEnvironment.h"
#include "session/ui/IGameSceneUI.h"

namespace runner {

std::string DashvaleCollectibleLocationState::_itemCollectionMessageFormat() const {
    return host::LocString("GORILLAS_COLLECTIBLE_SUCCESS_SINGLE", "").ToString();
}

// Null when there is no scene UI or its collection flow is of another type, so callers test the
// result.
CollectibleCollectionFlowUIDashvale* DashvaleCollectibleLocationState::DashvaleFlowPanel() const {
    session::IGameSceneUI* ui = _gameSceneUI();
    return ui ? dynamic_cast<CollectibleCollectionFlowUIDashvale*>(ui->GetCollectibleCollectionFlowUI()) : nullptr;
}

// Null until a theme object of the runner's own type is spawned; without one no controller is
// looked up and no run starts.
DashvaleCollectibleObject* DashvaleCollectibleLocationState::DashvaleObject() const {
    return dynamic_cast<DashvaleCollectibleObject*>(collectibleObject.Get());
}

// --- set-up --------------------------------------------------------------------------------------

void DashvaleCollectibleLocationState::SetupState() {
    session::GameCollectibleLocationState::SetupState();
    SetupEnvironment<DashvaleEnvironment>();
    if (CollectibleCollectionFlowUIDashvale* flow = DashvaleFlowPanel()) {
        engine::AddOnce(flow->OnTryAgainButtonSelected,
                        engine::Bind(this, &DashvaleCollectibleLocationState::DoTryAgainButtonSelected));
        // Remembered so that CleanupState unsubscribes from this very panel, even if the scene UI
        // returns another one, or none, by then.
        _subscribedFlow = flow;
    }
}

void DashvaleCollectibleLocationState::CleanupState() {
    session::GameCollectibleLocationState::CleanupState();
    if (CollectibleCollectionFlowUIDashvale* flow = _subscribedFlow.Get())
        flow->OnTryAgainButtonSelected -= engine::Bind(this, &DashvaleCollectibleLocationState::DoTryAgainButtonSelected);
    _subscribedFlow = nullptr;
}

void DashvaleCollectibleLocationState::Cleanup() {
    // Done before the base clean-up, while the object's events can still be reached; an object
    // already destroyed reads null and is skipped.
    Unsubscribe(_subscribedObject.Get());
    session::GameCollectibleLocationState::Cleanup();
}

// Removes handlers by their owner, which also covers the lambda bound to OnPreviewModeLogIn. A
// null object returns early and leaves _subscribedObject as it is.
void DashvaleCollectibleLocationState::Unsubscribe(DashvaleCollectibleObject* object) {
    if (!object) return;
    object->OnGameStarted.RemoveAll(this);
    object->OnGameStopped.RemoveAll(this);
    object->OnPreviewModeLogIn.RemoveAll(this);
    object->OnToggleLevelsGroupCompletedUI.RemoveAll(this);
    _subscribedObject = nullptr;
}

// --- the spawn -----------------------------------------------------------------------------------

void DashvaleCollectibleLocationState::InstantiateGameAssets() {
    InstantiateAvatar();
    InstantiateEnvironment();
}

void DashvaleCollectibleLocationState::InstantiateAvatar() {
    // The base call comes first because the avatar read below is expected from it; without an
    // avatar there is nothing to raise.
    session::GameCollectibleLocationState::InstantiateAvatar();
    avatar::AvatarInGameManager* manager = avatarInGameManager.Get();
    avatar::InGameAvatar* avatar = manager ? manager->Avatar() : nullptr;
    if (!avatar) return;
    // The rig stands as high above the play scene as its template's own position says.
    engine::Transform* rig = avatar->GetTransform();
    engine::Vector3 p = rig->Position();
    // Adds the local height to the world height: a rig at world y = 2 with local y = 0.5 goes to
    // 2.5. This raises the local height too, so a second call on the same rig would lift it
    // further.
    p.y += rig->LocalPosition().y;
    rig->SetPosition(p);
}

void DashvaleCollectibleLocationState::InstantiateCollectibleFromLocal() {
    // After the player has left for the homepage nothing is spawned, and
    // InstantiateCollectibleDone is not called either.
    if (hasLeftToHomepage) return;
    session::IGameDataManager* game = _gameDataManager();
    std::shared_ptr<session::DataCollectible> theme = game ? game->GetSelectedCollectibleData() : nullptr;
    engine::SceneObject* created =
        theme ? engine::Engine::Current().GetTemplates().Instantiate(theme->CollectTemplate, _root3d.Get()) : nullptr;
    if (created) {
        engine::Transform* t = created->GetTransform();
        engine::Vector3 p = t->LocalPosition();
        // Replaces just the z of the template's position; its x and y are kept.
        p.z = _startOffsetZ();
        t->SetLocalPosition(p);
        collectibleObject = created->GetComponent<session::CollectibleObject>();
        if (!collectibleObject) {
            engine::Debug::LogError("DashvaleCollectibleLocationState - the theme's template has no collectible object: " +
                                    theme->CollectTemplate);
            engine::Destroy(created);
        }
    } else {
        engine::Debug::LogError("DashvaleCollectibleLocationState - the selected theme has no template to run");
    }
    // Called on the failure paths as well, so that the base class's step still completes; the
    // override then returns early if there is no runner object.
    InstantiateCollectibleDone();
}

void DashvaleCollectibleLocationState::InstantiateCollectibleDone() {
    session::GameCollectibleLocationState::InstantiateCollectibleDone();
    DashvaleCollectibleObject* object = DashvaleObject();
    if (!object) return;
    // The exit prompt pauses just a controller that exists when the prompt is built, so one opened
    // before the spawn would otherwise stay up over a run that is not paused.
    if (core::MessageBoxYesNoUI* box = _messageBoxYesNoUI(); box && box->IsVisible()) {
        UnregisterExitUi();
        box->Hide();
    }
    InitGameController();
    // The old handlers go first, because an object that comes through here twice would otherwise
    // report each event to this state twice.
    Unsubscribe(_subscribedObject.Get());
    object->OnGameStarted += engine::Bind(this, &DashvaleCollectibleLocationState::DoGameStarted);
    object->OnGameStopped += engine::Bind(this, &DashvaleCollectibleLocationState::DoGameStopped);
    object->OnPreviewModeLogIn += engine::Bind(this, [this] { SendLoginMessage(); });
    object->OnToggleLevelsGroupCompletedUI +=
        engine::Bind(this, &DashvaleCollectibleLocationState::DoToggleLevelsGroupCompletedUI);
    _subscribedObject = object;
}

bool DashvaleCollectibleLocationState::InitGameController() {
    session::IUserGameDataManager* user = _userGameDataManager();
    // The high score is read again for each run, so a retry starts from the current value; without
    // a user data manager it is 0.
    return InitGameController(user ? user->HighScore() : 0, false);
}

bool DashvaleCollectibleLocationState::InitGameController(int highScore, bool isPreview) {
    DashvaleCollectibleObject* object = DashvaleObject();
    DashvaleGameController* game = object ? object->GetSceneObject()->GetComponentInChildren<DashvaleGameController>(true)
                                          : nullptr;
    _gameController = game;
    // Opens a new run: DoGameStopped accepts a stop again, and the exit prompt treats the
    // controller as running.
    _runStopped = false;
    if (!game) {
        engine::Debug::LogError("DashvaleCollectibleLocationState - the theme has no game controller; no run starts");
        return false;
    }
    auto* data = dynamic_cast<DashvaleDataManager*>(_gameDataManager());
    std::shared_ptr<DashvaleEnvironmentData> environment = data ? data->GetCurrentThemeEnvironmentData() : nullptr;
    // Logged without returning: the controller's Init is still called, with a null environment,
    // and its result decides whether there is a run.
    if (!data) engine::Debug::LogError("DashvaleCollectibleLocationState - the game's data manager is not the runner's");
    core::IAppDataManager* app = _appDataManager();
    session::IGameDataManager* gameData = _gameDataManager();
    if (!game->Init(environment, highScore, app ? app->GetGameIdSelected() : std::string(),
                    app ? app->UserName() : std::string(), gameData ? gameData->SelectedCollectibleId() : std::string(),
                    isPreview)) {
        // A controller that refused its data runs nothing: the exit prompt leads home.
        _gameController = nullptr;
        return false;
    }
    return true;
}

// --- the run -------------------------------------------------------------------------------------

void DashvaleCollectibleLocationState::DoGameStarted() {
    // The environment starts when the object reports the start of the game, not when the
    // controller is initialised.
    if (session::GameEnvironment* environment = gameEnvironment.Get()) environment->StartGame();
}

void DashvaleCollectibleLocationState::DoGameStopped(const GameSummaryParameters& parameters) {
    // One run posts one transaction.
    if (_runStopped) return;
    // Set before the calls below, so that a further stop raised during them is ignored too. From
    // here on the exit prompt pauses nothing and a Yes goes straight home, until
    // InitGameController clears the flag.
    _runStopped = true;
    // Has to be stored before the transaction is requested, because BuildCollectibleTransaction
    // takes its metres and points from here.
    _gameSummaryParameters = parameters;
    if (CollectibleCollectionFlowUIDashvale* flow = DashvaleFlowPanel()) flow->SetGameSummaryParameters(parameters);
    if (session::GameEnvironment* environment = gameEnvironment.Get()) environment->StopGame();
    RequestCollectibleTransaction();
}

// Describes the finished run as one unit of the selected theme with nothing spent. A run of 320
// metres and 45 points gives a count of 1, meters 320 and points 45; the count does not depend on
// the result. Ids whose manager is absent stay empty.
backend::CollectibleTransaction DashvaleCollectibleLocationState::BuildCollectibleTransaction() {
    backend::CollectibleTransaction record;
    session::IGameDataManager* game = _gameDataManager();
    core::IAppDataManager* app = _appDataManager();
    record.collectibles_received = backend::IdCounts{{game ? game->SelectedCollectibleId() : std::string(), 1}};
    record.spendables_spent = backend::IdCounts{};
    record.game_id = app ? app->GetGameIdSelected() : std::string();
    record.challenge_id = GetCurrentCollectibleChallengeID();
    record.meters = _gameSummaryParameters.MetersRun;
    record.points = _gameSummaryParameters.PointsCollected;
    return record;
}

std::string DashvaleCollectibleLocationState::GetCurrentCollectibleChallengeID() const {
    session::IUserGameDataManager* user = _userGameDataManager();
    session::IGameDataManager* game = _gameDataManager();
    const backend::ChallengeInfo* challenge = user ? user->CurrentChallengeInfo() : nullptr;
    // The user's challenge counts just when it is for the theme being played; otherwise the id is
    // empty and the transaction names no challenge.
    if (!challenge || !game || challenge->collectibleId != game->SelectedCollectibleId()) return {};
    return challenge->id;
}

void DashvaleCollectibleLocationState::DoTryAgainButtonSelected() {
    if (CollectibleCollectionFlowUIDashvale* flow = DashvaleFlowPanel()) flow->Hide();
    // Reuses the spawned theme object, so the event subscriptions stay valid and nothing is
    // instantiated here; the controller is looked up and initialised afresh.
    InitGameController();
}

void DashvaleCollectibleLocationState::DoToggleLevelsGroupCompletedUI(bool shown) {
    location::GoToHomepageUI* button = _goToHomePage();
    if (!button) return;
    // The home button is the inverse of the flag: hidden while the levels-group screen is shown,
    // back when it closes.
    if (shown)
        button->Hide();
    else
        button->Show();
}

// --- the exit prompt -----------------------------------------------------------------------------

core::MessageBoxYesNoUI::Parameters DashvaleCollectibleLocationState::BuildExitToHomepageUIParameters() {
    // Building the parameters has side effects: it pauses the run, marks the prompt as showing and
    // sends the analytics event. Before a controller exists, or after the run has ended, the
    // prompt is built without them.
    if (DashvaleGameController* game = _gameController.Get(); game && !_runStopped) {
        game->Pause();
        game->SetIsShowingExitModal(true);
        SendExitButtonClickedAnalytic();
    }
    core::MessageBoxYesNoUI::Parameters parameters;
    parameters.message = host::LocString("CORE_EXIT_TO_HOMEPAGE_PROMPT", "are you sure you want to exit to the homepage?")
                             .ToString();
    parameters.yesText = host::LocString("CORE_YES", "Yes").ToString();
    parameters.noText = host::LocString("CORE_NO", "No").ToString();
    parameters.flagBackgroundVisible = true;
    return parameters;
}

// Reports the progress at the moment of the prompt, before any answer can stop the run; without a
// controller metres and points are sent as 0.
void DashvaleCollectibleLocationState::SendExitButtonClickedAnalytic() {
    DashvaleGameController* game = _gameController.Get();
    session::IGameDataManager* data = _gameDataManager();
    host::TappedButtonInRunnerPayload event;
    event.screen = host::TappedButtonInRunnerPayload::Values::Screen::Track;
    event.button = host::TappedButtonInRunnerPayload::Values::Button::Back;
    event.metersRun = game ? game->MetersRan() : 0;
    event.SetPointsEarned(game ? game->PointsCollected : 0);
    event.themeId = data ? data->SelectedCollectibleId() : std::string();
    host::AnalyticsSender::SendEngineAnalytics(event);
}

void DashvaleCollectibleLocationState::DoYesExit() {
    session::GameCollectibleLocationState::DoYesExit();
    DashvaleGameController* game = _gameController.Get();
    if (!game || _runStopped) {
        // Nothing running (not spawned yet, no controller, or the run already ended): home at once.
        CleanupAvatarInGame();
        GoToHomepageState();
        return;
    }
    // A run in progress is stopped rather than left at once. This branch does not go home itself;
    // when the object reports the stop, DoGameStopped stores the summary and requests the
    // transaction.
    game->StopGame(true);
    game->SetIsShowingExitModal(false);
}

void DashvaleCollectibleLocationState::DoNoExit() {
    session::GameCollectibleLocationState::DoNoExit();
    // Undoes the pause and the prompt flag set in BuildExitToHomepageUIParameters; without a
    // controller the base class's handling is all that happens.
    if (DashvaleGameController* game = _gameController.Get()) {
        game->Unpause();
        game->SetIsShowingExitModal(false);
    }
}

// --- the app's pause ------------------------------------------------------------------------------

void DashvaleCollectibleLocationState::GoToApplicationPauseState() {
    // Tests the controller alone and not _runStopped, so the state also stays through an app pause
    // on the post-game screens. A controller that refused its data has been cleared, and the base
    // class then handles the pause.
    if (_gameController.Get()) return;
    session::GameCollectibleLocationState::GoToApplicationPauseState();
}

}  // namespace runner
