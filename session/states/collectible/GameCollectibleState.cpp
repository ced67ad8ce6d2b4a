/*
 * Plays one visit to a collectible: SetupState binds the visit's handlers, DoStartGame starts a
 * delayed spawn and CleanupState unbinds what was bound. The spawn comes from a local template
 * within the call or from an asset bundle in a later answer; both ways meet in
 * InstantiateCollectibleDone, which sets the object up and moves on to the spendables check. From
 * then on events drive the play: the panel's all-depleted event makes the object collect, and its
 * collected event marks the success and leads through StopCollectible to Outro. Waits and bundle
 * loads can outlast a visit, so routines compare a visit token after waiting, and each load
 * carries its owner and a token that decides whether its object is used or destroyed.
 */
#include "session/states/collectible/GameCollectibleState.h"

#include <algorithm>

#include "core/IAppDataManager.h"
#include "core/assets/IAssetBundleService.h"
#include "core/ui/messages/MessageBoxYesNoUI.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "host/bridge/legacy/AppData.h"
#include "host/log/DeveloperLog.h"
#include "host/messages/PayloadMessageUI.h"
#include "host/platform/IPlatformService.h"
#include "location/ui/ThrowableObject.h"
#include "location/ui/UseSpendablesPanelUI.h"
#include "meta/ui/CollectibleCollectionFlowController.h"
#include "meta/ui/CollectibleCollectionFlowUI.h"
#include "meta/ui/ImpulsePurchaseRewardUI.h"
#include "meta/ui/ImpulsePurchaseUI.h"
#include "meta/ui/InsufficientSpendablesPanelUI.h"
#include "meta/ui/InventoryPanelUI.h"
#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "session/data/DataCollectible.h"
#include "session/data/DataSpendable.h"
#include "session/environment/GameEnvironment.h"
#include "session/scene/IGameSceneController.h"
#include "session/states/IGameStatesController.h"
#include "session/states/play/CollectibleObject.h"
#include "session/ui/IGameSceneUI.h"
#include "tutorials/GameEvent.h"
#include "tutorials/TutorialRenderer.h"
#include "tutorials/TutorialSequencer.h"

namespace session {

// --- panels -------------------------------------------------------------------------------------

location::UseSpendablesPanelUI* GameCollectibleState::_useSpendablesPanel() const {
    // The panel is looked up on each call instead of being kept, so null can mean either that the
    // scene has no UI or that the UI has no such panel. Callers have to test the result each time,
    // even in CleanupState after SetupState found one.
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->GetUseSpendablesPanelUI() : nullptr;
}

meta::InsufficientSpendablesPanelUI* GameCollectibleState::_insufficientSpendablesPanel() const {
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->GetInsufficientSpendablesPanelUI() : nullptr;
}

meta::ImpulsePurchaseUI* GameCollectibleState::_impulsePurchasePanel() const {
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->GetImpulsePurchaseUI() : nullptr;
}

meta::ImpulsePurchaseRewardUI* GameCollectibleState::_impulsePurchaseRewardPanel() const {
    IGameSceneUI* ui = _gameSceneUI();
    return ui ? ui->GetImpulsePurchaseRewardUI() : nullptr;
}

std::string GameCollectibleState::UserName() const {
    // An empty name can also mean that there is no data manager.
    core::IAppDataManager* appData = _appDataManager();
    return appData ? appData->UserName() : std::string();
}

std::string GameCollectibleState::SelectedGameId() const {
    core::IAppDataManager* appData = _appDataManager();
    return appData ? appData->GetGameIdSelected() : std::string();
}

// --- the state's life ---------------------------------------------------------------------------

void GameCollectibleState::Setup() {
    GamePlayState::Setup();
    // Bound for the state's whole life (not per visit): a bundle load abandoned by a left visit may
    // still arrive after its visit's handlers are gone, and must not stay in the scene.
    if (core::IAssetBundleService* service = _assetBundleService()) {
        // The visit's own handler takes only the pending token and this one takes only abandoned
        // tokens. A token is never both, so one answer is handled once, whichever handler is
        // called first.
        service->OnInstantiateTemplateSuccess += engine::Bind(this, &GameCollectibleState::DoInstantiateTemplateStale);
        // Kept so that Cleanup unbinds from the very service bound here, even if the lookup gives
        // another one or none by then.
        _staleGuardService = service;
    }
}

void GameCollectibleState::Cleanup() {
    // A service destroyed before this state reads as null here, and then there is nothing left to
    // unbind.
    if (core::IAssetBundleService* service = _staleGuardService.Get())
        service->OnInstantiateTemplateSuccess -= engine::Bind(this, &GameCollectibleState::DoInstantiateTemplateStale);
    _staleGuardService = nullptr;
    GamePlayState::Cleanup();
}

// Opens a visit. Each handler added here has its removal in CleanupState; one added without it
// would still be bound at the next visit and would then run twice for one event.
void GameCollectibleState::SetupState() {
    GamePlayState::SetupState();
    successfulCollect = false;
    // DoUsedSpendable adds to this data during the play, so uses from an earlier visit must be
    // gone before the panel can report new ones.
    host::AppData::SpendableUseDataReset();
    if (host::IPlatformService* platform = _platformService())
        platform->OnReceiveImpulsePurchase += engine::Bind(this, &GameCollectibleState::DoReceiveImpulsePurchase);
    if (location::UseSpendablesPanelUI* panel = _useSpendablesPanel()) {
        panel->OnSpendableDragBegin += engine::Bind(this, &GameCollectibleState::DoDragBeginSpendable);
        panel->OnSpendableUsed += engine::Bind(this, &GameCollectibleState::DoUsedSpendable);
        panel->OnAllSpendablesDepleted += engine::Bind(this, &GameCollectibleState::DoDepletedAllSpendables);
    }
    if (meta::InsufficientSpendablesPanelUI* panel = _insufficientSpendablesPanel())
        panel->OnClickBackToHomepage += engine::Bind(this, &GameCollectibleState::DoForceBackToMaps);
    // CleanupState raises this flag at the end of a visit. Left raised, it would make the local
    // spawn return at once and the bundle spawn destroy its object.
    hasLeftToHomepage = false;
    if (meta::ImpulsePurchaseUI* panel = _impulsePurchasePanel()) panel->Setup();
    if (meta::ImpulsePurchaseRewardUI* panel = _impulsePurchaseRewardPanel()) panel->Setup();
    // DoCollectibleCollectionFlow has two overloads, one taking a preview flag and one taking a
    // collectible's id; the cast picks the latter. The removal in CleanupState has to name the
    // same overload to match this handler.
    if (IUserGameDataManager* user = _userGameDataManager())
        user->OnNewCollectibleSequence() += engine::Handler<void(const std::string&)>(
            engine::Bind(this, static_cast<void (GameCollectibleState::*)(const std::string&)>(
                                   &GameCollectibleState::DoCollectibleCollectionFlow)));
    IGameSceneUI* ui = _gameSceneUI();
    IGameDataManager* game = _gameDataManager();
    // A new controller is made for each visit and dropped in CleanupState, so no flow carries
    // over. Without a scene UI it gets null, and without game data an empty badge list.
    collectibleCollectionFlowController = std::make_shared<meta::CollectibleCollectionFlowController>(
        ui ? ui->GetCollectibleCollectionFlowUI() : nullptr,
        game ? game->AchievementBadges() : meta::CollectibleCollectionFlowController::BadgeList{});
    collectibleCollectionFlowController->OnStarted +=
        engine::Bind(this, &GameCollectibleState::DoCollectibleCollectionFlowStarted);
    collectibleCollectionFlowController->OnCompleted +=
        engine::Bind(this, &GameCollectibleState::DoCollectibleCollectionFlowCompleted);
    // A payment the host took in an earlier visit is recorded before anything else is bought.
    ResendPaidImpulsePurchases();
}

void GameCollectibleState::CleanupState() {
    GamePlayState::CleanupState();
    if (location::UseSpendablesPanelUI* panel = _useSpendablesPanel()) {
        panel->Hide();
        panel->OnSpendableDragBegin -= engine::Bind(this, &GameCollectibleState::DoDragBeginSpendable);
        panel->OnSpendableUsed -= engine::Bind(this, &GameCollectibleState::DoUsedSpendable);
        panel->OnAllSpendablesDepleted -= engine::Bind(this, &GameCollectibleState::DoDepletedAllSpendables);
    }
    if (host::IPlatformService* platform = _platformService())
        platform->OnReceiveImpulsePurchase -= engine::Bind(this, &GameCollectibleState::DoReceiveImpulsePurchase);
    if (meta::InsufficientSpendablesPanelUI* panel = _insufficientSpendablesPanel()) {
        panel->HideTween();
        panel->OnClickBackToHomepage -= engine::Bind(this, &GameCollectibleState::DoForceBackToMaps);
    }
    if (meta::ImpulsePurchaseUI* panel = _impulsePurchasePanel()) {
        panel->Hide();
        panel->Cleanup();
    }
    if (meta::ImpulsePurchaseRewardUI* panel = _impulsePurchaseRewardPanel()) panel->Cleanup();
    if (IUserGameDataManager* user = _userGameDataManager())
        user->OnNewCollectibleSequence() -= engine::Handler<void(const std::string&)>(
            engine::Bind(this, static_cast<void (GameCollectibleState::*)(const std::string&)>(
                                   &GameCollectibleState::DoCollectibleCollectionFlow)));
    // Raised so that a local spawn attempted after this point creates nothing; the next SetupState
    // lowers it again.
    hasLeftToHomepage = true;
    // A spawn still loading belongs to a visit that is over.
    if (_instantiateToken != 0) _abandonedTokens.push_back(_instantiateToken);
    // With 0 here the visit's handler ignores the late answer and leaves it to the guard. If load
    // 3 was pending, the list now holds 3, and the object that arrives with token 3 is destroyed
    // by DoInstantiateTemplateStale.
    _instantiateToken = 0;
    CleanupThrowables();
    payloadTransactionCollectible = nullptr;
    // Resetting the pointer alone would not be enough: if anything else still shares the
    // controller, it would go on calling a state whose visit is over. The handlers are therefore
    // removed before the pointer is dropped.
    if (collectibleCollectionFlowController) {
        collectibleCollectionFlowController->Cleanup();
        collectibleCollectionFlowController->OnStarted -=
            engine::Bind(this, &GameCollectibleState::DoCollectibleCollectionFlowStarted);
        collectibleCollectionFlowController->OnCompleted -=
            engine::Bind(this, &GameCollectibleState::DoCollectibleCollectionFlowCompleted);
    }
    collectibleCollectionFlowController = nullptr;
    // While this flag is set, DoApplicationPause skips the base's handling. It must end with the
    // visit, or pauses in the next one would be ignored too.
    _awaitingHostPayment = false;
    _awaitingImpulseId.clear();
    _impulseRecord.reset();
    impulsePurchaseItem.reset();
    spendablesImpulseData.clear();
    currentImpulseSpendables = {};
    lastUsedSpendable.clear();
    depletedSpendables = false;
}

void GameCollectibleState::InitState() {
    isExitingOutro = false;
    InitUseSpendablesPanel();
    InitStateDone();
}

// Builds two parallel lists in which the same index means the same spendable, so an entry must be
// added to both or to neither. With a requirement of a:2, b:1, c:3 and b unknown, the panel gets a
// and c with the counts 2 and 3.
void GameCollectibleState::InitUseSpendablesPanel() {
    location::UseSpendablesPanelUI::Parameters parameters;
    IGameDataManager* game = _gameDataManager();
    std::shared_ptr<DataCollectible> collectible = game ? game->GetSelectedCollectibleData() : nullptr;
    if (collectible) {
        for (const auto& [spendableId, count] : collectible->SpendablesRequired) {
            std::shared_ptr<DataSpendable> spendable = game->GetSpendable(spendableId);
            // The panel cannot make a button without a definition; the transaction still carries the
            // whole requirement.
            if (!spendable) {
                engine::Debug::LogWarning("GameCollectibleState - unknown spendable left out of the use panel: " +
                                          spendableId);
                continue;
            }
            parameters.SpendablesData.push_back(std::move(spendable));
            parameters.SpendablesCount.push_back(count);
        }
    }
    // Runs without a selected collectible too; the panel then gets empty lists.
    if (location::UseSpendablesPanelUI* panel = _useSpendablesPanel()) panel->Init(parameters);
}

void GameCollectibleState::DoStartGame() {
    // The routine begins with a wait, so the base's start below runs before anything is spawned.
    StartRoutine(InstantiateCollectible());
    GamePlayState::DoStartGame();
}

// The hook does nothing in this class: the play opens later, once the object is set up and the
// spendables check is done.
void GameCollectibleState::StartGame() { StartCollectible(); }

void GameCollectibleState::StopCollectible() { StopGame(); }

// Collecting the object ends here as well, by way of StopCollectible, so both ways of stopping
// share one outro.
void GameCollectibleState::StopGame() { Outro(); }

void GameCollectibleState::GotoNextState() { GoToHomepageState(); }

void GameCollectibleState::PresentExitUIDone() { GoToHomepageState(); }

void GameCollectibleState::DoForceBackToMaps() { GoToBackState(); }

void GameCollectibleState::DoYesExit() {
    GamePlayState::DoYesExit();
    IGameSceneUI* ui = _gameSceneUI();
    meta::CollectibleCollectionFlowUI* flow = ui ? ui->GetCollectibleCollectionFlowUI() : nullptr;
    // The player can confirm the exit while the collection flow is on screen. The visibility test
    // keeps the hide animation from running on a flow that is not shown.
    if (flow && flow->IsVisible()) flow->HideTween();
}

core::MessageBoxYesNoUI::Parameters GameCollectibleState::BuildExitToHomepageUIParameters() {
    return GamePlayState::BuildExitToHomepageUIParameters();
}

void GameCollectibleState::StopStateDone() {
    // The object goes first, so that whatever the base starts from here no longer meets it.
    DestroyCollectible();
    GamePlayState::StopStateDone();
}

// Can be called again without effect, since the reference is emptied at the end.
void GameCollectibleState::DestroyCollectible() {
    if (CollectibleObject* collectible = collectibleObject.Get()) {
        // The handler is removed before the object goes, so that a collect raised during its
        // destruction cannot start the outro again.
        collectible->RemoveOnCollected(engine::Bind(this, &GameCollectibleState::DoCollectedCollectible));
        engine::Destroy(collectible->GetSceneObject());
    }
    collectibleObject = nullptr;
}

// Searches for throwables by type instead of tracking the ones thrown in this visit, so it takes
// all that the search finds. Destroying one may take others with it, hence the existence test on
// each entry before it is used.
void GameCollectibleState::CleanupThrowables() {
    std::vector<location::ThrowableObject*> throwables = engine::FindObjectsOfType<location::ThrowableObject>();
    for (auto it = throwables.rbegin(); it != throwables.rend(); ++it)
        if (engine::Exists(*it)) engine::Destroy((*it)->GetSceneObject());
}

void GameCollectibleState::SendLoginMessage() {
    host::IPlatformService* platform = _platformService();
    if (!platform) return;
    host::PayloadMessageUI message;
    message.Message = "1";
    platform->SendPayloadMessage(message);
}

void GameCollectibleState::DoApplicationPause() {
    // The host's payment screen pauses the app; leaving then would lose the purchase's answer.
    if (_awaitingHostPayment) {
        host::DeveloperLog::Log("GameCollectibleState - app paused while the host takes a payment; staying");
        return;
    }
    GamePlayState::DoApplicationPause();
}

// --- the spawn ----------------------------------------------------------------------------------

engine::Routine GameCollectibleState::InstantiateCollectible() {
    // The token is taken before the wait and compared after it. If the player leaves within the
    // half second and enters again, this routine ends quietly and only the new visit's routine
    // spawns; without the test there could be two objects.
    const std::uint64_t visit = VisitToken();
    co_await engine::WaitForSeconds{0.5f};
    if (!IsCurrentVisit(visit)) co_return;
    InstantiateSelectedCollectible();
}

void GameCollectibleState::InstantiateSelectedCollectible() {
    IGameDataManager* game = _gameDataManager();
    std::shared_ptr<DataCollectible> collectible = game ? game->GetSelectedCollectibleData() : nullptr;
    if (!collectible) {
        engine::Debug::LogError("GameCollectibleState - no collectible selected to spawn");
        return;
    }
    // The local way has its result before this call returns. The bundle way only sends a request
    // here and goes on in DoInstantiateTemplateSuccess or DoInstantiateTemplateError.
    if (!collectible->CollectTemplate.empty())
        InstantiateCollectibleFromLocal();
    else
        InstantiateCollectibleFromAssetBundle();
}

void GameCollectibleState::InstantiateCollectibleFromLocal() {
    if (hasLeftToHomepage) return;
    IGameDataManager* game = _gameDataManager();
    std::shared_ptr<DataCollectible> collectible = game ? game->GetSelectedCollectibleData() : nullptr;
    if (!collectible) return;
    engine::SceneObject* created =
        engine::Engine::Current().GetTemplates().Instantiate(collectible->CollectTemplate, _root3d.Get());
    // No object was made. With collectibleObject empty, the shared last step logs the error and
    // the play goes no further.
    if (!created) {
        InstantiateCollectibleDone();
        return;
    }
    // The object takes the environment's local place and turn, moved along z by the start offset.
    // With the offset of 0.75, an environment at (1, 0, 2) gives (1, 0, 2.75), and no environment
    // gives (0, 0, 0.75). Since local values are copied, the two line up when both sit under the
    // same parent.
    engine::Vector3 position(0, 0, 0);
    engine::Quaternion rotation = engine::Quaternion::Identity();
    GameEnvironment* environment = gameEnvironment.Get();
    engine::Transform* environmentTransform = environment ? environment->TransformEnvironment() : nullptr;
    if (environmentTransform) {
        position = environmentTransform->LocalPosition();
        rotation = environmentTransform->LocalRotation();
    }
    // Without an environment the root's origin stands in for it.
    position.z += _startOffsetZ();
    created->GetTransform()->SetLocalPosition(position);
    created->GetTransform()->SetLocalRotation(rotation);
    collectibleObject = created->GetComponent<CollectibleObject>();
    if (!collectibleObject) {
        engine::Debug::LogError("GameCollectibleState - the collectible template has no CollectibleObject: " +
                                collectible->CollectTemplate);
        // There is no return here on purpose of flow: the reference is empty, so
        // InstantiateCollectibleDone below stops before any setup.
        engine::Destroy(created);
    }
    InstantiateCollectibleDone();
}

void GameCollectibleState::InstantiateCollectibleFromAssetBundle() {
    IGameDataManager* game = _gameDataManager();
    std::shared_ptr<DataCollectible> collectible = game ? game->GetSelectedCollectibleData() : nullptr;
    core::IAssetBundleService* service = _assetBundleService();
    if (!collectible || !service) {
        engine::Debug::LogError("GameCollectibleState - the collectible cannot be loaded without the content service");
        return;
    }
    // Used only for the duration logged when the object arrives.
    instantiateStartTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
    host::DeveloperLog::Log("GameCollectibleState InstantiateCollectibleFromAssetBundle - time: " +
                            std::to_string(instantiateStartTime) + " key: " + collectible->AssetBundleName);
    // A load started while another is pending replaces it. With token 1 pending, 1 goes to the
    // abandoned list and this load gets 2; the object for 1 is then destroyed on arrival and the
    // one for 2 is used.
    if (_instantiateToken != 0) _abandonedTokens.push_back(_instantiateToken);
    // Counting up before use makes the first token 1, which leaves 0 free to mean that none is
    // pending. The counter is not reset between visits, so an old load's token cannot match a new
    // one.
    _instantiateToken = ++_lastToken;
    auto placement = engine::content::InstantiationParameters::Under(_root3d.Get(), false);
    service->InstantiateTemplate(collectible->AssetBundleName, placement,
                                 std::any(InstantiateRequest{this, _instantiateToken, collectible}));
}

const GameCollectibleState::InstantiateRequest* GameCollectibleState::OwnRequest(const std::any& request) const {
    // The pointer form of any_cast gives null for a foreign type instead of throwing, which
    // matters because other callers' requests arrive here too. The result points into the given
    // request and is valid only as long as that is.
    const auto* own = std::any_cast<InstantiateRequest>(&request);
    return own && own->owner == this ? own : nullptr;
}

void GameCollectibleState::DoInstantiateTemplateSuccess(engine::SceneObject* created, const std::any& request) {
    const InstantiateRequest* own = OwnRequest(request);
    // Other callers of the service get their own answers; a stale one of ours goes to the guard.
    if (!own || own->token != _instantiateToken || _instantiateToken == 0) return;
    InstantiateCollectibleFromAssetBundleSuccess(created, request);
}

void GameCollectibleState::DoInstantiateTemplateError(const std::any& request, std::exception_ptr error) {
    const InstantiateRequest* own = OwnRequest(request);
    // A failed load from an earlier visit must not show a connection failure in this one.
    if (!own || own->token != _instantiateToken || _instantiateToken == 0) return;
    InstantiateCollectibleFromAssetBundleError(request, error);
}

void GameCollectibleState::DoInstantiateTemplateStale(engine::SceneObject* created, const std::any& request) {
    const InstantiateRequest* own = OwnRequest(request);
    if (!own) return;
    auto& abandoned = _abandonedTokens;
    auto it = std::find(abandoned.begin(), abandoned.end(), own->token);
    // A token that is not listed belongs to the pending load, or to one already answered, and its
    // object must be left alone.
    if (it == abandoned.end()) return;
    abandoned.erase(it);
    host::DeveloperLog::Log("GameCollectibleState - a collectible that arrived after its visit is destroyed");
    if (engine::Exists(created)) engine::Destroy(created);
}

void GameCollectibleState::InstantiateCollectibleFromAssetBundleSuccess(engine::SceneObject* created,
                                                                       const std::any& request) {
    // Cleared before anything else, so that a visit ending or a new load starting from here on
    // does not list this answered load as abandoned.
    _instantiateToken = 0;
    // The key comes from the collectible that travelled with the request, as the selection may
    // have changed since the load began.
    const InstantiateRequest* own = OwnRequest(request);
    const std::string key = own && own->collectible ? own->collectible->AssetBundleName : std::string();
    const float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    host::DeveloperLog::Log("GameCollectibleState InstantiateCollectibleFromAssetBundleSuccess - time: " +
                            std::to_string(now) + " duration: " + std::to_string(now - instantiateStartTime) +
                            " key: " + key);
    if (!engine::Exists(created)) return;
    collectibleObject = created->GetComponent<CollectibleObject>();
    engine::Transform* transform = created->GetTransform();
    engine::Vector3 position = transform->LocalPosition();
    // Here z is replaced, while the local spawn adds the offset to the environment's z. An object
    // arriving at (0.2, 0.1, 5) ends at (0.2, 0.1, 0.75) and keeps its own x, y and rotation.
    position.z = _startOffsetZ();
    transform->SetLocalPosition(position);
    if (!collectibleObject) {
        engine::Debug::LogError("GameCollectibleState - the spawned collectible has no CollectibleObject: " + key);
        engine::Destroy(created);
        return;
    }
    if (hasLeftToHomepage) {
        engine::Destroy(created);
        hasLeftToHomepage = false;
        collectibleObject = nullptr;
        return;
    }
    InstantiateCollectibleFromAssetBundleDone();
}

void GameCollectibleState::InstantiateCollectibleFromAssetBundleError(const std::any& /*request*/,
                                                                     std::exception_ptr /*error*/) {
    // No object will follow a failed load, so its token must not stay pending and be listed as
    // abandoned by CleanupState.
    _instantiateToken = 0;
    ShowInternetConnectionFailure();
}

void GameCollectibleState::InstantiateCollectibleFromAssetBundleDone() {
    // Only the bundle way needs this step; the local way goes straight to
    // InstantiateCollectibleDone.
    if (_assetBundleService()) CleanupAssetBundleService();
    InstantiateCollectibleDone();
}

void GameCollectibleState::InstantiateCollectibleDone() {
    if (!collectibleObject) {
        engine::Debug::LogError("ERROR - InstantiateCollectibleDone");
        return;
    }
    SetupCollectibleObject();
}

void GameCollectibleState::SetupCollectibleObject() {
    CollectibleObject* collectible = collectibleObject.Get();
    if (!collectible) return;
    collectible->Setup();
    // Must be bound before the play can use up the spendables: the collect they trigger is
    // reported through this handler, and without it the outro would not follow.
    collectible->AddOnCollected(engine::Bind(this, &GameCollectibleState::DoCollectedCollectible));
    CheckForRequiredSpendables();
}

void GameCollectibleState::CheckForRequiredSpendablesDone() { ShowUseSpendablesPanel(); }

void GameCollectibleState::ShowUseSpendablesPanel() {
    location::UseSpendablesPanelUI* panel = _useSpendablesPanel();
    // Without a panel the follow-up still runs, at once instead of after the show animation, so a
    // derived state that continues from it is not left waiting.
    if (!panel) {
        ShowUseSpendablesPanelDone();
        return;
    }
    panel->ShowTween(ForVisit([this] { ShowUseSpendablesPanelDone(); }));
}

// --- using the spendables -----------------------------------------------------------------------

void GameCollectibleState::DoUsedSpendable(const std::string& spendableId) {
    host::AppData::SpendablesUseDataAdd(spendableId);
    // The shown amount is lowered right away by one for each use, so 4 becomes 3 without waiting
    // for an answer from the backend.
    if (meta::InventoryPanelUI* inventory = _inventoryPanel())
        inventory->SetSpendableAmount(spendableId, inventory->GetSpendableAmount(spendableId) - 1);
    // Set before the routine starts, because the routine compares it with its own id after the
    // wait.
    lastUsedSpendable = spendableId;
    StartRoutine(IdleHint(spendableId));
}

// Shows the tutorial hint three seconds after a use, unless another spendable was used since, all
// are used up or the visit has ended. If a is used at 0 s and b at 2 s, a's routine ends silently
// at 3 s and b's shows the hint at 5 s. The id is passed by value because the routine outlives the
// call that started it.
engine::Routine GameCollectibleState::IdleHint(std::string spendableId) {
    const std::uint64_t visit = VisitToken();
    co_await engine::WaitForSeconds{3.0f};
    if (!IsCurrentVisit(visit) || lastUsedSpendable != spendableId || depletedSpendables) co_return;
    location::UseSpendablesPanelUI* panel = _useSpendablesPanel();
    tutorials::TutorialRenderer* renderer = _tutorialRenderer();
    tutorials::TutorialElement* element = panel ? panel->Tutorial() : nullptr;
    if (renderer && element) renderer->Render(element, {}, false);
}

void GameCollectibleState::DoDepletedAllSpendables() {
    // Set before the collect, which may report back at once; it also silences the idle hints still
    // waiting.
    depletedSpendables = true;
    if (CollectibleObject* collectible = collectibleObject.Get()) collectible->Collect();
}

void GameCollectibleState::DoCollectedCollectible(CollectibleObject* /*collectible*/) {
    if (tutorials::TutorialSequencer* sequencer = _tutorialSequencer())
        sequencer->RegisterEvent(tutorials::GameEvent::CollectBird);
    // Set before StopCollectible, so that the outro it leads to already sees the success.
    successfulCollect = true;
    // An exit question may still be open when the object is collected; hidden, it can no longer be
    // answered during the outro.
    if (core::MessageBoxYesNoUI* box = _messageBoxYesNoUI()) box->Hide();
    StopCollectible();
}

void GameCollectibleState::GoToReaction() {
    // Asks for the normal exit of this state, not the immediate one, and for no reload if the
    // target is already active. Without a machine nothing happens.
    if (IGameStatesController* machine = _gameStatesController()) machine->GoTo("REACTION", false, false);
}

}  // namespace session
