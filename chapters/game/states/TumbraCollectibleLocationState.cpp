/*
 * Runs one play of the selected chapter from its spawn to the post-game screens.
 * SetupCollectibleObject clears what the last play left, finds the chapter's manager and wires its
 * events, which then drive transactions, purchase offers and the outro. Each transaction carries
 * only what earlier answered ones did not, and its answer fills _experienceInfo, which the outro
 * of a won play waits for. The post-game buttons end the play through OutroDone, in some cases
 * after naming the chapter to open next.
 */
#include "chapters/game/states/TumbraCollectibleLocationState.h"

#include <algorithm>

#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadAccomplishment.h"
#include "backend/payloads/PayloadImpulsePurchaseData.h"
#include "backend/payloads/PayloadTransactionCollectible.h"
#include "backend/requests/RequestImpulsePurchaseSpendablesData.h"
#include "backend/web/IWebService.h"
#include "chapters/core/NiraLocationGameManager.h"
#include "chapters/data/TrainingConstants.h"
#include "chapters/data/TumbraDataManager.h"
#include "chapters/data/TumbraUserGameDataManager.h"
#include "chapters/game/TumbraCollectibleObject.h"
#include "chapters/game/TumbraEnvironment.h"
#include "chapters/scene/postgame/CollectibleCollectionFlowUITumbra.h"
#include "chapters/scene/postgame/TumbraPostgameChapterUnlockUI.h"
#include "chapters/scene/postgame/TumbraPostgameGameOverUI.h"
#include "chapters/scene/postgame/TumbraPostgameWeaponUnlockUI.h"
#include "chapters/scene/postgame/TumbraPostgameXPLevelUpUI.h"
#include "chapters/scene/postgame/TumbraSpendablesCollectedSummaryUI.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "engine/compat/NumberFormat.h"
#include "engine/compat/Parse.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Prefs.h"
#include "host/analytics/TappedButtonInTumbraPayload.h"
#include "host/localization/LocString.h"
#include "host/localization/LocTranslations.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/IPlatformService.h"
#include "location/core/LocationGameplay.h"
#include "location/core/LocationGameplayUI.h"
#include "meta/ui/ImpulsePurchaseUI.h"
#include "session/data/DataCollectible.h"
#include "session/environment/GameEnvironment.h"
#include "session/states/homepage/GameHomepageState.h"
#include "session/ui/IGameSceneUI.h"

namespace chapters {

namespace {

constexpr const char* kCollectibleLocation = "COLLECTIBLE_LOCATION";
constexpr const char* kPlaceholder = "If key doesn't exist, this text will appear, instead";
constexpr const char* kWrongFlow = "Tumbra collection flow UI is not of correct type!";
constexpr const char* kHighlightWeaponKey = "Training_HighlightWeapon";

using Button = host::TappedButtonInTumbraPayload::Values::Button;

// A number text of an accomplishment; a text that does not read counts 0, with a warning.
float ReadCount(const std::string& text, const std::string& where) {
    float value = 0;
    if (engine::compat::TryParseFloat(text, value)) return value;
    engine::Debug::LogWarning("TumbraCollectibleLocationState: accomplishment value \"" + text + "\" of " + where +
                              " is not a number; counting it as 0");
    return 0;
}

// The accomplishments of the play less those an answered transaction already carried.
backend::AccomplishmentCounts AccomplishmentsSince(const backend::AccomplishmentCounts& now,
                                                   const backend::AccomplishmentCounts& before) {
    backend::AccomplishmentCounts out;
    // Only ids in the present counts are walked, so an id found just in the earlier counts is left
    // out of the result.
    for (const auto& [id, contexts] : now) {
        const auto* sent = before.Find(id);
        auto& row = out[id];
        for (const auto& [context, text] : contexts) {
            const std::string* earlier = sent ? sent->Find(context) : nullptr;
            // A context that was not sent before keeps its original text, unparsed. Only a pair
            // with an earlier value goes through the number conversion.
            if (!earlier) {
                row.Set(context, text);
                continue;
            }
            const std::string where = id + "/" + context;
            // The counts are running totals of the play: with "5" now and "3" already sent, 2 is
            // written. An unchanged count is still written, as 0.
            row.Set(context, engine::compat::ToString(ReadCount(text, where) - ReadCount(*earlier, where)));
        }
    }
    return out;
}

}  // namespace

TumbraCollectibleLocationState::TumbraCollectibleLocationState() = default;
TumbraCollectibleLocationState::~TumbraCollectibleLocationState() = default;

// --- look-ups ------------------------------------------------------------------------------------

CollectibleCollectionFlowUITumbra* TumbraCollectibleLocationState::TumbraFlow() const {
    session::IGameSceneUI* ui = _gameSceneUI();
    // Null both when there is no scene UI and when its collection flow is of another type, so
    // callers cannot tell the two apart.
    return ui ? dynamic_cast<CollectibleCollectionFlowUITumbra*>(ui->GetCollectibleCollectionFlowUI()) : nullptr;
}

TumbraCollectibleObject* TumbraCollectibleLocationState::ChapterObject() const {
    return dynamic_cast<TumbraCollectibleObject*>(collectibleObject.Get());
}

std::shared_ptr<TumbraDataCollectible> TumbraCollectibleLocationState::SelectedChapter() const {
    session::IGameDataManager* game = _gameDataManager();
    return game ? std::dynamic_pointer_cast<TumbraDataCollectible>(game->GetSelectedCollectibleData()) : nullptr;
}

std::string TumbraCollectibleLocationState::SelectedChapterId() const {
    session::IGameDataManager* game = _gameDataManager();
    return game ? game->SelectedCollectibleId() : std::string();
}

std::string TumbraCollectibleLocationState::_itemCollectionMessageFormat() const {
    return host::LocTranslations::GetTranslation("PLUMORA_COLLECTIBLE_SUCCESS_SINGLE", "");
}

// Empty until Setup has created the text.
std::string TumbraCollectibleLocationState::GetImpulseExchangeMessage() const {
    return _exchangeMessage ? _exchangeMessage->ToString() : std::string();
}

std::string TumbraCollectibleLocationState::GetImpulsePurchaseMessage() const {
    return _PurchaseMessage ? _PurchaseMessage->ToString() : std::string();
}

// --- set-up --------------------------------------------------------------------------------------

void TumbraCollectibleLocationState::Setup() {
    session::GameCollectibleLocationState::Setup();
    _exchangeMessage = std::make_unique<host::LocString>("NIRA_IMPULSEPURCHASE_EXCHANGE_MESSAGE", kPlaceholder);
    _PurchaseMessage = std::make_unique<host::LocString>("NIRA_IMPULSEPURCHASE_PURCHASE_MESSAGE", kPlaceholder);
    // Both casts give null for a manager of another type. The methods that use these two pointers
    // check them first, so a play can go on without the chapter game's own data.
    _dataManagerTumbra = dynamic_cast<TumbraDataManager*>(_gameDataManager());
    _userGameDataManagerTumbra = dynamic_cast<TumbraUserGameDataManager*>(_userGameDataManager());
    CollectibleCollectionFlowUITumbra* flow = TumbraFlow();
    _boundFlow = flow;
    if (!flow) return;
    using Self = TumbraCollectibleLocationState;
    // These handlers belong to the flow UI, not to the chapter object, so they are assigned here
    // and not for each spawn. UnbindChapterManager does not touch them.
    flow->OnOutroFlowCompleted = engine::Bind(this, &Self::OnOutroCompleted);
    flow->OnReturnToHomepageSelected = engine::Bind(this, &Self::OnOutroReturnToHomepage);
    flow->OnPlayAgainSelected = engine::Bind(this, &Self::OnOutroReplayCurrent);
    flow->OnGoToTrainingSelected = engine::Bind(this, &Self::OnOutroGoToTraining);
    flow->OnKeepTrainingSelected = engine::Bind(this, &Self::OnOutroKeepTraining);
    flow->OnNextButtonSelected = engine::Bind(this, &Self::OnTumbraOutroScreenNextSelected);
}

void TumbraCollectibleLocationState::SetupState() {
    session::GameCollectibleLocationState::SetupState();
    SetupEnvironment<TumbraEnvironment>();
}

void TumbraCollectibleLocationState::CleanupState() {
    // The handlers come off first, so the chapter manager can no longer start an offer, a
    // transaction or an outro while the rest is taken down.
    UnbindChapterManager();
    // The handle is reset as well as stopped, because a handle that is set is read elsewhere as an
    // outro still waiting for its record.
    if (_outroWaitForPayloadCR) StopRoutine(*_outroWaitForPayloadCR);
    _outroWaitForPayloadCR.reset();
    // An offer still open belongs to a play that is over.
    _onHealthPotionImpulsePurchaseCallback = nullptr;
    session::GameCollectibleLocationState::CleanupState();
}

// RemoveAll(this) takes off this state's handlers and leaves those of others. The events listed
// here have to match the ones wired in SetupCollectibleObject; one left out would go on calling a
// state whose play is over.
void TumbraCollectibleLocationState::UnbindChapterManager() {
    NiraLocationGameManager* manager = _locationGameManager.Get();
    if (!manager) return;
    manager->OnShowImpulse.RemoveAll(this);
    manager->OnShowHealthPotionImpulse.RemoveAll(this);
    manager->OnReadyToSendCollectibleTransaction.RemoveAll(this);
    manager->OnSpendablesEarned.RemoveAll(this);
    manager->OnExit.RemoveAll(this);
    manager->OnOutro.RemoveAll(this);
}

// --- the spawn and the start ---------------------------------------------------------------------

void TumbraCollectibleLocationState::DoStartGame() {
    session::GameCollectibleLocationState::DoStartGame();
    // The chapter object is spawned by a routine and may not exist yet, so another routine waits
    // for it and enters its game.
    StartRoutine(WaitThenStart());
}

engine::Routine TumbraCollectibleLocationState::WaitThenStart() {
    // The token stands for this visit to the state. If the state is left while the routine sleeps,
    // the check after the wait ends the routine, so it cannot start the chapter of a later visit.
    const std::uint64_t visit = VisitToken();
    // There is no time limit: if the spawn never succeeds, the loop runs until the visit ends.
    while (!collectibleObject) {
        co_await engine::NextFrame{};
        if (!IsCurrentVisit(visit)) co_return;
    }
    if (TumbraCollectibleObject* chapter = ChapterObject())
        chapter->StartGame();
    else
        engine::Debug::LogError("TumbraCollectibleLocationState: the chapter object is no TumbraCollectibleObject");
}

engine::Routine TumbraCollectibleLocationState::InstantiateCollectible() {
    const std::uint64_t visit = VisitToken();
    // One frame, where the framework waits half a second.
    co_await engine::NextFrame{};
    // A state that was left during that one frame spawns nothing.
    if (IsCurrentVisit(visit)) InstantiateSelectedCollectible();
}

void TumbraCollectibleLocationState::SetupCollectibleObject() {
    session::GameCollectibleLocationState::SetupCollectibleObject();
    std::shared_ptr<TumbraDataCollectible> chapter = SelectedChapter();
    // Everything kept from the last play is cleared before the new one is wired. A remaining
    // _experienceInfo would let the next outro run at once on the old record, and remaining sent
    // counts would be subtracted from the new play's uses.
    if (_outroWaitForPayloadCR) StopRoutine(*_outroWaitForPayloadCR);
    _outroWaitForPayloadCR.reset();
    _experienceInfo.reset();
    _didLevelUp = false;
    _unlockedSpendableIDs.clear();
    _lastUnlockedSpendableId.clear();
    _transactionFailed = false;
    _pausedForExitPrompt = false;
    _spendablesSentBefore.clear();
    _accomplishmentsSentBefore = {};

    // This has to happen while _locationGameManager still points to the old manager; after the
    // assignment below, its handlers could no longer be reached from here.
    UnbindChapterManager();
    TumbraCollectibleObject* object = ChapterObject();
    engine::SceneObject* root = collectibleObject ? collectibleObject->GetSceneObject() : nullptr;
    // The manager is sought first as a component on the spawned root, then through the chapter
    // object's own reference, which may point to a component on another object.
    NiraLocationGameManager* manager = root ? root->GetComponent<NiraLocationGameManager>() : nullptr;
    if (!manager && object) manager = dynamic_cast<NiraLocationGameManager*>(object->LocationGameManager());
    _locationGameManager = manager;
    if (!manager) {
        engine::Debug::LogError("TumbraCollectibleLocationState: the chapter object has no chapter manager; nothing is wired");
        return;
    }
    session::GameEnvironment* environment = gameEnvironment.Get();
    manager->SetEnvironmentTransform(environment ? environment->TransformEnvironment() : nullptr);
    const std::string chapterId = SelectedChapterId();
    const backend::PayloadExperienceInfo* experience = nullptr;
    if (_userGameDataManagerTumbra && _userGameDataManagerTumbra->Experience())
        experience = _userGameDataManagerTumbra->Experience()->Find(chapterId);
    // The level is set before object->Init below, because Init runs the manager's Setup. A chapter
    // without a record gets a default one, so SetupChapterLevel is called in either case.
    if (experience) {
        manager->SetupChapterLevel(*experience);
    } else {
        host::DeveloperLog::LogWarning("TumbraCollectibleLocationState: no experience of chapter " + chapterId +
                                       "; it starts at level 0");
        manager->SetupChapterLevel(backend::PayloadExperienceInfo{});
    }

    using Self = TumbraCollectibleLocationState;
    // The events are wired before Init for the same reason: one raised during the manager's Setup
    // already finds its handler.
    manager->OnShowImpulse = engine::Bind(this, &Self::ShowImpulsePurchasePanel);
    manager->OnShowHealthPotionImpulse = engine::Bind(this, &Self::ShowHealthPotionImpulsePurchasePanel);
    manager->OnReadyToSendCollectibleTransaction = engine::Bind(this, &Self::DoReadyToSendCollectibleTransaction);
    manager->OnSpendablesEarned = engine::Bind(this, &Self::DoSpendablesEarned);
    manager->OnExit = engine::Bind(this, [this] { GoToBackState(); });
    manager->SetUseLegacyOutroFlow(false);
    manager->OnOutro = engine::Bind(this, &Self::DoOutro);

    if (object) object->Init(chapter, false);
    if (_userGameDataManagerTumbra) {
        // This is a snapshot of what was unlocked before the play. The post-game methods read the
        // lists again and compare them with it, so it has to be taken before any transaction of
        // this play is answered.
        _pregameSpendablesUnlocked = _userGameDataManagerTumbra->GetUnlockedSpendables();
        _pregameCollectiblesUnlocked = _userGameDataManagerTumbra->GetUnlockedCollectibles();
    } else {
        _pregameSpendablesUnlocked.clear();
        _pregameCollectiblesUnlocked.clear();
    }
}

// A chapter asks for no spendables, so this step and the panel step below report themselves done
// at once. The Done call must still be made, as it is what tells the framework that the step is
// over.
void TumbraCollectibleLocationState::CheckForRequiredSpendables() { CheckForRequiredSpendablesDone(); }

void TumbraCollectibleLocationState::ShowUseSpendablesPanel() { ShowUseSpendablesPanelDone(); }

// The chapter waits while the player decides whether to leave: demons do not strike behind the
// prompt. An offer that paused it first keeps it paused after "No".
void TumbraCollectibleLocationState::PresentExitToHomepageUI() {
    NiraLocationGameManager* manager = _locationGameManager.Get();
    if (manager && !manager->IsPaused()) {
        manager->PauseGame();
        // The flag is read back from the manager rather than set to true, in case PauseGame did
        // not take effect. DoNoExit then resumes only a pause that was made here.
        _pausedForExitPrompt = manager->IsPaused();
    }
    session::GameCollectibleLocationState::PresentExitToHomepageUI();
}

void TumbraCollectibleLocationState::DoNoExit() {
    session::GameCollectibleLocationState::DoNoExit();
    if (!_pausedForExitPrompt) return;
    _pausedForExitPrompt = false;
    if (NiraLocationGameManager* manager = _locationGameManager.Get()) manager->ResumeGame();
}

void TumbraCollectibleLocationState::PresentExitUIDone() {
    // Leaving is the manager's task when there is one, and its OnExit is wired to GoToBackState.
    // Without a manager the state goes to the homepage itself, so the player is not held in the
    // play.
    _pausedForExitPrompt = false;
    if (NiraLocationGameManager* manager = _locationGameManager.Get())
        manager->DoExitToMap();
    else
        GoToHomepageState();
}

// --- spendables earned ---------------------------------------------------------------------------

void TumbraCollectibleLocationState::DoSpendablesEarned(const std::map<std::string, int>& earned) {
    session::IUserGameDataManager* user = _userGameDataManager();
    // Earned spendables go into the local stock at once: 2 in stock and 3 earned give 5.
    // BuildCollectibleTransaction does not list them in its record.
    if (!user) return;
    // An id the player's table lacks joins it.
    for (const auto& [spendableId, count] : earned) user->Spendables()[spendableId] += count;
}

// --- the collectible transaction -----------------------------------------------------------------

TumbraCollectibleLocationState::SpendableCounts TumbraCollectibleLocationState::GetNonZeroSpendablesCounts(
    const SpendableCounts& counts) const {
    // Negative counts are dropped along with zeros, so the spent list of a record holds positive
    // numbers only.
    SpendableCounts out;
    for (const auto& [id, count] : counts)
        if (count > 0) out[id] = count;
    return out;
}

// Builds the record of what happened since the last answered transaction. The totals behind it are
// kept in the two InFlight members and become the SentBefore totals only on success, so the counts
// of a failed record are carried again by the next one.
backend::CollectibleTransaction TumbraCollectibleLocationState::BuildCollectibleTransaction() {
    backend::CollectibleTransaction record;
    core::IAppDataManager* app = _appDataManager();
    record.game_id = app ? app->GetGameIdSelected() : std::string();
    NiraLocationGameManager* manager = _locationGameManager.Get();
    // The chapter is listed with 1 only when the play is won. A record sent in mid-play or after a
    // loss still names it, with 0.
    record.collectibles_received = backend::IdCounts{{SelectedChapterId(), manager && manager->IsWon() ? 1 : 0}};

    _spendablesInFlight = manager ? manager->SpendablesUsed() : SpendableCounts{};
    SpendableCounts since;
    for (const auto& [id, count] : _spendablesInFlight) {
        const auto sent = _spendablesSentBefore.find(id);
        // SpendablesUsed is taken as a running total: 5 used now and 3 already sent give 2. An id
        // that was not sent before counts in full.
        since[id] = count - (sent == _spendablesSentBefore.end() ? 0 : sent->second);
    }
    backend::IdCounts spent;
    for (const auto& [id, count] : GetNonZeroSpendablesCounts(since)) spent.Set(id, count);
    record.spendables_spent = std::move(spent);

    backend::PayloadAccomplishment* accomplishment = manager ? manager->GetAccomplishmentPayload() : nullptr;
    // A copy is kept, so that counts the manager adds while the request is under way are not taken
    // for sent ones.
    _accomplishmentsInFlight =
        accomplishment && accomplishment->Accomplishments ? *accomplishment->Accomplishments : backend::AccomplishmentCounts{};
    record.accomplishments = AccomplishmentsSince(_accomplishmentsInFlight, _accomplishmentsSentBefore);
    return record;
}

void TumbraCollectibleLocationState::DoReadyToSendCollectibleTransaction(
    location::LocationGameManager::TransactionSent onSent, location::LocationGameManager::TransactionFailed onFailed) {
    // Only the answer to the latest record sets the experience.
    _experienceInfo.reset();
    _didLevelUp = false;
    // Each request takes its own number and the latest stays in the member. With requests 1 and 2
    // under way, answer 1 finds 2 there and leaves the experience alone, but onSent is still
    // called for it.
    const std::uint64_t sequence = ++_transactionSequence;
    auto sent = [this, sequence, onSent](std::shared_ptr<backend::PayloadTransactionCollectible> answer) {
        if (sequence == _transactionSequence) KeepExperience(answer);
        if (onSent) onSent(answer);
    };
    auto failed = [this, onFailed] {
        // The flag stays set until the next SetupCollectibleObject. A win after a failed record
        // therefore goes home without waiting for an answer, as DoOutro checks it first.
        _transactionFailed = true;
        if (onFailed) onFailed();
        // A won play waiting for its record will not get one: its outro ends on the homepage.
        if (_outroWaitForPayloadCR) {
            StopRoutine(*_outroWaitForPayloadCR);
            _outroWaitForPayloadCR.reset();
            OutroDone();
        }
    };
    RequestCollectibleTransaction(sent, failed);
}

void TumbraCollectibleLocationState::DoCollectibleTransactionSuccess(
    std::shared_ptr<backend::PayloadTransactionCollectible> answer) {
    session::IUserGameDataManager* user = _userGameDataManager();
    // The stock is copied before the base call, which may replace it with the answer's. The
    // difference between the two tells ReconcileSpentCounts how much was taken off.
    backend::IdCounts stockBefore = user ? user->Spendables() : backend::IdCounts{};
    session::GameCollectibleLocationState::DoCollectibleTransactionSuccess(answer);
    // Only now do the in-flight totals count as sent, and the next record is measured against
    // them.
    _spendablesSentBefore = _spendablesInFlight;
    _accomplishmentsSentBefore = _accomplishmentsInFlight;
    ReconcileSpentCounts(stockBefore);
}

// Names the first part that is missing, or returns an empty text when the answer is complete. The
// two parts checked are the ones KeepExperience reads: the experience as a whole and the entry of
// the selected chapter.
std::string TumbraCollectibleLocationState::MissingInCollectibleAnswer(
    const backend::PayloadTransactionCollectible& answer) const {
    if (!answer.experience) return "experience";
    const std::string chapterId = SelectedChapterId();
    if (!answer.experience->chapters.Find(chapterId)) return "experience of chapter " + chapterId;
    return {};
}

void TumbraCollectibleLocationState::ReconcileSpentCounts(const backend::IdCounts& stockBefore) {
    backend::OfflineManager* store = backend::OfflineManager::Instance();
    // In offline mode the HUD's counts are left as they are.
    if (store && store->UseOfflineMode()) return;
    NiraLocationGameManager* manager = _locationGameManager.Get();
    location::ILocationGameplay* play = manager ? manager->Gameplay() : nullptr;
    auto* hud = dynamic_cast<location::LocationGameplayUI*>(play ? play->GameplayUI() : nullptr);
    session::IUserGameDataManager* user = _userGameDataManager();
    if (!hud || !user || !hud->SpendablesSpent()) return;
    // The answer's stock has the uses so far taken off; the HUD shows stock less its own count.
    const std::map<std::string, int> spent = *hud->SpendablesSpent();
    // The loop walks a copy, since LowerSpendableSpent may change the HUD's own table while it
    // runs.
    for (const auto& [id, count] : spent) {
        const int* before = stockBefore.Find(id);
        const int* after = user->Spendables().Find(id);
        // With 10 in stock and 3 used the HUD shows 7. Once the answer sets the stock to 7, the
        // HUD's count has to fall by 3, or it would show 4. An id missing from a table counts as
        // 0, and a stock that rose or stayed the same changes nothing.
        const int lowered = (before ? *before : 0) - (after ? *after : 0);
        if (lowered > 0) hud->LowerSpendableSpent(id, lowered);
    }
}

void TumbraCollectibleLocationState::KeepExperience(const std::shared_ptr<backend::PayloadTransactionCollectible>& answer) {
    const std::string chapterId = SelectedChapterId();
    if (!answer || !answer->experience) {
        engine::Debug::LogError("TumbraCollectibleLocationState: the transaction's answer has no experience; no record is kept");
        return;
    }
    backend::PayloadExperienceInfo* entry = answer->experience->chapters.Find(chapterId);
    if (!entry) {
        engine::Debug::LogError("TumbraCollectibleLocationState: the transaction's answer has no experience of chapter " +
                                chapterId + "; no record is kept");
        return;
    }
    // The record is the experience after the gain, not yet graduated: the gain is in currentXP.
    _didLevelUp = entry->LevelsUp();
    // The entry points into the answer, so the level is raised there too, and onSent, which is
    // called after this, sees the new level. The XP fields keep the values that came with the
    // answer.
    if (_didLevelUp) {
        answer->experience->level += 1;
        entry->level += 1;
    }
    // Setting this lets a waiting outro go on, as OutroWaitForPayload checks for it once a frame.
    _experienceInfo = *entry;
    if (_userGameDataManagerTumbra) {
        auto& table = _userGameDataManagerTumbra->Experience();
        // The player may have no experience table yet, so one is made before the chapter's entry
        // is stored.
        if (!table) table.emplace();
        table->Set(chapterId, *entry);
        _userGameDataManagerTumbra->UpdateUserData();
    }
}

void TumbraCollectibleLocationState::DoCollectibleTransactionErrorTimeout(backend::IWebService* webService) {
    session::GameCollectibleLocationState::DoCollectibleTransactionErrorTimeout(webService);
    // The wait is stopped without OutroDone, unlike in the failure handler of
    // DoReadyToSendCollectibleTransaction. With the handle reset, a failure reported later does
    // not end the outro from there.
    if (_outroWaitForPayloadCR) {
        StopRoutine(*_outroWaitForPayloadCR);
        _outroWaitForPayloadCR.reset();
    }
}

void TumbraCollectibleLocationState::CollectibleTransactionAnswered() {
    // Mid-play records are answered too: only the post-game screens end this state.
}

// --- the outro -----------------------------------------------------------------------------------

void TumbraCollectibleLocationState::DoOutro(bool isWin) {
    CollectibleCollectionFlowUITumbra* flow = TumbraFlow();
    if (!flow) {
        engine::Debug::LogError(kWrongFlow);
        OutroDone();
        return;
    }
    // A lost play shows its screens at once, with whatever experience has arrived by then. Only a
    // win waits for its record.
    if (!isWin) {
        OutroLose(*flow);
        return;
    }
    core::IAppDataManager* app = _appDataManager();
    const bool signedIn = app && !app->GetAuthToken().empty();
    // No record will come (the transaction failed, or a guest sends none): home without screens.
    if (_transactionFailed || !signedIn) {
        OutroDone();
        return;
    }
    // A second outro event replaces the routine that is waiting, so the screens are not queued
    // twice.
    if (_outroWaitForPayloadCR) StopRoutine(*_outroWaitForPayloadCR);
    _outroWaitForPayloadCR = StartRoutine(OutroWaitForPayload());
}

// Checks once a frame for the record that KeepExperience stores. The routine has no time limit of
// its own: a transaction that fails or times out stops it from outside, through
// _outroWaitForPayloadCR.
engine::Routine TumbraCollectibleLocationState::OutroWaitForPayload() {
    const std::uint64_t visit = VisitToken();
    for (;;) {
        if (!IsCurrentVisit(visit)) co_return;
        if (_experienceInfo) {
            // Reset before the screens are queued, because from here on nothing is waiting. A
            // failure that arrives later then finds no handle and does not call OutroDone while
            // the screens are open.
            _outroWaitForPayloadCR.reset();
            if (CollectibleCollectionFlowUITumbra* flow = TumbraFlow())
                OutroWin(*flow);
            else
                OutroDone();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void TumbraCollectibleLocationState::OutroLose(CollectibleCollectionFlowUITumbra& flow) {
    // A record that has not arrived counts as no gain, and the loss then shows just the game-over
    // screen. From 1 XP gained upwards the experience and unlock screens take its place.
    if (!_experienceInfo || _experienceInfo->gained < 1) {
        auto gameOver = std::make_shared<TumbraPostgameGameOverUI::TumbraOutroUIDataGameOver>();
        gameOver->IsPreviewMode = false;
        flow.AddOutroScreen(gameOver);
    } else {
        PrepareXPLevelUpOutroScreen(flow);
        PrepareSpendablesUnlockedOutroScreens(flow);
        PrepareCollectiblesUnlockedOutroScreens(flow);
    }
    flow.ExecuteScreens(false);
}

void TumbraCollectibleLocationState::OutroWin(CollectibleCollectionFlowUITumbra& flow) {
    // One branch is nullptr, so the conditional makes a temporary shared_ptr. The const reference
    // keeps it alive to the end of the method.
    const std::shared_ptr<TumbraDataCollectible>& forest =
        _dataManagerTumbra ? _dataManagerTumbra->ForestDataCollectible() : nullptr;
    // The forest chapter shows the health potion as collected in place of the XP screen. A forest
    // that is not null also means that _dataManagerTumbra is set, so the lines inside use it
    // without another check.
    if (forest && forest->Id == SelectedChapterId()) {
        std::vector<std::shared_ptr<TumbraDataSpendable>> earned;
        if (_dataManagerTumbra->HealthPotionSpendable()) earned.push_back(_dataManagerTumbra->HealthPotionSpendable());
        AddOutroDataSpendablesCollected(flow, earned);
    } else {
        PrepareXPLevelUpOutroScreen(flow);
    }
    PrepareSpendablesUnlockedOutroScreens(flow);
    PrepareCollectiblesUnlockedOutroScreens(flow);
    flow.ExecuteScreens(true);
}

void TumbraCollectibleLocationState::PrepareXPLevelUpOutroScreen(CollectibleCollectionFlowUITumbra& flow) {
    if (!_experienceInfo) return;
    const backend::PayloadExperienceInfo& r = *_experienceInfo;
    if (_didLevelUp) {
        auto screen = std::make_shared<TumbraPostgameXPLevelUpUI::TumbraOutroUIDataLevelUp>();
        screen->XPGained = r.gained;
        // The stored level counts from 0 and the screen's from 1. KeepExperience has already
        // raised the stored one: a chapter that goes up from level 2 is stored as 3 and shown as
        // 4.
        screen->NewLevel = r.level + 1;
        if (std::shared_ptr<TumbraDataCollectible> chapter = SelectedChapter()) {
            screen->ChapterName = chapter->GetItemDisplayName();
            screen->ChapterSprite = chapter->Texture;
        }
        flow.AddOutroScreen(screen);
        return;
    }
    auto screen = std::make_shared<TumbraPostgameXPLevelUpUI::TumbraOutroUIDataXPEarned>();
    screen->XPGained = r.gained;
    screen->CurrentLevel = r.level + 1;
    // A next level of 0 is the top of the ladder: nothing remains and nothing fills.
    if (r.nextLevelXP > 0) {
        // With currentXP at 30 and nextLevelXP at 120, 90 XP remain and the bar stands at 0.25.
        screen->XPRemainingToLevelUp = r.nextLevelXP - r.currentXP;
        screen->PercentToNextLevel = static_cast<float>(r.currentXP) / static_cast<float>(r.nextLevelXP);
    }
    flow.AddOutroScreen(screen);
}

void TumbraCollectibleLocationState::PrepareSpendablesUnlockedOutroScreens(CollectibleCollectionFlowUITumbra& flow) {
    if (!_userGameDataManagerTumbra) return;
    session::IGameDataManager* game = _gameDataManager();
    for (const std::string& id : _userGameDataManagerTumbra->GetUnlockedSpendables()) {
        // An id that is not in the snapshot taken before the play is new. It is searched for by
        // value, so the order of the two lists does not matter here, unlike for the chapters
        // below.
        if (std::find(_pregameSpendablesUnlocked.begin(), _pregameSpendablesUnlocked.end(), id) !=
            _pregameSpendablesUnlocked.end())
            continue;
        auto spendable = std::dynamic_pointer_cast<TumbraDataSpendable>(game ? game->GetSpendable(id) : nullptr);
        if (!spendable) {
            engine::Debug::LogError("TumbraCollectibleLocationState: no definition of the unlocked spendable " + id +
                                    "; no screen for it");
            continue;
        }
        // A spendable with an unlock level below 1 is not one the player gains by levelling up, so
        // it is passed over without an error.
        if (spendable->UnlockAtLevel < 1) continue;
        AddOutroDataNewWeapon(flow, *spendable);
    }
}

void TumbraCollectibleLocationState::PrepareCollectiblesUnlockedOutroScreens(CollectibleCollectionFlowUITumbra& flow) {
    if (!_userGameDataManagerTumbra) return;
    session::IGameDataManager* game = _gameDataManager();
    const std::vector<std::string> now = _userGameDataManagerTumbra->GetUnlockedCollectibles();
    // With A and B unlocked before and A, B and C now, the third place has no earlier entry, so
    // only C gets a screen.
    for (size_t i = 0; i < now.size(); ++i) {
        // Compared place by place: both lists follow the player's collectible table.
        if (i < _pregameCollectiblesUnlocked.size() && _pregameCollectiblesUnlocked[i] == now[i]) continue;
        auto chapter = std::dynamic_pointer_cast<TumbraDataCollectible>(game ? game->GetCollectible(now[i]) : nullptr);
        if (!chapter) {
            engine::Debug::LogError("TumbraCollectibleLocationState: no definition of the unlocked chapter " + now[i] +
                                    "; no screen for it");
            continue;
        }
        auto screen = std::make_shared<TumbraPostgameChapterUnlockUI::TumbraOutroUIDataChapterUnlockScreen>();
        screen->Name = chapter->GetItemDisplayName();
        screen->Icon = chapter->Texture;
        screen->Color = chapter->UIColor.ToColor();
        flow.AddOutroScreen(screen);
    }
}

void TumbraCollectibleLocationState::AddOutroDataSpendablesCollected(
    CollectibleCollectionFlowUITumbra& flow, const std::vector<std::shared_ptr<TumbraDataSpendable>>& spendables) {
    auto screen = std::make_shared<TumbraSpendablesCollectedSummaryUI::TumbraOutroUIDataSpendablesEarnedScreen>();
    for (const auto& spendable : spendables)
        if (spendable) screen->SpendablesCollected.Set(spendable->DisplayName.ToString(), spendable->Texture);
    const std::shared_ptr<TumbraDataCollectible>& training =
        _dataManagerTumbra ? _dataManagerTumbra->TrainingDataCollectible() : nullptr;
    // The button belongs to the training chapter alone. Without a training definition it is not
    // shown.
    screen->DoShowKeepGoingButton = training && training->Id == SelectedChapterId();
    flow.AddOutroScreen(screen);
}

void TumbraCollectibleLocationState::AddOutroDataNewWeapon(CollectibleCollectionFlowUITumbra& flow,
                                                           const TumbraDataSpendable& spendable) {
    // The ids outlive the screens: SendTappedButton reports all of them, and OnOutroGoToTraining
    // stores the first as the weapon to highlight.
    _unlockedSpendableIDs.push_back(spendable.Id);
    _lastUnlockedSpendableId = spendable.Id;
    auto screen = std::make_shared<TumbraPostgameWeaponUnlockUI::TumbraOutroUIDataWeaponUnlockScreen>();
    screen->Name = spendable.DisplayName.ToString();
    screen->Description = spendable.Description.ToString();
    screen->Icon = spendable.Texture;
    screen->Color = spendable.UIColor.ToColor();
    flow.AddOutroScreen(screen);
}

// --- the post-game buttons -----------------------------------------------------------------------

void TumbraCollectibleLocationState::SendTappedButton(const std::string& screen, const std::string& button,
                                                      const std::optional<std::string>& goToCollectibleId) {
    host::IPlatformService* platform = _platformService();
    // Without a platform service only the report is lost. The callers do their own work after this
    // call, so the buttons still lead on.
    if (!platform) return;
    host::TappedButtonInTumbraPayload payload;
    if (core::IAppDataManager* app = _appDataManager()) {
        payload.gameSessionId = app->GetSessionId("Game");
        payload.gameId = app->GetGameIdSelected();
    }
    const std::string chapterId = SelectedChapterId();
    payload.collectibleId = chapterId;
    payload.screen = screen;
    payload.button = button;
    payload.goToCollectibleId = goToCollectibleId;
    const backend::PayloadExperienceInfo* record = nullptr;
    if (_userGameDataManagerTumbra && _userGameDataManagerTumbra->Experience())
        record = _userGameDataManagerTumbra->Experience()->Find(chapterId);
    // The record comes from the player's table and not from _experienceInfo, so a level can be
    // reported even when this play brought no answer. KeepExperience puts the newest record into
    // that table.
    if (record) {
        // The level is sent as stored, without the 1 that the post-game screens add.
        payload.level = std::to_string(record->level);
        payload.xp = record->currentXP;
    }
    // With nothing unlocked the field is left as it is, rather than set to an empty list.
    if (!_unlockedSpendableIDs.empty()) payload.spendableIds = _unlockedSpendableIDs;
    platform->SendPayloadAnalytic(payload);
}

// The handlers for next, return to homepage and keep training only report the tap. The ones for
// completed, play again and go to training also end the play, through OutroDone.
void TumbraCollectibleLocationState::OnTumbraOutroScreenNextSelected(const std::string& screen) {
    SendTappedButton(screen, Button::Next, std::nullopt);
}

void TumbraCollectibleLocationState::OnOutroCompleted(const std::string& screen) {
    SendTappedButton(screen, Button::BackHome, std::nullopt);
    OutroDone();
}

void TumbraCollectibleLocationState::OnOutroReturnToHomepage(const std::string& screen) {
    SendTappedButton(screen, Button::BackHome, std::nullopt);
}

void TumbraCollectibleLocationState::OnOutroReplayCurrent(const std::string& screen) {
    const std::string chapterId = SelectedChapterId();
    SendTappedButton(screen, Button::PlayAgain, chapterId);
    // The redirect has to be in place before OutroDone leads to the homepage, which can then open
    // the same chapter again.
    session::GameHomepageState::SetCollectibleRedirectID(chapterId);
    OutroDone();
}

void TumbraCollectibleLocationState::OnOutroGoToTraining(const std::string& screen) {
    const std::shared_ptr<TumbraDataCollectible>& training =
        _dataManagerTumbra ? _dataManagerTumbra->TrainingDataCollectible() : nullptr;
    // The constant id stands in when there is no training definition, so the button still has a
    // chapter to lead to.
    const std::string trainingId = training ? training->Id : std::string(TrainingConstants::Id);
    SendTappedButton(screen, Button::GoTo, trainingId);
    // Written even when nothing was unlocked, so that a weapon stored by an earlier play does not
    // stay highlighted. With several unlocked, the first one is taken.
    engine::Engine::Current().GetPrefs().SetString(
        kHighlightWeaponKey, _unlockedSpendableIDs.empty() ? std::string() : _unlockedSpendableIDs.front());
    session::GameHomepageState::SetCollectibleRedirectID(trainingId);
    OutroDone();
}

void TumbraCollectibleLocationState::OnOutroKeepTraining(const std::string& screen) {
    SendTappedButton(screen, Button::KeepTraining, std::nullopt);
}

// --- the spendables-depleted offer ---------------------------------------------------------------

void TumbraCollectibleLocationState::ShowImpulsePurchasePanel(const std::shared_ptr<session::DataCollectible>& collectible) {
    // The play is paused before the offer opens. It goes on through ResumeGame after a purchase,
    // or is ended by ImpulseOfferEnded without one.
    if (NiraLocationGameManager* manager = _locationGameManager.Get()) manager->PauseGame();
    session::GameCollectibleLocationState::ShowImpulsePurchasePanel(collectible);
}

void TumbraCollectibleLocationState::ImpulsePurchaseSpendableTransactionDone() {
    session::GameCollectibleLocationState::ImpulsePurchaseSpendableTransactionDone();
    // The potion offer's purchase is the chapter's rescue; the chapter resumes itself.
    if (_onHealthPotionImpulsePurchaseCallback) {
        AnswerHealthPotion(true);
        return;
    }
    // This was the depletion offer, which paused the play in ShowImpulsePurchasePanel, so the play
    // is resumed here.
    if (NiraLocationGameManager* manager = _locationGameManager.Get()) manager->ResumeGame();
}

// Replaces the base class's handling instead of adding to it: an offer that could not be loaded
// counts as one that ended without a purchase, just as a refused transaction does.
void TumbraCollectibleLocationState::DoImpulsePurchaseDataLoadError(backend::IWebService* webService) {
    host::DeveloperLog::LogError("TumbraCollectibleLocationState: impulse offer not loaded: " +
                                 (webService ? webService->Error() : std::string()));
    ImpulseOfferEnded();
}

void TumbraCollectibleLocationState::ImpulsePurchaseSpendableTransactionRefused() {
    ImpulseOfferEnded();
}

void TumbraCollectibleLocationState::ShowInsufficientSpendablesPanel(
    const std::shared_ptr<session::DataCollectible>& /*collectible*/, const SpriteStates& /*spendables*/) {
    // Every way an offer ends without a purchase (closed, timed out, refused by the host, empty)
    // reaches here; a chapter has no pack sheet to fall back on.
    ImpulseOfferEnded();
}

void TumbraCollectibleLocationState::ImpulseOfferEnded() {
    // The stored callback tells which offer is open: when it is set, it is the health potion's;
    // when it is empty, the depletion offer.
    if (_onHealthPotionImpulsePurchaseCallback) {
        AnswerHealthPotion(false);
        return;
    }
    // The depletion offer: the paused play ends as a failed purchase.
    NiraLocationGameManager* manager = _locationGameManager.Get();
    auto* play = dynamic_cast<location::LocationGameplay*>(manager ? manager->Gameplay() : nullptr);
    if (!play) {
        engine::Debug::LogError("TumbraCollectibleLocationState: no chapter gameplay to end after the offer");
        return;
    }
    // The gameplay ends the play itself, so ResumeGame is not called on this path.
    play->DoImpulsePurchaseFailed();
}

void TumbraCollectibleLocationState::DoUserConfirmImpulsePurchase(bool isCoinExchange) {
    // The potion is bought as any offer is; the chapter hears of it once the purchase is recorded.
    session::GameCollectibleLocationState::DoUserConfirmImpulsePurchase(isCoinExchange);
}

// --- the health-potion offer ---------------------------------------------------------------------

void TumbraCollectibleLocationState::ShowHealthPotionImpulsePurchasePanel(std::shared_ptr<session::DataSpendable> potion,
                                                                          PotionReply callback) {
    // Kept before anything can fail, so that each way out below can answer through it.
    // AnswerHealthPotion empties it again, which limits an offer to one reply.
    _onHealthPotionImpulsePurchaseCallback = std::move(callback);
    impulsePurchaseItem.reset();
    if (!potion) {
        engine::Debug::LogError("TumbraCollectibleLocationState: no health potion definition; no offer");
        AnswerHealthPotion(false);
        return;
    }
    auto parameters = std::make_shared<backend::RequestImpulsePurchaseSpendablesData::Parameters>();
    core::IAppDataManager* app = _appDataManager();
    parameters->authToken = app ? app->GetAuthToken() : std::string();
    parameters->gameId = app ? app->GetGameIdSelected() : std::string();
    // The offer is for a single potion.
    parameters->spendables = {{potion->Id, 1}};
    auto request = std::make_shared<backend::RequestImpulsePurchaseSpendablesData>(parameters);
    request->onSuccess += ForVisit([this](std::shared_ptr<backend::PayloadImpulsePurchaseItem> item) {
        DoHealthPotionPurchaseDataLoadSuccess(item);
    });
    // Error, drop and timeout share one handler, because to the waiting chapter all three mean the
    // same: no potion came.
    auto failed = ForVisit([this](backend::IWebService* webService) { DoHealthPotionPurchaseDataLoadError(webService); });
    request->onError += failed;
    request->onDrop += failed;
    request->onTimeout += failed;
    request->Send();

    if (meta::ImpulsePurchaseUI* panel = _impulsePurchasePanel()) {
        panel->AddDataCollectible(potion->DisplayName.ToString());
        panel->OnPurchaseFailed = engine::Bind(this, &TumbraCollectibleLocationState::DoHealthPotionPurchaseFailed);
        // Both denial callbacks are cleared, so that handlers left from an earlier offer are not
        // called for the potion.
        panel->OnPurchaseDeniedExplicit = nullptr;
        panel->OnPurchaseDeniedCountdownExpired = nullptr;
    }
}

void TumbraCollectibleLocationState::DoHealthPotionPurchaseDataLoadSuccess(
    std::shared_ptr<backend::PayloadImpulsePurchaseItem> item) {
    // Nobody waits for a reply any more, for example because CleanupState has dropped the
    // callback, so a late answer opens no panel.
    if (!_onHealthPotionImpulsePurchaseCallback) return;
    if (!item) {
        // An answer without an item is treated as a failed load. The handler accepts a null web
        // service and then logs no error text.
        DoHealthPotionPurchaseDataLoadError(nullptr);
        return;
    }
    backend::PayloadImpulsePurchaseData offer;
    offer.ImpulsePurchase = *item;
    // Stored before ShowImpulseOffer opens the offer, so that the purchase steps that follow find
    // the item already set.
    impulsePurchaseItem = offer;
    if (!_impulsePurchasePanel()) {
        engine::Debug::LogError("TumbraCollectibleLocationState: no impulse panel to offer the potion on");
        AnswerHealthPotion(false);
        return;
    }
    ShowImpulseOffer(*item);
}

void TumbraCollectibleLocationState::DoHealthPotionPurchaseDataLoadError(backend::IWebService* webService) {
    host::DeveloperLog::LogError("TumbraCollectibleLocationState: the health potion offer was not loaded: " +
                                 (webService ? webService->Error() : std::string()));
    // Not left paused: the chapter hears that no potion came.
    AnswerHealthPotion(false);
}

void TumbraCollectibleLocationState::DoHealthPotionPurchaseFailed() { AnswerHealthPotion(false); }

void TumbraCollectibleLocationState::AnswerHealthPotion(bool bought) {
    // The callback is taken out before it is called. A second end of the same offer then finds
    // nothing to answer, and a new offer started from inside the callback is not wiped out
    // afterwards.
    PotionReply callback = std::move(_onHealthPotionImpulsePurchaseCallback);
    // A moved-from callable need not be empty, so it is cleared by hand. Other methods test it to
    // learn whether a potion offer is open.
    _onHealthPotionImpulsePurchaseCallback = nullptr;
    if (callback) callback(bought);
}

}  // namespace chapters
