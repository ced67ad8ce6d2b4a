/*
 * Keeps a player's transaction records, game states, app data and avatar on the device and sends
 * what the backend still lacks. Apart from the profile image, which is a PNG file, the store is
 * one JSON text under one preferences key: Save rewrites it whole, and Load reads it back when the
 * store is enabled. Offline records wait per user until SyncGame uploads those of a game and
 * ClearGame removes what was sent. Online records stay from KeepUnacknowledged until Acknowledged,
 * and SendUnacknowledged repeats them. A connectivity report can start both that resend and the
 * upload of a pending avatar.
 */
#include "backend/offline/OfflineManager.h"

#include <algorithm>
#include <cstdio>

#include "backend/offline/IOfflineAvatarSync.h"
#include "backend/offline/RequestBatchTransactions.h"
#include "backend/transactions/RequestThresholdLevelUpdate.h"
#include "backend/transactions/RequestTransactionCollectible.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/image/ImageCodec.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Texture2D.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"
#include "engine/services/Prefs.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/Device.h"

namespace backend {

namespace {

using engine::json::Json;

// The resolver sits beside the instance rather than in it, so it can be registered before a store
// is enabled and remains after one is disabled.
struct Statics {
    engine::Ref<OfflineManager> instance;
    OfflineManager::AvatarSyncResolver avatarSyncResolver;
};

// Null without an engine, which lets Instance and SetAvatarSyncResolver be called then without
// effect.
Statics* FindStatics() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<Statics>() : nullptr;
}

// The stored form as plain values, read with the record reader's rules (missing keys keep the
// current collections, unknown keys are ignored, keys match ignoring case when no exact one).
struct StoredForm {
    engine::OrderedMap<std::string, std::vector<SpendableTransaction>> _spendableTransactions;
    engine::OrderedMap<std::string, std::vector<CollectibleTransaction>> _collectibleTransactions;
    engine::OrderedMap<std::string, std::vector<ThresholdLevelUpdate>> _thresholdLevelUpdates;
    engine::OrderedMap<std::string, engine::OrderedMap<std::string, PayloadUserGameData>> _userGameDatas;
    std::optional<PayloadAppData> _payloadAppData;
    engine::OrderedMap<std::string, PayloadAvatar> _avatars;
    bool AvatarSyncPending = false;
    engine::OrderedMap<std::string, std::vector<UnacknowledgedRecord>> _unacknowledgedTransactions;

    // These names are the stored format and must match the keys that ToJson writes. Renaming one
    // here makes the reader ignore the data already stored under the old name.
    static constexpr auto JsonFields() {
        using T = StoredForm;
        return std::tuple{engine::json::Field("_spendableTransactions", &T::_spendableTransactions),
                          engine::json::Field("_collectibleTransactions", &T::_collectibleTransactions),
                          engine::json::Field("_thresholdLevelUpdates", &T::_thresholdLevelUpdates),
                          engine::json::Field("_userGameDatas", &T::_userGameDatas),
                          engine::json::Field("_payloadAppData", &T::_payloadAppData),
                          engine::json::Field("_avatars", &T::_avatars),
                          engine::json::Field("AvatarSyncPending", &T::AvatarSyncPending),
                          engine::json::Field("_unacknowledgedTransactions", &T::_unacknowledgedTransactions)};
    }
};

template <class T>
Json ListsJson(const engine::OrderedMap<std::string, std::vector<std::shared_ptr<T>>>& lists) {
    Json out = Json::object();
    // Entries are appended straight to the object's underlying list, which keeps the map's order
    // and does not look for an existing key. The keys come from a map, so they cannot repeat.
    auto& entries = out.get_ref<Json::object_t&>();
    for (const auto& [user, list] : lists) {
        Json array = Json::array();
        for (const auto& record : list) array.push_back(engine::json::ToJson(*record));
        entries.emplace_back(user, std::move(array));
    }
    return out;
}

// Dereferences each record, so the maps must hold no null. SaveUserGameData refuses a null state
// and SaveUserAvatar erases the entry instead of storing one.
template <class T>
Json RecordsJson(const engine::OrderedMap<std::string, std::shared_ptr<T>>& records) {
    Json out = Json::object();
    auto& entries = out.get_ref<Json::object_t&>();
    for (const auto& [key, record] : records) entries.emplace_back(key, engine::json::ToJson(*record));
    return out;
}

// Gives each record a shared object of its own, because RemoveRecords tells sent records apart by
// pointer and not by content.
template <class T>
void ToShared(const engine::OrderedMap<std::string, std::vector<T>>& from,
              engine::OrderedMap<std::string, std::vector<std::shared_ptr<T>>>& to) {
    to.Clear();
    for (const auto& [user, list] : from) {
        auto& out = to[user];
        for (const auto& record : list) out.push_back(std::make_shared<T>(record));
    }
}

// The reverse of ToShared; Load uses it to fill the form with copies, so reading does not touch
// the live records until it has finished.
template <class T>
void ToValues(const engine::OrderedMap<std::string, std::vector<std::shared_ptr<T>>>& from,
              engine::OrderedMap<std::string, std::vector<T>>& to) {
    to.Clear();
    for (const auto& [user, list] : from) {
        auto& out = to[user];
        for (const auto& record : list) out.push_back(*record);
    }
}

template <class T>
bool IsOfGame(const T& record, const std::string& gameId) {
    // A record without a game id belongs to no game, not even to the empty id.
    return record.game_id && *record.game_id == gameId;
}

// Removes the game's records from the user's list (or only the given ones), and the list with
// its user entry once empty.
template <class T>
void RemoveRecords(engine::OrderedMap<std::string, std::vector<std::shared_ptr<T>>>& lists,
                   const std::string& userName, const std::string& gameId,
                   const std::vector<std::shared_ptr<T>>* only) {
    auto* list = lists.Find(userName);
    if (!list) return;
    // With a given set the match is by pointer: if A and B were sent and C was saved meanwhile,
    // the list A, B, C becomes C, even when C has the same content as A.
    std::erase_if(*list, [&](const std::shared_ptr<T>& record) {
        if (only) return std::find(only->begin(), only->end(), record) != only->end();
        return IsOfGame(*record, gameId);
    });
    // The list pointer is invalid once the entry is erased, so this has to be the last use of it.
    if (list->empty()) lists.Erase(userName);
}

template <class T>
std::vector<std::shared_ptr<T>> RecordsOfGame(
    const engine::OrderedMap<std::string, std::vector<std::shared_ptr<T>>>& lists,
    const std::string& userName, const std::string& gameId) {
    // The result shares the stored objects instead of copying them; RemoveRecords needs these same
    // pointers to find the records after an upload.
    std::vector<std::shared_ptr<T>> out;
    if (const auto* list = lists.Find(userName))
        for (const auto& record : *list)
            if (IsOfGame(*record, gameId)) out.push_back(record);
    return out;
}

// Sends a kept record's request; every failure reaches `failed` (the record stays kept).
template <class R, class Failed>
void SendKept(const std::shared_ptr<R>& request, const Failed& failed) {
    request->onError = failed;
    request->onDrop = failed;
    request->onTimeout = failed;
    request->onCancelled = failed;
    request->Send();
}

std::string ReadErrorText(const engine::json::ReadError& error) {
    // An error without a path has no position to name, so the reason stands alone.
    return error.path.empty() ? error.reason : error.Message() + ": " + error.reason;
}

}  // namespace

OfflineManager::OfflineManager(engine::Prefs* prefs) : _prefs(prefs) {}

OfflineManager::~OfflineManager() = default;

OfflineManager* OfflineManager::Instance() {
    Statics* s = FindStatics();
    return s ? s->instance.Get() : nullptr;
}

void OfflineManager::SetAvatarSyncResolver(AvatarSyncResolver resolver) {
    if (Statics* s = FindStatics()) s->avatarSyncResolver = std::move(resolver);
}

engine::Prefs& OfflineManager::GetPrefs() const {
    // A store built with its own Prefs stays with it; a null one means the engine's, looked up at
    // each call.
    return _prefs ? *_prefs : engine::Engine::Current().GetPrefs();
}

std::string OfflineManager::UserName() const {
    core::IAppController* controller = BackendServices::GetAppController();
    core::IAppDataManager* appData = controller ? controller->GetAppDataManager() : nullptr;
    // The name is asked for anew at each use, so a record goes to whoever is signed in at that
    // moment. Without app data it is empty, and what is saved under the empty name is left alone
    // by SyncGame and ClearGame.
    return appData ? appData->UserName() : std::string();
}

void OfflineManager::WhenEnabled() {
    if (Statics* s = FindStatics()) s->instance = this;
    // Loaded before the handlers are attached, so a connectivity report finds the kept records and
    // the avatar flag in place.
    Load();
    // Removing before adding leaves one subscription of each handler even when the store is
    // enabled twice in a row.
    OnInternetConnectivityChanged -= engine::Bind(this, &OfflineManager::DoSyncAvatar);
    OnInternetConnectivityChanged += engine::Bind(this, &OfflineManager::DoSyncAvatar);
    OnInternetConnectivityChanged -= engine::Bind(this, &OfflineManager::DoSendUnacknowledged);
    OnInternetConnectivityChanged += engine::Bind(this, &OfflineManager::DoSendUnacknowledged);
    // The provider captures nothing and looks the store up at each call, so it holds no pointer to
    // a store that may be gone. With no store it reports a connection.
    BackendServices::SetConnectivityProvider([] {
        OfflineManager* store = Instance();
        return store ? store->HasInternetConnection() : true;
    });
}

void OfflineManager::WhenDisabled() {
    OnInternetConnectivityChanged -= engine::Bind(this, &OfflineManager::DoSyncAvatar);
    OnInternetConnectivityChanged -= engine::Bind(this, &OfflineManager::DoSendUnacknowledged);
    Statics* s = FindStatics();
    // If another store has been enabled since, the registration and the provider belong to that
    // one and must stay.
    if (s && s->instance == this) {
        s->instance = nullptr;
        BackendServices::SetConnectivityProvider({});
    }
}

// --- connectivity ---------------------------------------------------------------------------

bool OfflineManager::HasInternetConnection() const {
    // A state reported through SetHasInternetConnection wins over the device's own reachability,
    // which is asked only while nothing has been reported.
    if (_hasInternetConnection) return *_hasInternetConnection;
    return host::Device::InternetReachability() != host::NetworkReachability::NotReachable;
}

void OfflineManager::SetHasInternetConnection(bool value) {
    // Stored before the event is raised, because SendUnacknowledged, reached from a handler, asks
    // HasInternetConnection again. The event is raised for repeated values too, so handlers must
    // deal with those themselves.
    _hasInternetConnection = value;
    if (OnInternetConnectivityChanged) OnInternetConnectivityChanged(value);
}

void OfflineManager::SetAvatarSyncPending(bool value) {
    // An unchanged value returns early, which spares a write of the whole store.
    if (_avatarSyncPending == value) return;
    _avatarSyncPending = value;
    Save();
}

// --- records --------------------------------------------------------------------------------

template <class T>
bool OfflineManager::SaveRecord(UserLists<T>& lists, const char* kind, const T& record) {
    // The key joins kind, user and record text with line breaks, so the same record made by
    // another user, or of another kind, does not pass for a repeat.
    std::string key = std::string(kind) + "\n" + UserName() + "\n" + engine::json::Write(record);
    // A record that a failed save left in memory is offered again by the retry: kept once.
    if (std::find(_unsavedRecords.begin(), _unsavedRecords.end(), key) == _unsavedRecords.end()) {
        lists[UserName()].push_back(std::make_shared<T>(record));
        // Keys last until a save succeeds. If the first save fails, offering the record again adds
        // nothing and just repeats the save; once a save has succeeded, an equal record counts as
        // a new one and is added as a second entry.
        _unsavedRecords.push_back(std::move(key));
    }
    // False means that the record is in memory but not yet on the device, so the caller may offer
    // it again.
    return Save();
}

bool OfflineManager::SaveSpendableTransaction(const SpendableTransaction& transaction) {
    return SaveRecord(_spendableTransactions, "spendable", transaction);
}

bool OfflineManager::SaveCollectibleTransaction(const CollectibleTransaction& transaction) {
    return SaveRecord(_collectibleTransactions, "collectible", transaction);
}

bool OfflineManager::SaveThresholdLevelUpdate(const ThresholdLevelUpdate& update) {
    return SaveRecord(_thresholdLevelUpdates, "threshold", update);
}

void OfflineManager::SaveUserGameData(const PayloadUserGameData* userGameData, const std::string& gameId) {
    if (!userGameData || gameId.empty()) return;
    // A copy of its own, so later changes to the caller's record do not reach the store.
    auto stored = std::make_shared<PayloadUserGameData>(userGameData->Clone());
    // Challenges come from the backend only; an offline start must not replay a stale one.
    stored->challenges = ChallengesInfo{};
    // There is one state for each user and game; a newer one replaces it.
    _userGameDatas[UserName()].Set(gameId, std::move(stored));
    Save();
}

std::shared_ptr<PayloadUserGameData> OfflineManager::GetUserGameData(const std::string& gameId) const {
    const GameDatas* games = _userGameDatas.Find(UserName());
    if (!games) return nullptr;
    const auto* found = games->Find(gameId);
    // This is the stored object itself, not a copy: a caller that changes it changes what the next
    // save writes.
    return found ? *found : nullptr;
}

void OfflineManager::SaveAppData(const PayloadAppData* appData) {
    // Null clears the kept app data, and the save below makes that lasting.
    _payloadAppData = appData ? std::make_shared<PayloadAppData>(*appData) : nullptr;
    Save();
}

std::shared_ptr<PayloadAppData> OfflineManager::GetAppData() const {
    return _payloadAppData;
}

void OfflineManager::SaveUserAvatar(const PayloadAvatar* avatar) {
    if (avatar)
        _avatars.Set(UserName(), std::make_shared<PayloadAvatar>(*avatar));
    else
        _avatars.Erase(UserName());
    // Both branches are saved, so an erased avatar does not come back at the next load.
    Save();
}

std::shared_ptr<PayloadAvatar> OfflineManager::GetUserAvatar() const {
    const auto* found = _avatars.Find(UserName());
    return found ? *found : nullptr;
}

// --- profile image --------------------------------------------------------------------------

std::string OfflineManager::ProfileImageFileName(const std::string& userName) {
    std::string out;
    // The 11 extra characters are the length of "_avatar.png". Escaped characters need more room,
    // and the string then grows by itself.
    out.reserve(userName.size() + 11);
    // Taken as unsigned, so that bytes from 0x80 up print as two hex digits and are not widened as
    // negative numbers.
    for (unsigned char c : userName) {
        // The percent sign is not in this list and so is escaped too. Without that, a name
        // containing "%2F" and one containing "/" would give the same file name.
        bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.' || c == '@' || c == '+';
        if (safe) {
            out.push_back(static_cast<char>(c));
        } else {
            // Room for the percent sign, two digits and the terminating zero. The name "a/b c"
            // becomes "a%2Fb%20c_avatar.png".
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out + "_avatar.png";
}

std::string OfflineManager::ProfileImagePath() const {
    return engine::File::Combine(engine::Engine::Current().Paths().PersistentDataPath(),
                                 ProfileImageFileName(UserName()));
}

void OfflineManager::SaveProfileImage(const engine::Texture2D* image) {
    // A null image is logged and leaves the kept file as it is; it does not delete it.
    if (!image) {
        host::DeveloperLog::LogError("Couldn't save the offline profile image: no image");
        return;
    }
    std::vector<uint8_t> png = engine::EncodePng(*image);
    // An image that does not encode must not cost the player the image kept before.
    if (png.empty()) return;
    std::string path = ProfileImagePath();
    // Written beside and renamed over the old file, so a crash never leaves half an image.
    engine::File::WriteAtomically(path, std::span<const uint8_t>(png));
}

std::shared_ptr<engine::Texture2D> OfflineManager::LoadProfileImage() const {
    std::string path = ProfileImagePath();
    if (!engine::File::Exists(path)) {
        host::DeveloperLog::LogWarning("No profile image found at " + path);
        return nullptr;
    }
    std::optional<std::vector<uint8_t>> bytes = engine::File::ReadAllBytes(path);
    // The file can exist and still fail to read; callers get null, as they do for no file.
    if (!bytes) return nullptr;
    return engine::DecodeImage(*bytes);
}

// --- batch upload ---------------------------------------------------------------------------

void OfflineManager::SyncGame(const std::string& gameId, const std::string& authToken,
                              const std::string& /*baseUrl*/, SuccessCallback onSuccess,
                              ErrorCallback onError) {
    // Remembers the user, the game and the exact records being sent, because another player may be
    // signed in, and more records may be saved, by the time the answer comes.
    auto batch = std::make_shared<SentBatch>();
    batch->userName = UserName();
    batch->gameId = gameId;
    // Records kept without a user name are never sent: the token given belongs to whoever is
    // signed in now, not necessarily to whoever made them.
    if (!batch->userName.empty()) {
        batch->collectibles = RecordsOfGame(_collectibleTransactions, batch->userName, gameId);
        batch->spendables = RecordsOfGame(_spendableTransactions, batch->userName, gameId);
        batch->thresholds = RecordsOfGame(_thresholdLevelUpdates, batch->userName, gameId);
    }
    // Nothing to upload counts as success: the game's stored state is dropped for the current user
    // and onSuccess is called at once. With an empty user name nothing is removed, but the
    // callback still runs.
    if (batch->collectibles.empty() && batch->spendables.empty() && batch->thresholds.empty()) {
        ClearOfflineDataForGame(gameId, std::move(onSuccess));
        return;
    }

    auto parameters = std::make_shared<RequestBatchTransactions::Parameters>();
    parameters->AuthToken = authToken;
    // Copied by value, so the request no longer depends on the lists in the store.
    for (const auto& r : batch->spendables) parameters->SpendableTransactions.push_back(*r);
    for (const auto& r : batch->collectibles) parameters->CollectibleTransactions.push_back(*r);
    for (const auto& r : batch->thresholds) parameters->ThresholdLevelUpdates.push_back(*r);
    auto request = std::make_shared<RequestBatchTransactions>(std::move(parameters));

    // The callback may run after the store is gone, so it holds a reference that it checks rather
    // than a bare this.
    engine::Ref<OfflineManager> self(this);
    // The records are cleared before the caller is told, so a caller that looks at the store in
    // onSuccess finds the game already cleaned up. That callback runs even when the store no
    // longer exists.
    request->onSuccess = [self, batch, onSuccess](std::shared_ptr<PayloadBatchTransactions>) {
        // Only what was sent goes: records saved while the upload ran wait for the next sync.
        if (OfflineManager* store = self.Get()) store->ClearGame(batch->userName, batch->gameId, batch.get());
        if (onSuccess) onSuccess();
    };
    // Whatever ends the upload without the backend's answer reports to the caller; the records
    // stay for a later attempt. Drops and time-outs get here only after the request's retries.
    auto failed = [onError](IWebService* webService) {
        if (onError) onError(webService);
    };
    request->onError = failed;
    request->onDrop = failed;
    request->onTimeout = failed;
    request->onCancelled = failed;
    // Refers to the latest upload; a further SyncGame call replaces it.
    _batchRequest = request;
    request->Send();
}

// --- clearing -------------------------------------------------------------------------------

void OfflineManager::ClearOfflineDataForGame(const std::string& gameId, SuccessCallback onSuccess) {
    // Null instead of a batch means that the current user's records of this game go whether they
    // were sent or not.
    ClearGame(UserName(), gameId, nullptr);
    if (onSuccess) onSuccess();
}

void OfflineManager::ClearGame(const std::string& userName, const std::string& gameId,
                               const SentBatch* sentOnly) {
    // An empty name skips the removal but not the save at the end.
    if (!userName.empty()) {
        // With a batch, the game id inside RemoveRecords plays no part; the pointers collected by
        // SyncGame decide alone.
        RemoveRecords(_collectibleTransactions, userName, gameId,
                      sentOnly ? &sentOnly->collectibles : nullptr);
        RemoveRecords(_spendableTransactions, userName, gameId, sentOnly ? &sentOnly->spendables : nullptr);
        RemoveRecords(_thresholdLevelUpdates, userName, gameId, sentOnly ? &sentOnly->thresholds : nullptr);
        // The saved game state goes in both modes, also when just the sent records are removed. A
        // user with games g1 and g2 keeps the entry after g1 is cleared and loses it after g2, and
        // the pointer must not be used after that.
        if (GameDatas* games = _userGameDatas.Find(userName)) {
            games->Erase(gameId);
            if (games->Empty()) _userGameDatas.Erase(userName);
        }
    }
    Save();
}

// --- online records not yet taken -------------------------------------------------------------

void OfflineManager::KeepUnacknowledged(const CollectibleTransaction& record, std::function<bool()> running) {
    UnacknowledgedRecord entry;
    // Held beside the record because the record's own JSON leaves the id out; Load puts it back
    // from here.
    entry.client_id = record.clientId;
    entry.collectible = record;
    KeepUnacknowledged(std::move(entry), std::move(running));
}

void OfflineManager::KeepUnacknowledged(const ThresholdLevelUpdate& record, std::function<bool()> running) {
    UnacknowledgedRecord entry;
    entry.client_id = record.clientId;
    // An entry carries either a collectible or a threshold update, and SendUnacknowledged picks
    // the request by which one is set.
    entry.threshold = record;
    KeepUnacknowledged(std::move(entry), std::move(running));
}

void OfflineManager::KeepUnacknowledged(UnacknowledgedRecord entry, std::function<bool()> running) {
    // Without an id Acknowledged could not find the entry again, so it is not kept.
    if (entry.client_id.empty()) return;
    const std::string id = entry.client_id;
    // Replaced on each call, before the early returns below, so that it describes the newest send
    // of this id. These checks live in memory alone; after a restart a kept record has none and
    // counts as not running.
    _unacknowledgedSends[id] = std::move(running);
    // Kept under the user it was first sent for, whoever is signed in at a retry.
    for (auto& [user, list] : _unacknowledged)
        for (UnacknowledgedRecord& kept : list)
            if (kept.client_id == id) {
                if (engine::json::Write(kept) == engine::json::Write(entry)) return;  // a retry: nothing new
                // The same id with other content is updated in its place, which keeps both its
                // position and its user.
                kept = std::move(entry);
                Save();
                return;
            }
    // Reached when no user's list holds the id, so an id stays in one list.
    _unacknowledged[UserName()].push_back(std::move(entry));
    Save();
}

void OfflineManager::Acknowledged(const std::string& clientId) {
    // Dropped even when no entry is found below, so the check does not outlive its send.
    _unacknowledgedSends.erase(clientId);
    for (auto it = _unacknowledged.begin(); it != _unacknowledged.end(); ++it) {
        auto& list = it->second;
        auto found = std::find_if(list.begin(), list.end(),
                                  [&](const UnacknowledgedRecord& kept) { return kept.client_id == clientId; });
        // The search covers every user, since the player who made the record may have signed out
        // before the answer came.
        if (found == list.end()) continue;
        list.erase(found);
        // Erasing ends the use of both the iterator and the list reference; the loop must not
        // continue, and the return below sees to that. One match is enough because an id is in one
        // list.
        if (list.empty()) _unacknowledged.Erase(it);
        Save();
        return;
    }
}

std::vector<CollectibleTransaction> OfflineManager::UnacknowledgedCollectibles() const {
    // Copies for the current user in the order they were kept; threshold entries are passed over.
    std::vector<CollectibleTransaction> out;
    if (const auto* list = _unacknowledged.Find(UserName()))
        for (const UnacknowledgedRecord& kept : *list)
            if (kept.collectible) out.push_back(*kept.collectible);
    return out;
}

std::vector<ThresholdLevelUpdate> OfflineManager::UnacknowledgedThresholds() const {
    // The counterpart for threshold updates, with the same order and the same limit to the current
    // user.
    std::vector<ThresholdLevelUpdate> out;
    if (const auto* list = _unacknowledged.Find(UserName()))
        for (const UnacknowledgedRecord& kept : *list)
            if (kept.threshold) out.push_back(*kept.threshold);
    return out;
}

void OfflineManager::SendUnacknowledged(const std::string& authToken) {
    // The token belongs to the signed-in user, which is why only that user's list is taken below.
    // Records of other users wait until those users sign in.
    if (authToken.empty() || _useOfflineMode || !HasInternetConnection()) return;
    const auto* list = _unacknowledged.Find(UserName());
    if (!list) return;
    // A copy: each send keeps its record again (and may save) while this walks.
    const std::vector<UnacknowledgedRecord> kept = *list;
    for (const UnacknowledgedRecord& entry : kept) {
        auto running = _unacknowledgedSends.find(entry.client_id);
        // Skips a record whose earlier send is still under way, as it would otherwise be sent
        // twice at once. An id with no check, or with an empty one, is sent.
        if (running != _unacknowledgedSends.end() && running->second && running->second()) continue;
        host::DeveloperLog::Log("OfflineManager - sending a result the backend has not taken yet: " + entry.client_id);
        // The id is captured by value because the callback can run after the loop and its copy of
        // the list are gone. The service may be null, and the text then ends without an error.
        auto failed = [id = entry.client_id](IWebService* webService) {
            host::DeveloperLog::LogWarning("OfflineManager - a kept result was not taken (" + id +
                                           "); it is sent again at the next start: " +
                                           (webService ? webService->Error() : std::string()));
        };
        // The answer changes nothing here: the player's data is loaded anew from the backend.
        if (entry.collectible) {
            auto parameters = std::make_shared<RequestTransactionCollectible::Parameters>();
            parameters->authToken = authToken;
            parameters->collectibleTransaction = *entry.collectible;
            // Sending does not remove the entry; it stays until Acknowledged is called with its
            // id.
            SendKept(std::make_shared<RequestTransactionCollectible>(std::move(parameters)), failed);
        } else if (entry.threshold) {
            auto parameters = std::make_shared<RequestThresholdLevelUpdate::Parameters>();
            parameters->authToken = authToken;
            parameters->thresholdLevelUpdate = *entry.threshold;
            SendKept(std::make_shared<RequestThresholdLevelUpdate>(std::move(parameters)), failed);
        }
    }
}

void OfflineManager::DoSendUnacknowledged(bool connected) {
    // Only a connection that returns: the host may report the same state again and again.
    const bool returned = connected && _reportedDisconnected;
    // Updated before the early return, since the next report is judged against this one.
    _reportedDisconnected = !connected;
    if (!returned) return;
    core::IAppController* controller = BackendServices::GetAppController();
    core::IAppDataManager* appData = controller ? controller->GetAppDataManager() : nullptr;
    // The token is read at the moment of return, not remembered from before; an empty one makes
    // SendUnacknowledged do nothing.
    if (appData) SendUnacknowledged(appData->GetAuthToken());
}

// --- avatar sync ----------------------------------------------------------------------------

void OfflineManager::DoSyncAvatar(bool connected) {
    // Unlike DoSendUnacknowledged, this reacts to any connected report while an avatar is pending,
    // so a report that repeats the same state tries again until a save succeeds.
    if (!connected || !_avatarSyncPending) return;
    std::shared_ptr<PayloadAvatar> avatar = GetUserAvatar();
    std::shared_ptr<engine::Texture2D> image = LoadProfileImage();
    // Both parts are needed for a sync. The pending flag is left set on this path and the next, so
    // a later report makes another attempt.
    if (!avatar || !image) {
        host::DeveloperLog::LogError("Error syncing offline avatar: No avatar data or profile image");
        return;
    }
    core::IAppController* controller = BackendServices::GetAppController();
    core::IAppDataManager* appData = controller ? controller->GetAppDataManager() : nullptr;
    avatar::AvatarDataManager* manager = appData ? appData->GetAvatarDataManager() : nullptr;
    Statics* s = FindStatics();
    // The resolver turns the avatar data manager into the interface used here; without a manager,
    // an engine or a registered resolver there is no target.
    IOfflineAvatarSync* sync =
        manager && s && s->avatarSyncResolver ? s->avatarSyncResolver(manager) : nullptr;
    if (!sync) {
        host::DeveloperLog::LogError("Error syncing offline avatar: Can't access AvatarDataManager");
        return;
    }
    // Attached before the saves, so an answer that comes at once is not missed; one handler at a
    // time on the same manager.
    if (!_avatarSaveHandler) {
        // Created once and reused, because removing a subscription needs the same handler that was
        // added.
        engine::Ref<OfflineManager> self(this);
        _avatarSaveHandler = engine::Handler<void()>([self] {
            if (OfflineManager* store = self.Get()) store->AvatarSaveSucceeded();
        });
    }
    // The same target loses the earlier subscription first, so one success is handled once. A
    // different earlier target is not called, as it may be gone by now.
    if (_avatarSaveTarget == sync) sync->SaveUserAvatarSuccessEvent().Remove(_avatarSaveHandler);
    _avatarSaveTarget = sync;
    sync->SaveUserAvatarSuccessEvent() += _avatarSaveHandler;
    sync->SaveUserAvatar(*avatar, false);
    sync->SaveUserAvatarProfileImage(image, false);
}

void OfflineManager::AvatarSaveSucceeded() {
    // Raised by the target's own event, so the target is alive here.
    if (_avatarSaveTarget) _avatarSaveTarget->SaveUserAvatarSuccessEvent().Remove(_avatarSaveHandler);
    // Cleared so that the next sync does not try to detach from this target again.
    _avatarSaveTarget = nullptr;
    // Also writes the store, so the finished sync is not repeated after a restart.
    SetAvatarSyncPending(false);
}

// --- JSON -----------------------------------------------------------------------------------

std::string OfflineManager::ToJson(bool indented) const {
    // The live maps hold shared pointers, so the text is built by hand here, while Load reads it
    // through StoredForm. A new stored member needs an entry in both and a copy step in Load.
    Json root = Json::object();
    auto& entries = root.get_ref<Json::object_t&>();
    entries.emplace_back("_spendableTransactions", ListsJson(_spendableTransactions));
    entries.emplace_back("_collectibleTransactions", ListsJson(_collectibleTransactions));
    entries.emplace_back("_thresholdLevelUpdates", ListsJson(_thresholdLevelUpdates));
    // Two levels deep, first by user and then by game, as in {"ann": {"g1": state}}.
    Json games = Json::object();
    for (const auto& [user, byGame] : _userGameDatas)
        games.get_ref<Json::object_t&>().emplace_back(user, RecordsJson(byGame));
    entries.emplace_back("_userGameDatas", std::move(games));
    // Without app data the key is written as null rather than left out, because Load keeps the
    // current value for a key that is absent.
    entries.emplace_back("_payloadAppData",
                         _payloadAppData ? engine::json::ToJson(*_payloadAppData) : Json(nullptr));
    entries.emplace_back("_avatars", RecordsJson(_avatars));
    entries.emplace_back("AvatarSyncPending", _avatarSyncPending);
    Json unacknowledged = Json::object();
    for (const auto& [user, list] : _unacknowledged) {
        Json array = Json::array();
        // These entries are plain values, so they need no dereference and do not go through
        // ListsJson.
        for (const UnacknowledgedRecord& kept : list) array.push_back(engine::json::ToJson(kept));
        unacknowledged.get_ref<Json::object_t&>().emplace_back(user, std::move(array));
    }
    entries.emplace_back("_unacknowledgedTransactions", std::move(unacknowledged));
    return engine::json::Dump(root, indented);
}

void OfflineManager::OutputJSON() const {
    host::DeveloperLog::Log("OfflineManager - JSON: " + ToJson(true));
}

bool OfflineManager::Save() {
    engine::Prefs& prefs = GetPrefs();
    // The whole store is written each time, so any later successful save also covers records that
    // an earlier failed one left behind.
    prefs.SetString(_playerPrefsKey, ToJson());
    // Flushed at once: a pending purchase must survive the app being killed.
    if (!prefs.Save()) {
        host::DeveloperLog::LogError(
            "OfflineManager - the offline store could not be written; its records are kept in memory "
            "until the next successful save");
        return false;
    }
    // Whatever is in memory is now stored, so repeats no longer have to be recognised; an equal
    // record offered after this is a new one.
    _unsavedRecords.clear();
    return true;
}

void OfflineManager::Load() {
    engine::Prefs& prefs = GetPrefs();
    // With no stored text the members stay as they are.
    if (!prefs.HasKey(_playerPrefsKey)) return;
    std::string text = prefs.GetString(_playerPrefsKey);

    StoredForm form;
    // The form starts from the current contents because the reader leaves a member alone when its
    // key is absent. Starting empty would wipe such members when they are copied back below.
    ToValues(_spendableTransactions, form._spendableTransactions);
    ToValues(_collectibleTransactions, form._collectibleTransactions);
    ToValues(_thresholdLevelUpdates, form._thresholdLevelUpdates);
    for (const auto& [user, byGame] : _userGameDatas) {
        auto& out = form._userGameDatas[user];
        for (const auto& [game, state] : byGame) out.Set(game, *state);
    }
    if (_payloadAppData) form._payloadAppData = *_payloadAppData;
    for (const auto& [user, avatar] : _avatars) form._avatars.Set(user, *avatar);
    form.AvatarSyncPending = _avatarSyncPending;
    form._unacknowledgedTransactions = _unacknowledged;

    std::vector<engine::json::ReadError> errors;
    engine::json::ReadOptions options;
    // The reader's own logging is off because the errors are collected and the first one is
    // reported below, together with the backup.
    options.logErrors = false;
    options.errors = &errors;
    engine::json::Read(text, form, options);

    if (!errors.empty()) {
        host::DeveloperLog::LogError("Couldn't load offline data from JSON: " +
                                     ReadErrorText(errors.front()));
        // The next save replaces the stored text with what could be read; keep the original
        // for recovery first.
        prefs.SetString(BackupPrefsKey, text);
        if (prefs.Save())
            host::DeveloperLog::LogWarning(std::string("The unreadable offline data was kept under ") +
                                           BackupPrefsKey);
    }

    // From here on the members are replaced by the form, also after errors, so the parts that
    // could be read are still used.
    ToShared(form._spendableTransactions, _spendableTransactions);
    ToShared(form._collectibleTransactions, _collectibleTransactions);
    ToShared(form._thresholdLevelUpdates, _thresholdLevelUpdates);
    _userGameDatas.Clear();
    for (const auto& [user, byGame] : form._userGameDatas) {
        auto& out = _userGameDatas[user];
        // The live map holds shared objects that GetUserGameData hands out, so pointers obtained
        // before a load no longer refer to the stored state.
        for (const auto& [game, state] : byGame) out.Set(game, std::make_shared<PayloadUserGameData>(state));
    }
    _payloadAppData =
        form._payloadAppData ? std::make_shared<PayloadAppData>(*form._payloadAppData) : nullptr;
    _avatars.Clear();
    for (const auto& [user, avatar] : form._avatars)
        _avatars.Set(user, std::make_shared<PayloadAvatar>(avatar));
    _avatarSyncPending = form.AvatarSyncPending;
    _unacknowledged.Clear();
    for (auto& [user, list] : form._unacknowledgedTransactions) {
        auto& out = _unacknowledged[user];
        for (UnacknowledgedRecord& kept : list) {
            // The records' JSON does not carry their ids; an entry without one could not be told
            // from a new play by the backend, so it is not sent again.
            if (kept.client_id.empty() || (!kept.collectible && !kept.threshold)) continue;
            // Puts the id back into the record itself, so that a resend carries the same id as the
            // first send.
            if (kept.collectible) kept.collectible->clientId = kept.client_id;
            if (kept.threshold) kept.threshold->clientId = kept.client_id;
            out.push_back(std::move(kept));
        }
        // Follows the same rule as the removals above: a user with no entries has no list. The
        // reference to the list is invalid afterwards.
        if (out.empty()) _unacknowledged.Erase(user);
    }
}

}  // namespace backend
