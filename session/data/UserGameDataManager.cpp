/*
 * Keeps one player's state for the selected game: a request loads it, transaction answers change
 * it, and in offline mode each update is written to the store. A load goes from the request to
 * ProcessPayloadUserGameData, then to the challenge request, the caller's callback and a last
 * UpdateUserData. The spendables map is shared with the payload it came from, while received
 * collectibles are added to a table the manager holds itself. Replacing spendables therefore swaps
 * a pointer, which is null until the first load, transaction or call of Spendables().
 */
#include "session/data/UserGameDataManager.h"

#include <algorithm>

#include "backend/offline/OfflineManager.h"
#include "backend/requests/RequestChallenge.h"
#include "backend/requests/RequestUserGameData.h"
#include "backend/web/BackendServices.h"
#include "backend/web/RequestImpl.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "engine/compat/Parse.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace session {

namespace {

// Null when there is no app controller; SelectedGameId and AuthToken then fall back to empty
// strings.
core::IAppDataManager* AppDataManager() {
    core::IAppController* controller = backend::BackendServices::GetAppController();
    return controller ? controller->GetAppDataManager() : nullptr;
}

// Leaves out the entries of a player-state count table that are below 0: no count the player
// holds is, and sums and balances built on one go wrong. Each is logged.
void DropNegativeCounts(IUserGameDataManager::Counts& counts, const char* what) {
    // Erase returns the entry after the removed one, so only a kept entry advances the iterator. A
    // count of 0 stays, -1 goes. The log line reads the entry first, as it is gone after the
    // erase.
    for (auto it = counts.begin(); it != counts.end();) {
        if (it->second >= 0) {
            ++it;
            continue;
        }
        engine::Debug::LogError(std::string("UserGameDataManager: the player state's ") + what + " " + it->first +
                                " has a count of " + std::to_string(it->second) + "; the entry is left out.");
        it = counts.Erase(it);
    }
}

// Joins the names into one error, for example "collectibles received, spendables"; an empty list
// logs nothing.
void LogMissingMaps(const char* payloadName, const std::vector<const char*>& missing) {
    if (missing.empty()) return;
    std::string names;
    for (const char* name : missing) names += std::string(names.empty() ? "" : ", ") + name;
    engine::Debug::LogError(std::string("UserGameDataManager: the ") + payloadName + " has no " + names +
                            "; read as empty.");
}

}  // namespace

void UserGameDataManager::Cleanup() {
    DataManager::Cleanup();
    // The requests are disposed before the pointers are dropped, because releasing this reference
    // alone need not end a request that something else still holds.
    if (_userGameDataRequest) _userGameDataRequest->Dispose();
    if (_challengeRequest) _challengeRequest->Dispose();
    _userGameDataRequest.reset();
    _challengeRequest.reset();
}

std::string UserGameDataManager::SelectedGameId() const {
    core::IAppDataManager* appData = AppDataManager();
    return appData ? appData->GetGameIdSelected() : std::string();
}

std::string UserGameDataManager::AuthToken() const {
    core::IAppDataManager* appData = AppDataManager();
    return appData ? appData->GetAuthToken() : std::string();
}

// Creates an empty map on first use so that there is something to refer to. The reference belongs
// to the current map: a later load, transaction or UpdateSpendables points the manager at another
// one, so don't keep it across those.
IUserGameDataManager::Counts& UserGameDataManager::Spendables() {
    if (!spendables) spendables = std::make_shared<Counts>();
    return *spendables;
}

void UserGameDataManager::LoadUserGameData(Callback successCallback, Callback errorCallback) {
    auto parameters = std::make_shared<backend::RequestUserGameData::Parameters>();
    parameters->gameId = SelectedGameId();
    parameters->authToken = AuthToken();
    auto request = std::make_shared<backend::RequestUserGameData>(parameters);
    // The answer may come after this manager was destroyed with its scene: it then goes nowhere.
    engine::Ref<UserGameDataManager> self(this);
    request->onSuccess = [self, successCallback](std::shared_ptr<backend::PayloadUserGameData> payload) {
        if (self) self->LoadUserGameDataSuccess(std::move(payload), successCallback);
    };
    // Error, timeout and drop share one handler, so the caller's errorCallback is reached
    // whichever way the request fails.
    auto failed = [self, errorCallback](backend::IWebService*) {
        if (self) self->LoadUserGameDataError(errorCallback);
    };
    request->onError = failed;
    request->onTimeout = failed;
    request->onDrop = failed;
    // Stored before Send, so the member already names this request if an answer arrives during the
    // call.
    _userGameDataRequest = request;
    request->Send();
}

// The order matters: the challenge request needs the challenge info that processing the payload
// sets, and the callback must find the player state in place. The callback does not wait for the
// challenge answer. The closing UpdateUserData also records what the callback changed.
void UserGameDataManager::LoadUserGameDataSuccess(std::shared_ptr<backend::PayloadUserGameData> payload,
                                                  const Callback& successCallback) {
    ProcessPayloadUserGameData(std::move(payload));
    LoadCurrentChallengeData();
    if (successCallback) successCallback();
    UpdateUserData();
}

// The player state held before the failed load is left as it was.
void UserGameDataManager::LoadUserGameDataError(const Callback& errorCallback) {
    if (errorCallback) errorCallback();
}

void UserGameDataManager::ProcessPayloadUserGameData(std::shared_ptr<backend::PayloadUserGameData> payload) {
    if (!payload) {
        engine::Debug::LogError("UserGameDataManager: the player-state answer is missing; read as an empty player.");
        payload = std::make_shared<backend::PayloadUserGameData>();
    }
    // Both tables are filtered before they are taken over below, so no negative count from a
    // loaded answer enters the manager's state.
    DropNegativeCounts(payload->spendables, "spendable");
    DropNegativeCounts(payload->collectibles, "collectible");
    collectibles = payload->collectibles;
    _isGiftboxRewarded = payload->IsGiftboxRewarded;
    _isReturningUser = payload->IsReturningUser;
    _highScore = payload->highScore;
    _profileURL = payload->ProfileURL;
    // The answer's own map: offline answers are the stored state, and changes to it are kept.
    spendables = std::shared_ptr<Counts>(payload, &payload->spendables);
    coins = payload->coins;
    // An answer without challenges leaves the three challenge fields at their earlier values.
    if (payload->challenges) {
        challenges = payload->challenges->schedule;
        currrentChallengeInfo = payload->challenges->currentChallenge;
        previousChallengeInfo = payload->challenges->previousResult;
    }
    UpdateUserData();
}

void UserGameDataManager::LoadCurrentChallengeData() {
    // Without a current challenge there is no id to ask for, so nothing is sent.
    if (!currrentChallengeInfo) return;
    auto parameters = std::make_shared<backend::RequestChallenge::Parameters>();
    parameters->challengeId = currrentChallengeInfo->id;
    parameters->authToken = AuthToken();
    auto request = std::make_shared<backend::RequestChallenge>(parameters);
    engine::Ref<UserGameDataManager> self(this);
    request->onSuccess = [self](std::shared_ptr<backend::PayloadChallenge> answer) {
        if (self) self->currentChallengeData = std::move(answer);
    };
    // Captures nothing of the manager, so it can run after the manager is gone. A failure is only
    // logged, and currentChallengeData keeps its earlier value.
    auto failed = [](backend::IWebService*) { engine::Debug::LogError(ChallengeDataError); };
    request->onError = failed;
    request->onTimeout = failed;
    request->onDrop = failed;
    _challengeRequest = request;
    request->Send();
}

// True for an empty requirement; otherwise one spendable that falls short makes the result false.
bool UserGameDataManager::HasRequiredSpendables(const Counts& spendablesRequired) const {
    bool all = true;
    for (const auto& [id, count] : spendablesRequired)
        if (!HasRequiredAmountForSpendable(id, count)) all = false;
    return all;
}

// The spendable needs an entry in the map: holding 3 meets a requirement of 3, but an id without
// an entry fails even a requirement of 0.
bool UserGameDataManager::HasRequiredAmountForSpendable(const std::string& spendableID, int requiredAmount) const {
    if (!spendables) return false;
    const int* held = spendables->Find(spendableID);
    return held && *held >= requiredAmount;
}

IUserGameDataManager::SpriteStates UserGameDataManager::GetSpendablesSpritesState(
    const Counts& spendablesRequired, const SpriteMap& spendablesSprites) const {
    SpriteStates states;
    for (const auto& [id, sprite] : spendablesSprites) {
        const int* required = spendablesRequired.Find(id);
        // Sprites without a requirement, and ids whose sprite is null, get no state. With 2 held
        // and 3 required, the sprite's state is false.
        if (!required || !sprite) continue;
        states.Set(sprite, HasRequiredAmountForSpendable(id, *required));
    }
    return states;
}

void UserGameDataManager::ProcessPayloadTransactionSpendable(std::shared_ptr<backend::PayloadTransactionSpendable> payload) {
    if (!payload) {
        engine::Debug::LogError("UserGameDataManager: the spendable transaction answer is missing; nothing changes.");
        return;
    }
    lastPayloadTransactionSpendable = payload;
    if (!payload->spendables) {
        LogMissingMaps("spendable transaction answer", {"spendables"});
        // The optional must hold a map before its address is taken below.
        payload->spendables.emplace();
    }
    // Points at the map inside the payload while sharing ownership of the whole payload, so the
    // map lives as long as this pointer does. The answer's map replaces the held one; it is not
    // added to it.
    spendables = std::shared_ptr<Counts>(payload, &*payload->spendables);
    coins = payload->coins;
    UpdateUserData();
}

void UserGameDataManager::ProcessPayloadTransactionCollectible(
    std::shared_ptr<backend::PayloadTransactionCollectible> payload) {
    if (!payload) {
        engine::Debug::LogError("UserGameDataManager: the collectible transaction answer is missing; nothing changes.");
        return;
    }
    lastPayloadTransactionCollectible = payload;
    // The gaps are noted before the empty maps are filled in, since afterwards both would look
    // present.
    std::vector<const char*> missing;
    if (!payload->collectiblesReceived) missing.push_back("collectibles received");
    if (!payload->spendables) missing.push_back("spendables");
    LogMissingMaps("collectible transaction answer", missing);
    if (!payload->collectiblesReceived) payload->collectiblesReceived.emplace();
    if (!payload->spendables) payload->spendables.emplace();

    // Collectibles are added to what is held, while spendables are replaced by the answer's map.
    // Holding 2 of a collectible and receiving 1 gives 3, so processing the same answer twice
    // would count it twice.
    IncrementCollectibles(*payload->collectiblesReceived);
    spendables = std::shared_ptr<Counts>(payload, &*payload->spendables);
    UpdateUserData();
    // Listeners may start flows that change the answer's maps: walk a copy of the ids.
    const std::vector<std::string> received = payload->collectiblesReceived->Keys();
    // Runs after the state is updated, so a listener reads the new counts. The callback is tested
    // for each id, as a listener may clear it.
    for (const std::string& id : received)
        if (_onNewCollectibleSequence) _onNewCollectibleSequence(id);
}

void UserGameDataManager::IncrementCollectibles(const Counts& collectiblesReceived) {
    for (const auto& [id, count] : collectiblesReceived) collectibles[id] += count;
}

// Shares the caller's map and neither saves nor notifies. Null is accepted and reads as no
// spendables held.
void UserGameDataManager::UpdateSpendables(std::shared_ptr<Counts> value) { spendables = std::move(value); }

void UserGameDataManager::UpdateUserCoins(const std::string& text) {
    int32_t value = 0;
    // Text that does not parse as an integer leaves the coins unchanged and triggers no update.
    if (!engine::compat::TryParseInt(text, value)) return;
    coins = value;
    UpdateUserData();
}

void UserGameDataManager::UpdateUserData() {
    DataManager::UpdateUserData();
    // With no spendables map nothing is saved, so an update before the first load does not
    // overwrite the stored state with an empty one.
    if (!spendables) return;
    backend::OfflineManager* store = backend::OfflineManager::Instance();
    if (!store || !store->UseOfflineMode()) return;
    std::shared_ptr<backend::PayloadUserGameData> state = CreatePayloadUserGameData();
    store->SaveUserGameData(state.get(), SelectedGameId());
}

// The map's contents are assigned, not its pointer, so the snapshot is separate from the live
// spendables. High score, profile URL and challenges are not carried over and keep the payload's
// defaults.
std::shared_ptr<backend::PayloadUserGameData> UserGameDataManager::CreatePayloadUserGameData() const {
    auto state = std::make_shared<backend::PayloadUserGameData>();
    if (spendables) state->spendables = *spendables;
    state->collectibles = collectibles;
    state->coins = coins;
    state->IsGiftboxRewarded = _isGiftboxRewarded;
    state->IsReturningUser = _isReturningUser;
    return state;
}

std::string UserGameDataManager::GetCurrentChallengeId() const {
    return currrentChallengeInfo ? currrentChallengeInfo->id : std::string();
}

// Without a current challenge this is a default DateTime, so check GetCurrentChallengeId for empty
// first.
engine::compat::DateTime UserGameDataManager::GetCurrentChallengeEndDateTime() const {
    return currrentChallengeInfo ? currrentChallengeInfo->EndsAt() : engine::compat::DateTime();
}

std::string UserGameDataManager::GetLastTransactionCollectibleId() const {
    return lastPayloadTransactionCollectible ? lastPayloadTransactionCollectible->id : std::string();
}

std::string UserGameDataManager::GetLastTransactionSpendableId() const {
    return lastPayloadTransactionSpendable ? lastPayloadTransactionSpendable->id.ToString() : std::string();
}

bool UserGameDataManager::IsItemOnCurrentChallenge(const std::string& itemId) const {
    // False until the challenge answer has arrived, and also when that answer has no items.
    if (!currentChallengeData || !currentChallengeData->items) return false;
    const backend::ChallengeItems& items = *currentChallengeData->items;
    auto has = [&](const std::vector<std::string>& ids) { return std::find(ids.begin(), ids.end(), itemId) != ids.end(); };
    return has(items.collectibles) || has(items.spendables);
}

// Having an entry is enough; its count is not looked at.
bool UserGameDataManager::IsCollectibleUnlocked(const std::string& collectibleId) const {
    return collectibles.Contains(collectibleId);
}

// Spendables have no locked state here: every id gives true, even an unknown one.
bool UserGameDataManager::IsSpendableUnlocked(const std::string&) const { return true; }

int UserGameDataManager::GetUserSpendableAmount(const std::string& spendableID) const {
    const int* held = spendables ? spendables->Find(spendableID) : nullptr;
    // -1 means no entry, which differs from an entry with count 0; don't add the result to a sum
    // unchecked.
    return held ? *held : -1;
}

int UserGameDataManager::GetUserCollectibleAmount(const std::string& collectibleID) const {
    const int* held = collectibles.Find(collectibleID);
    return held ? *held : -1;
}

}  // namespace session
