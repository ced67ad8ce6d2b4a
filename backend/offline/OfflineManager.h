#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/offline/UnacknowledgedRecord.h"
#include "backend/payloads/CollectibleTransaction.h"
#include "backend/payloads/PayloadAppData.h"
#include "backend/payloads/PayloadAvatar.h"
#include "backend/payloads/PayloadUserGameData.h"
#include "backend/payloads/SpendableTransaction.h"
#include "backend/payloads/ThresholdLevelUpdate.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/json/OrderedMap.h"

namespace engine {
class Prefs;
class Texture2D;
}  // namespace engine
namespace avatar {
class AvatarDataManager;
}

namespace backend {

class IWebService;
class IOfflineAvatarSync;
class RequestBatchTransactions;
struct PayloadAvatarStickersData;

// The per-user store of what offline play needs (pending transaction records, player states, the
// avatar, the last app data, the profile image) and the app's connectivity flag. One per app,
// reached through Instance() once enabled. The store is one JSON object under the preferences key
// "OfflineManager", written and flushed to disk after every change; the profile image is a PNG
// file beside the preferences.
//
// Records are kept under the current user name of the app data manager; with no user name known
// they go under "" and stay there: a batch upload only ever sends the named user's own records.
// Main thread only.
class OfflineManager : public engine::Object {
public:
    static constexpr const char* _playerPrefsKey = "OfflineManager";
    // Where a stored text that could not be read is kept before the store saves over it.
    static constexpr const char* BackupPrefsKey = "OfflineManager.unreadable";
    // Every preferences key the store writes: a clear of the preferences keeps these, since the
    // records a player earned offline live nowhere else until they are sent.
    static constexpr std::array<std::string_view, 2> PrefsKeys = {_playerPrefsKey, BackupPrefsKey};

    using SuccessCallback = engine::Delegate<void()>;
    using ErrorCallback = engine::Delegate<void(IWebService* webService)>;
    // Turns the app data manager's avatar data manager into what the avatar sync calls; the avatar
    // subsystem registers it. Null (or a null answer) means the manager cannot be reached.
    using AvatarSyncResolver = std::function<IOfflineAvatarSync*(avatar::AvatarDataManager* manager)>;

    // prefs: the preferences store to keep the JSON in; null means the engine's.
    explicit OfflineManager(engine::Prefs* prefs = nullptr);
    ~OfflineManager() override;
    OfflineManager(const OfflineManager&) = delete;

    // The enabled store; null before one was enabled, after it was disabled or destroyed.
    static OfflineManager* Instance();
    static void SetAvatarSyncResolver(AvatarSyncResolver resolver);

    // The asset's enable: becomes Instance, reads the stored JSON, subscribes its avatar sync to
    // the connectivity event and hands the connectivity flag to the backend transports.
    void WhenEnabled();
    // Unsubscribes the avatar sync; stops being Instance.
    void WhenDisabled();

    // Connectivity: the host's last report; until the host has reported, whether the device
    // reaches any network. Not stored.
    bool HasInternetConnection() const;
    // Raises OnInternetConnectivityChanged on every call, changed or not.
    void SetHasInternetConnection(bool value);
    engine::Delegate<void(bool connected)> OnInternetConnectivityChanged;

    // True while the current game runs offline. Not stored.
    bool UseOfflineMode() const { return _useOfflineMode; }
    void SetUseOfflineMode(bool value) { _useOfflineMode = value; }

    // An avatar was saved while offline and is sent again when the connection returns. Stored.
    bool AvatarSyncPending() const { return _avatarSyncPending; }
    void SetAvatarSyncPending(bool value);

    // Append to the current user's list of that kind and write the store; false when the write
    // failed (logged). The record then stays in memory, is written by the next successful save,
    // and the same record offered again before that (the player's retry) is not added twice.
    bool SaveSpendableTransaction(const SpendableTransaction& transaction);
    bool SaveCollectibleTransaction(const CollectibleTransaction& transaction);
    bool SaveThresholdLevelUpdate(const ThresholdLevelUpdate& update);

    // Keeps a copy under (user, game id) with its challenges emptied; nothing for a null state or
    // an empty game id.
    void SaveUserGameData(const PayloadUserGameData* userGameData, const std::string& gameId);
    // The stored state itself (changes to it are kept at the next save), or null.
    std::shared_ptr<PayloadUserGameData> GetUserGameData(const std::string& gameId) const;

    // Keeps a copy; null forgets the kept app data.
    void SaveAppData(const PayloadAppData* appData);
    std::shared_ptr<PayloadAppData> GetAppData() const;

    // Keeps a copy under the user; null forgets the user's avatar.
    void SaveUserAvatar(const PayloadAvatar* avatar);
    std::shared_ptr<PayloadAvatar> GetUserAvatar() const;

    // The profile image file: written as PNG (replacing the old one), read back decoded. The JSON
    // is not touched.
    void SaveProfileImage(const engine::Texture2D* image);
    std::shared_ptr<engine::Texture2D> LoadProfileImage() const;
    // The current user's profile image path in the persistent-data folder.
    std::string ProfileImagePath() const;
    // user name + "_avatar.png", every byte of the name other than ASCII letters, digits and
    // "-_.@+" written as %XX, so no name reaches outside the folder or clashes with another.
    static std::string ProfileImageFileName(const std::string& userName);

    // Stickers are not kept offline.
    void SaveAvatarStickersData(const PayloadAvatarStickersData* /*payload*/) {}
    void SaveAvatarStickersZip(const std::string& /*fullPath*/) {}

    // Uploads the current user's pending records of the game in one batch request and clears the
    // game's offline data once the backend took them. Nothing pending: clears at once. An error,
    // and a time-out, drop or cancellation after the request's retries, call onError and keep
    // the records. baseUrl is not used: the request layer supplies the base address.
    void SyncGame(const std::string& gameId, const std::string& authToken, const std::string& baseUrl,
                  SuccessCallback onSuccess = {}, ErrorCallback onError = {});
    // Removes the current user's records and player state of the game, saves, calls onSuccess.
    void ClearOfflineDataForGame(const std::string& gameId, SuccessCallback onSuccess = {});
    // The last batch request sent (it keeps itself alive until its outcome); null before one.
    const std::shared_ptr<RequestBatchTransactions>& GetBatchRequest() const { return _batchRequest; }

    // Online sends of the records the player earned (a play's collectible transaction, a
    // threshold reached), kept under the current user from their send until the backend has taken
    // them, so that neither a kill during the send, a lost answer nor a dismissed retry loses one.
    // Stored under "_unacknowledgedTransactions" with each record's client id. The requests keep
    // and release them themselves; `running` tells whether the keeping send still awaits its
    // answer. Keeping a record again (a retry) replaces the entry of its id.
    void KeepUnacknowledged(const CollectibleTransaction& record, std::function<bool()> running);
    void KeepUnacknowledged(const ThresholdLevelUpdate& record, std::function<bool()> running);
    // The backend took the record of that id: it is forgotten.
    void Acknowledged(const std::string& clientId);
    // The current user's kept records, in the order they were first sent.
    std::vector<CollectibleTransaction> UnacknowledgedCollectibles() const;
    std::vector<ThresholdLevelUpdate> UnacknowledgedThresholds() const;
    // Sends each of the current user's kept records whose send is not running, once, with its
    // client id, so a record the backend took before is not taken again; each stays kept until
    // the backend answers it. Nothing without a token, a connection, or in offline mode (the
    // records are online results, never batch records). Runs at each load of the app data from
    // the backend and whenever the connection returns.
    void SendUnacknowledged(const std::string& authToken);

    // The stored form as JSON text.
    std::string ToJson(bool indented = false) const;
    // Logs "OfflineManager - JSON: " and the indented JSON.
    void OutputJSON() const;

private:
    template <class T>
    using UserLists = engine::OrderedMap<std::string, std::vector<std::shared_ptr<T>>>;
    using GameDatas = engine::OrderedMap<std::string, std::shared_ptr<PayloadUserGameData>>;

    // The records of one batch upload, kept to remove exactly those once the backend took them.
    struct SentBatch {
        std::string userName;
        std::string gameId;
        std::vector<std::shared_ptr<SpendableTransaction>> spendables;
        std::vector<std::shared_ptr<CollectibleTransaction>> collectibles;
        std::vector<std::shared_ptr<ThresholdLevelUpdate>> thresholds;
    };

    engine::Prefs& GetPrefs() const;
    std::string UserName() const;
    void Load();
    // Writes the store; false (logged) when the preferences could not be written.
    bool Save();
    template <class T>
    bool SaveRecord(UserLists<T>& lists, const char* kind, const T& record);
    void DoSyncAvatar(bool connected);
    void DoSendUnacknowledged(bool connected);
    void KeepUnacknowledged(UnacknowledgedRecord entry, std::function<bool()> running);
    void AvatarSaveSucceeded();
    void ClearGame(const std::string& userName, const std::string& gameId, const SentBatch* sentOnly);

    engine::Prefs* _prefs;
    bool _useOfflineMode = false;
    UserLists<SpendableTransaction> _spendableTransactions;
    UserLists<CollectibleTransaction> _collectibleTransactions;
    UserLists<ThresholdLevelUpdate> _thresholdLevelUpdates;
    engine::OrderedMap<std::string, GameDatas> _userGameDatas;
    std::shared_ptr<PayloadAppData> _payloadAppData;
    engine::OrderedMap<std::string, std::shared_ptr<PayloadAvatar>> _avatars;
    std::optional<bool> _hasInternetConnection;
    bool _avatarSyncPending = false;
    // The one-shot handler on the avatar manager's save event, and where it is attached.
    engine::Handler<void()> _avatarSaveHandler;
    IOfflineAvatarSync* _avatarSaveTarget = nullptr;
    std::shared_ptr<RequestBatchTransactions> _batchRequest;
    engine::OrderedMap<std::string, std::vector<UnacknowledgedRecord>> _unacknowledged;
    // The running send of each kept record, by client id (not stored).
    std::map<std::string, std::function<bool()>> _unacknowledgedSends;
    bool _reportedDisconnected = false;  // the host's last report was "no connection"
    // The records added since the last successful save (kind, user and record text).
    std::vector<std::string> _unsavedRecords;
};

}  // namespace backend
