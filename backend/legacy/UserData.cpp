/*
 * Holds the player's spendables, coins, collectibles and experience, and carries transactions
 * through a round trip to the backend. An update changes the local data, attaches a result
 * handler, passes the record to the registered sender and raises the update callback. When the
 * answer comes, the handler detaches itself and raises the callbacks for the outcome; spendable
 * and collectible answers first write their figures over the local ones. Data, callbacks and
 * pending flags sit together in one UserDataStatics object in the engine's registry, which the
 * static methods and the free handlers share.
 */
#include "backend/legacy/UserData.h"

#include "backend/legacy/DatabaseManager.h"
#include "backend/legacy/ILegacyTransactionSender.h"
#include "backend/offline/OfflineManager.h"
#include "backend/transactions/SpendableCounts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace backend {

namespace {

// Declared ahead of the struct because its handler members are initialised with these addresses.
void SpendableAnswered(std::shared_ptr<PayloadTransactionSpendable> payload, bool success);
void CollectibleAnswered(std::shared_ptr<PayloadTransactionCollectible> payload, bool success);
void ThresholdAnswered(std::shared_ptr<PayloadThresholdLevelUpdate> payload);

struct UserDataStatics {
    Data data;
    std::string gameId;
    // Kept so that SpendableAnswered can tell its listeners which kind was sent; a later spendable
    // update overwrites it.
    SpendableTransactionCollectionType lastSpendableTransactionCollectionType =
        SpendableTransactionCollectionType::coin_transaction;
    UserData::Callback onGetPlayerStateDone;
    UserData::Callback onUserDataUpdateDone;
    UserData::Callback onCoinCountChanged;
    UserData::SpendableDoneCallback onSpendableTransactionDone;
    UserData::CollectibleDoneCallback onCollectibleTransactionDone;
    UserData::Callback onCollectibleTransactionFailed;
    UserData::ThresholdDoneCallback onThresholdLevelUpdateDone;
    // One handler per result event, attached while a send of that kind waits for its answer. A
    // second send before the answer does not attach again: one answer is handled once.
    ILegacyTransactionSender::SpendableDone::HandlerType spendableHandler{&SpendableAnswered};
    ILegacyTransactionSender::CollectibleDone::HandlerType collectibleHandler{&CollectibleAnswered};
    ILegacyTransactionSender::ThresholdDone::HandlerType thresholdHandler{&ThresholdAnswered};
    // Each flag is true while its handler is attached. Flag and subscription must change together,
    // or a handler would be attached twice or not at all.
    bool spendablePending = false;
    bool collectiblePending = false;
    bool thresholdPending = false;
};

UserDataStatics& Statics() {
    return engine::Engine::Current().GetRegistry().Get<UserDataStatics>();
}

// No manager counts as not signed in, so the transaction updates then return before touching the
// data.
bool HasAuthToken() {
    DatabaseManager* manager = DatabaseManager::Instance();
    return manager && manager->IsUserAuthenticated();
}

// A true result also means that the store exists, which SaveLocalUserGameData relies on when it
// uses Instance() unchecked.
bool IsOfflineMode() {
    OfflineManager* store = OfflineManager::Instance();
    return store && store->UseOfflineMode();
}

void Raise(const UserData::Callback& callback) {
    if (callback) callback();
}

// The requirement checks run before a spend; an id the player does not hold is logged and
// skipped rather than added with a negative count.
void Spend(const std::optional<IdCounts>& spent) {
    if (!spent) return;
    IdCounts& spendables = Statics().data.Spendables;
    for (const auto& [id, count] : *spent) {
        // The subtraction has no floor: spending 5 while holding 3 leaves -2, so the requirement
        // check beforehand is what keeps counts from going negative.
        if (int* held = spendables.Find(id))
            *held = SubtractWrapping(*held, count);
        else
            engine::Debug::LogError("Failed to spend spendable. Id not found: " + id);
    }
}

void SpendableAnswered(std::shared_ptr<PayloadTransactionSpendable> payload, bool success) {
    UserDataStatics& s = Statics();
    // Detaching and clearing the flag come before the callbacks, because a callback may start
    // another send. Done afterwards, Await would find the flag still set and attach nothing, and
    // this detach would then drop the handler that the new send needs.
    ILegacyTransactionSender::OnSendSpendableTransactionDone() -= s.spendableHandler;
    s.spendablePending = false;
    if (payload) {
        // This call and UpdateCoins each raise onUserDataUpdateDone when they change something,
        // and it is raised once more below. One answer can therefore raise it three times, so its
        // listeners must tolerate repeats.
        UserData::UpdateSpendablesLocally(payload->spendables ? &*payload->spendables : nullptr);
        UserData::UpdateCoins(payload->coins);
    }
    Raise(s.onUserDataUpdateDone);
    if (s.onSpendableTransactionDone)
        s.onSpendableTransactionDone(success, s.lastSpendableTransactionCollectionType);
}

void CollectibleAnswered(std::shared_ptr<PayloadTransactionCollectible> payload, bool success) {
    UserDataStatics& s = Statics();
    ILegacyTransactionSender::OnSendCollectibleTransactionDone() -= s.collectibleHandler;
    s.collectiblePending = false;
    // Without an answer the local spend and grant stay as applied, and just the failure callback
    // is raised.
    if (!payload) {
        Raise(s.onCollectibleTransactionFailed);
        return;
    }
    UserData::UpdateSpendablesLocally(payload->spendables ? &*payload->spendables : nullptr);
    UserData::UpdateCoins(payload->coins);
    Raise(s.onUserDataUpdateDone);
    if (success) {
        // Stored before the callback, so a listener can already read it through GetData.
        s.data.LastCollectibleTransaction = *payload;
        if (s.onCollectibleTransactionDone) s.onCollectibleTransactionDone(payload);
    } else {
        Raise(s.onCollectibleTransactionFailed);
    }
}

// Unlike the other two handlers, this one writes no figures into the local data; it passes the
// answer on as it came, null included.
void ThresholdAnswered(std::shared_ptr<PayloadThresholdLevelUpdate> payload) {
    UserDataStatics& s = Statics();
    ILegacyTransactionSender::OnSendThresholdUpdateDone() -= s.thresholdHandler;
    s.thresholdPending = false;
    if (s.onThresholdLevelUpdateDone) s.onThresholdLevelUpdateDone(payload);
}

// With no sender registered the event does not fire, so the flag stays set and later updates reuse
// the same subscription.
template <class Event, class HandlerType>
void Await(Event& event, HandlerType& handler, bool& pending) {
    if (pending) return;
    event += handler;
    pending = true;
}

// Copies the three level figures and leaves the chapters at their default; SaveLocalUserGameData
// adds those for the player's own record.
PayloadExperienceInfo ExperienceOf(const Data::XPData& xp) {
    PayloadExperienceInfo info;
    info.level = xp.Level;
    info.currentXP = xp.CurrentXP;
    info.nextLevelXP = xp.NextLevelXP;
    return info;
}

}  // namespace

Data& UserData::GetData() {
    return Statics().data;
}
const std::string& UserData::GameId() {
    return Statics().gameId;
}
void UserData::SetGameId(const std::string& gameId) {
    Statics().gameId = gameId;
}

UserData::Callback& UserData::OnGetPlayerStateDone() {
    return Statics().onGetPlayerStateDone;
}
UserData::Callback& UserData::OnUserDataUpdateDone() {
    return Statics().onUserDataUpdateDone;
}
UserData::Callback& UserData::OnCoinCountChanged() {
    return Statics().onCoinCountChanged;
}
UserData::SpendableDoneCallback& UserData::OnSpendableTransactionDone() {
    return Statics().onSpendableTransactionDone;
}
UserData::CollectibleDoneCallback& UserData::OnCollectibleTransactionDone() {
    return Statics().onCollectibleTransactionDone;
}
UserData::Callback& UserData::OnCollectibleTransactionFailed() {
    return Statics().onCollectibleTransactionFailed;
}
UserData::ThresholdDoneCallback& UserData::OnThresholdLevelUpdateDone() {
    return Statics().onThresholdLevelUpdateDone;
}

void UserData::UpdateSpendables(const SpendableTransaction& spendableTransaction, int coinsSpent,
                                const TransactionAnalytics& transactionAnalytics) {
    if (!HasAuthToken()) return;
    UserDataStatics& s = Statics();
    if (spendableTransaction.spendables_received) {
        for (const auto& [id, count] : *spendableTransaction.spendables_received) {
            if (int* held = s.data.Spendables.Find(id))
                *held = AddWrapping(*held, count);
            else
                engine::Debug::LogError("Failed to grant spendable. Id not found: " + id);
        }
    }
    // The lower coin count is announced by onUserDataUpdateDone at the end, not by
    // onCoinCountChanged.
    if (coinsSpent != 0) s.data.CoinCount = SubtractWrapping(s.data.CoinCount, coinsSpent);
    s.lastSpendableTransactionCollectionType = spendableTransaction.collection_type;
    // Attached before the send, so an answer raised during the send call itself still reaches the
    // handler.
    Await(ILegacyTransactionSender::OnSendSpendableTransactionDone(), s.spendableHandler, s.spendablePending);
    if (ILegacyTransactionSender* sender = ILegacyTransactionSender::Current())
        sender->SendSpendableTransaction(spendableTransaction, transactionAnalytics);
    Raise(s.onUserDataUpdateDone);
}

void UserData::UpdateCollectibles(const CollectibleTransaction& collectibleTransaction) {
    if (!HasAuthToken()) return;
    UserDataStatics& s = Statics();
    Spend(collectibleTransaction.spendables_spent);
    if (collectibleTransaction.collectibles_received) {
        AddCounts(s.data.Collectibles, *collectibleTransaction.collectibles_received);
    }
    Await(ILegacyTransactionSender::OnSendCollectibleTransactionDone(), s.collectibleHandler,
          s.collectiblePending);
    if (ILegacyTransactionSender* sender = ILegacyTransactionSender::Current())
        sender->SendCollectibleTransaction(collectibleTransaction);
    // Built from the data as it stands after the send, so figures from an answer that came during
    // the call are included.
    SaveLocalUserGameData();
    Raise(s.onUserDataUpdateDone);
}

void UserData::UpdateThresholdLevel(const ThresholdLevelUpdate& thresholdLevelUpdate) {
    if (!HasAuthToken()) return;
    UserDataStatics& s = Statics();
    // ThresholdAnswered brings no figures back, so this deduction stands until a later spendable
    // or collectible answer or a player state replaces the map.
    Spend(thresholdLevelUpdate.spendables_spent);
    Await(ILegacyTransactionSender::OnSendThresholdUpdateDone(), s.thresholdHandler, s.thresholdPending);
    if (ILegacyTransactionSender* sender = ILegacyTransactionSender::Current())
        sender->SendThresholdLevelUpdate(thresholdLevelUpdate);
    Raise(s.onUserDataUpdateDone);
}

void UserData::UpdatePlayerState(const PayloadUserGameData& userGameData) {
    UserDataStatics& s = Statics();
    s.data.Spendables = userGameData.spendables;
    // Spendables are replaced as a whole, but collectibles are merged: holding {a: 2, b: 1} and
    // receiving {a: 3, b: 0} gives {a: 3, b: 1}. An id is not removed or lowered to 0 here.
    for (const auto& [id, count] : userGameData.collectibles)
        if (count >= 1) s.data.Collectibles.Set(id, count);
    s.data.CoinCount = userGameData.coins;
    s.data.IsGiftboxRewarded = userGameData.IsGiftboxRewarded;
    s.data.IsReturningUser = userGameData.IsReturningUser;
    UpdateExperience(userGameData.experience ? &*userGameData.experience : nullptr);
    // Stores the record as it was received, not the merged collectibles.
    SaveLocalUserGameData(userGameData);
    Raise(s.onGetPlayerStateDone);
}

void UserData::UpdateExperience(const PayloadExperienceInfo* experience) {
    if (!experience) return;
    Data& data = Statics().data;
    data.PlayerXP = Data::XPData{experience->level, experience->currentXP, experience->nextLevelXP};
    // Created even when the record has no chapters. Chapters it does not name keep their earlier
    // figures.
    if (!data.ChapterXP) data.ChapterXP.emplace();
    for (const auto& [id, chapter] : experience->chapters)
        data.ChapterXP->Set(id, Data::XPData{chapter.level, chapter.currentXP, chapter.nextLevelXP});
}

void UserData::UpdateSpendablesLocally(const IdCounts* spendables) {
    if (!spendables) return;
    UserDataStatics& s = Statics();
    s.data.Spendables = *spendables;
    Raise(s.onUserDataUpdateDone);
}

void UserData::UpdateCoins(int count) {
    if (count < 0) return;
    UserDataStatics& s = Statics();
    s.data.CoinCount = count;
    Raise(s.onUserDataUpdateDone);
}

void UserData::UpdateCointCountLocally(int count) {
    if (count < 0) return;
    UserDataStatics& s = Statics();
    s.data.CoinCount = count;
    Raise(s.onCoinCountChanged);
}

void UserData::ClearData() {
    // Only the data is reset. The game id, the callbacks and the pending sends remain, so an
    // answer still under way writes its spendables and coins into the fresh record.
    Statics().data = Data();
}

void UserData::SaveLocalUserGameData() {
    const Data& data = Statics().data;
    PayloadUserGameData state;
    state.spendables = data.Spendables;
    state.collectibles = data.Collectibles;
    state.coins = data.CoinCount;
    state.IsGiftboxRewarded = data.IsGiftboxRewarded;
    state.IsReturningUser = data.IsReturningUser;
    // The experience is present in the saved record even when neither player nor chapter figures
    // are known; it then holds defaults.
    PayloadExperienceInfo& experience = state.experience.emplace();
    if (data.PlayerXP) experience = ExperienceOf(*data.PlayerXP);
    if (data.ChapterXP)
        for (const auto& [id, xp] : *data.ChapterXP) experience.chapters.Set(id, ExperienceOf(xp));
    SaveLocalUserGameData(state);
}

void UserData::SaveLocalUserGameData(const PayloadUserGameData& userGameData) {
    if (!IsOfflineMode()) return;
    // The store ignores an empty game id, so nothing is written before SetGameId has been given
    // one.
    OfflineManager::Instance()->SaveUserGameData(&userGameData, Statics().gameId);
}

}  // namespace backend
