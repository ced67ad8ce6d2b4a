/*
 * Drives OfflineManager against real preferences files in a test engine and compares what it holds
 * in memory with what reaches the disk. Tests first build a Fixture, which registers fake app
 * objects with BackendServices, and then get a store from MakeStore. The store files its records
 * under the user name that the fake app data manager reports at the time of each call, so tests
 * switch users in the middle of a run. Disk checks open the file through a second Prefs object and
 * so see what a restart would load. Later tests cover connectivity reports, the profile image
 * file, and the avatar upload that a returning connection starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/offline/IOfflineAvatarSync.h"
#include "backend/offline/OfflineManager.h"
#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Texture2D.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"
#include "engine/services/Prefs.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/Device.h"

using backend::OfflineManager;
using Json = nlohmann::ordered_json;

namespace {

// A preferences store that can be "killed" between writing its temporary file and renaming it.
class KillablePrefs : public engine::Prefs {
public:
    using engine::Prefs::Prefs;
    bool killBeforeReplace = false;

protected:
    // Returning false ends the save before the rename, so the file at the real path keeps its
    // former content. The flag is tested first, which means a killed save does not reach the base
    // class hook.
    bool BeforeReplace(const std::filesystem::path& temporaryFile) override {
        return !killBeforeReplace && engine::Prefs::BeforeReplace(temporaryFile);
    }
};

// A fresh engine with an app controller and app data manager registered for the backend, a
// preferences file of its own, and the developer log recorded.
struct Fixture {
    // The order of these members matters. They are built from top to bottom: prefsFile asks the
    // engine for its data path, and prefs opens prefsFile. Moving either one up would use an
    // object that has not been constructed yet.
    engine::Engine engine{engine::test::QuietOptions()};
    core::FakeAppController controller;
    // Set in the constructor to a component on a scene object. Tests change the current user
    // through it.
    core::FakeAppDataManager* appData = nullptr;
    std::string prefsFile = engine.Paths().PersistentDataPath() + "/offline-prefs.json";
    KillablePrefs prefs{prefsFile};
    std::vector<std::string> errors, warnings;

    // Tests start as user alice, which is why the JSON they inspect has its records under an
    // "alice" key.
    Fixture() {
        appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        controller.appDataManager = appData;
        backend::BackendServices::SetAppController(&controller);
        appData->SetUserName("alice");
        host::DeveloperLog::OnError() +=
            [this](const std::string& v, engine::SceneObject*) { errors.push_back(v); };
        host::DeveloperLog::OnWarning() +=
            [this](const std::string& v, engine::SceneObject*) { warnings.push_back(v); };
    }
    // BackendServices was given the address of a member of this fixture, so the pointer is reset
    // before that member is destroyed. Otherwise the next test could reach a dead controller.
    ~Fixture() { backend::BackendServices::SetAppController(nullptr); }

    // Uses the fixture's killable preferences unless a test passes its own, usually a second Prefs
    // opened on the same file to imitate a restart. The stored text has been loaded by the time
    // this returns, so anything a test wants the store to read must be in the preferences
    // beforehand.
    std::shared_ptr<OfflineManager> MakeStore(engine::Prefs* over = nullptr) {
        auto store = std::make_shared<OfflineManager>(over ? over : &prefs);
        store->WhenEnabled();
        return store;
    }

    // What a restarted app would read: the preferences file as it is on disk now.
    Json OnDisk(const char* key = OfflineManager::_playerPrefsKey) const {
        engine::Prefs disk(prefsFile);
        // A missing key gives JSON null, so a test can tell "nothing was ever saved" from "an
        // empty store was saved" with is_null().
        if (!disk.HasKey(key)) return nullptr;
        return Json::parse(disk.GetString(key));
    }
    std::string RawOnDisk(const char* key) const { return engine::Prefs(prefsFile).GetString(key, "<none>"); }
};

// The collectible id, stored with a count of 1, doubles as a label that lets a test tell which
// record survived.
backend::CollectibleTransaction Collectible(const std::string& gameId, const std::string& collectible) {
    backend::CollectibleTransaction c;
    c.game_id = gameId;
    c.collectibles_received = backend::IdCounts{{collectible, 1}};
    return c;
}

// The coin count serves as a marker for recognising this state after it has been saved and read
// back.
backend::PayloadUserGameData StateWithCoins(int coins) {
    backend::PayloadUserGameData state;
    state.coins = coins;
    return state;
}

// Matches a part of a line, since some messages end in variable detail such as a parse error or a
// path.
bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

// Applies one change at a time and compares the file with the store after each, so a change that
// stays only in memory fails under its own index.
TEST(OfflineStore, EveryMemberSurvivesARestartAndEachChangeIsOnDiskAtOnce) {
    Fixture f;
    auto store = f.MakeStore();

    // Two kinds of spendable record go through calls of the same name into one list. The later
    // checks on coins_spent and impulse_purchase_id show that each kind keeps its own fields
    // there.
    backend::SpendableCoinTransaction coin;
    coin.game_id = "gA";
    coin.spendables_received = backend::IdCounts{{"gem", 3}};
    coin.coins_spent = 40;
    backend::SpendableImpulsePurchaseTransaction impulse;
    impulse.game_id = "gA";
    impulse.spendables_received = backend::IdCounts{{"gem", 10}};
    impulse.impulse_purchase_id = "pack-7";
    // Fills many fields, nested accomplishment counts included, so the comparison after reloading
    // covers more than the ids.
    backend::CollectibleTransaction collectible = Collectible("gA", "c1");
    collectible.spendables_spent = backend::IdCounts{{"gem", 2}};
    collectible.game_interrupted = true;
    collectible.threshold_id = "t1";
    collectible.duration = 12.5f;
    collectible.challenge_id = "ch1";
    collectible.meters = 300;
    collectible.points = 42;
    collectible.accomplishments = backend::AccomplishmentCounts{{"m1", {{"spawned", "3"}, {"killed", "2"}}}};
    backend::ThresholdLevelUpdate threshold;
    threshold.game_id = "gA";
    threshold.threshold_id = "t2";
    threshold.spendables_spent = backend::IdCounts{{"gem", 1}};
    backend::PayloadUserGameData state = StateWithCoins(12);
    state.challenges = backend::ChallengesInfo{};
    state.challenges->currentChallenge = backend::ChallengeInfo{};
    state.challenges->currentChallenge->id = "running";
    backend::PayloadAppData app;
    app.versionMajor = 3;
    app.recordingBlacklist = {"Pixel 2"};
    backend::PayloadAvatar avatar;
    avatar.Hair = backend::PayloadAvatarItem{};
    avatar.Hair->Id = "hair-2";

    // The order is part of the test. By the time the last entry clears gB, that game has one
    // collectible record and one player state, so alice ends up with the single collectible c1 and
    // only the state of gA.
    std::vector<std::function<void()>> changes = {
        [&] { store->SaveSpendableTransaction(coin); },
        [&] { store->SaveSpendableTransaction(impulse); },
        [&] { store->SaveCollectibleTransaction(collectible); },
        [&] { store->SaveCollectibleTransaction(Collectible("gB", "c9")); },
        [&] { store->SaveThresholdLevelUpdate(threshold); },
        [&] { store->SaveUserGameData(&state, "gA"); },
        [&] { store->SaveUserGameData(&state, "gB"); },
        [&] { store->SaveAppData(&app); },
        [&] { store->SaveUserAvatar(&avatar); },
        [&] { store->SetAvatarSyncPending(true); },
        [&] { store->ClearOfflineDataForGame("gB"); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        // The file's text is parsed and dumped again before the comparison. Json is an ordered
        // type that keeps keys as written, so the order of the members has to agree as well as
        // their values.
        EXPECT_EQ(f.OnDisk().dump(), store->ToJson()) << "change " << i;
    }

    Json disk = f.OnDisk();
    // Lists keep the order of saving: the coin record came first and is entry 0, the impulse
    // purchase is entry 1.
    EXPECT_EQ(disk["_spendableTransactions"]["alice"][0]["coins_spent"], 40);
    EXPECT_EQ(disk["_spendableTransactions"]["alice"][1]["impulse_purchase_id"], "pack-7");
    EXPECT_EQ(disk["_spendableTransactions"]["alice"][1]["collection_type"], "impulse_purchase");
    EXPECT_EQ(disk["_collectibleTransactions"]["alice"].size(), 1u);

    // A restarted app reads back exactly what was written.
    engine::Prefs reopened(f.prefsFile);
    // The second store loads through its own Prefs object, so nothing can come from the memory of
    // the first.
    auto again = f.MakeStore(&reopened);
    EXPECT_EQ(again->ToJson(), store->ToJson());
    EXPECT_TRUE(again->AvatarSyncPending());
    ASSERT_TRUE(again->GetUserGameData("gA"));
    EXPECT_EQ(again->GetUserGameData("gA")->coins, 12);
    EXPECT_EQ(again->GetUserGameData("gB"), nullptr);
    ASSERT_TRUE(again->GetAppData());
    EXPECT_EQ(again->GetAppData()->versionMajor, 3);
    EXPECT_EQ(again->GetUserAvatar()->Hair->Id, "hair-2");
    EXPECT_TRUE(f.errors.empty());
}

// Saving keeps a challenges record but empties it: no current challenge, no previous result, no
// schedule entries. This happens on the store's own copy, while GetUserGameData hands out that
// stored copy itself rather than another one.
TEST(OfflineStore, AStoredPlayerStateCarriesAnEmptyChallengesRecordAndIsSharedWithTheCaller) {
    Fixture f;
    auto store = f.MakeStore();
    backend::PayloadUserGameData state = StateWithCoins(5);
    state.challenges = backend::ChallengesInfo{};
    state.challenges->currentChallenge = backend::ChallengeInfo{};
    state.challenges->schedule.resize(2);
    store->SaveUserGameData(&state, "gA");
    EXPECT_TRUE(state.challenges->currentChallenge) << "the caller's state is not touched";

    auto kept = store->GetUserGameData("gA");
    ASSERT_TRUE(kept && kept->challenges);
    EXPECT_FALSE(kept->challenges->currentChallenge);
    EXPECT_FALSE(kept->challenges->previousResult);
    EXPECT_TRUE(kept->challenges->schedule.empty());

    // The handle is the stored object: a change through it is written with the next save.
    kept->coins = 99;
    EXPECT_EQ(store->GetUserGameData("gA")->coins, 99);
    // A save writes the whole store, not just the record passed in. This unrelated, empty
    // threshold update therefore carries the coins, changed from 5 to 99 through the handle, to
    // the disk.
    store->SaveThresholdLevelUpdate({});
    EXPECT_EQ(f.OnDisk()["_userGameDatas"]["alice"]["gA"]["coins"], 99);
}

TEST(OfflineStore, APlayerStateWithoutGameIdOrStateIsNeitherKeptNorSaved) {
    Fixture f;
    auto store = f.MakeStore();
    backend::PayloadUserGameData state = StateWithCoins(1);
    store->SaveUserGameData(&state, "");
    store->SaveUserGameData(nullptr, "gA");
    // Null means the key was never created, so neither rejected call triggered a save, not even
    // one of an empty store.
    EXPECT_TRUE(f.OnDisk().is_null());
    EXPECT_EQ(store->GetUserGameData(""), nullptr);
    EXPECT_EQ(store->GetUserGameData("gA"), nullptr);
}

// The user name is looked up on each call, not remembered when the store is created. Changing it
// on the fake is enough to switch which records the same store sees.
TEST(OfflineStore, RecordsAreKeptPerUserAndWithoutAUserNameUnderTheEmptyName) {
    Fixture f;
    auto store = f.MakeStore();
    backend::PayloadUserGameData state = StateWithCoins(7);
    store->SaveUserGameData(&state, "gA");

    f.appData->SetUserName("");
    // With no user name the record goes under the key "", apart from those of named users.
    store->SaveCollectibleTransaction(Collectible("gA", "guest"));
    EXPECT_EQ(store->GetUserGameData("gA"), nullptr);
    f.appData->SetUserName("bob");
    EXPECT_EQ(store->GetUserGameData("gA"), nullptr);
    store->ClearOfflineDataForGame("gA");  // bob's: nothing of the others goes
    f.appData->SetUserName("alice");
    EXPECT_EQ(store->GetUserGameData("gA")->coins, 7);

    Json disk = f.OnDisk();
    ASSERT_EQ(disk["_collectibleTransactions"][""].size(), 1u);
    EXPECT_EQ(disk["_collectibleTransactions"][""][0]["collectibles_received"]["guest"], 1);
    // Uses contains because operator[] on a non-const Json would insert the missing key as null.
    EXPECT_FALSE(disk["_collectibleTransactions"].contains("alice"));
}

// Clearing filters the lists by game id and drops a user's entry once nothing is left in it.
// Starting from collectibles a1, b1, a2, one spendable for gA and states for gA and gB, clearing
// gA leaves b1 and the state of gB. The spendables become {} rather than {"alice": []}.
TEST(OfflineStore, ClearingAGameRemovesOnlyItsRecordsAndEmptiedUserEntries) {
    Fixture f;
    auto store = f.MakeStore();
    store->SaveCollectibleTransaction(Collectible("gA", "a1"));
    store->SaveCollectibleTransaction(Collectible("gB", "b1"));
    store->SaveCollectibleTransaction(Collectible("gA", "a2"));
    backend::SpendableTransaction spendable;
    spendable.game_id = "gA";
    store->SaveSpendableTransaction(spendable);
    backend::PayloadUserGameData state = StateWithCoins(1);
    store->SaveUserGameData(&state, "gA");
    store->SaveUserGameData(&state, "gB");

    int succeeded = 0;
    store->ClearOfflineDataForGame("gA", [&] { ++succeeded; });
    // The callback has already run when the call returns; no engine step is needed.
    EXPECT_EQ(succeeded, 1);
    Json disk = f.OnDisk();
    ASSERT_EQ(disk["_collectibleTransactions"]["alice"].size(), 1u);
    EXPECT_EQ(disk["_collectibleTransactions"]["alice"][0]["collectibles_received"]["b1"], 1);
    EXPECT_EQ(disk["_spendableTransactions"], Json::object());
    EXPECT_FALSE(disk["_userGameDatas"]["alice"].contains("gA"));

    // The success callback is optional. With gB gone too, alice has no collectibles or states
    // left, so both members shrink to empty objects.
    store->ClearOfflineDataForGame("gB");
    disk = f.OnDisk();
    EXPECT_EQ(disk["_collectibleTransactions"], Json::object());
    EXPECT_EQ(disk["_userGameDatas"], Json::object());
}

TEST(OfflineStore, AKillBetweenWriteAndRenameKeepsTheOldStore) {
    Fixture f;
    auto store = f.MakeStore();
    store->SaveCollectibleTransaction(Collectible("gA", "first"));
    // From here on a save writes its temporary file but does not replace the real one, so "second"
    // exists only in the memory of the first store.
    f.prefs.killBeforeReplace = true;
    store->SaveCollectibleTransaction(Collectible("gA", "second"));

    // Reads the file afresh. Asking the first store instead would show both records and prove
    // nothing about the disk.
    engine::Prefs reopened(f.prefsFile);
    auto again = f.MakeStore(&reopened);
    Json kept = Json::parse(again->ToJson());
    ASSERT_EQ(kept["_collectibleTransactions"]["alice"].size(), 1u);
    EXPECT_EQ(kept["_collectibleTransactions"]["alice"][0]["collectibles_received"]["first"], 1);
}

// A store that cannot be written (a folder where its file goes, a full disk) says so: the record
// stays in memory, the player's retry of the same record keeps it once, and the next save that
// succeeds writes everything.
TEST(OfflineStore, AFailedWriteIsReportedAndItsRecordsReachTheDiskWithTheNextGoodSave) {
    Fixture f;
    auto store = f.MakeStore();
    ASSERT_TRUE(store->SaveCollectibleTransaction(Collectible("gA", "first")));
    // The file has to go first, because a directory cannot be created at a path that a file
    // occupies.
    std::filesystem::remove(f.prefsFile);
    std::filesystem::create_directories(f.prefsFile);  // the file cannot be replaced now
    EXPECT_FALSE(store->SaveCollectibleTransaction(Collectible("gA", "second")));
    // An equal record that is still waiting to be written is not added again, so memory holds
    // "first" and "second", two records rather than three.
    EXPECT_FALSE(store->SaveCollectibleTransaction(Collectible("gA", "second")));  // the retry
    EXPECT_TRUE(Contains(f.errors, "the offline store could not be written"));
    EXPECT_EQ(Json::parse(store->ToJson())["_collectibleTransactions"]["alice"].size(), 2u);

    std::filesystem::remove_all(f.prefsFile);
    // This call finds "second" still unwritten and only writes it, which makes two records on
    // disk. After that success nothing is waiting, so the identical next call counts as a new
    // event and brings the list to three.
    ASSERT_TRUE(store->SaveCollectibleTransaction(Collectible("gA", "second")));  // written, not added
    ASSERT_TRUE(store->SaveCollectibleTransaction(Collectible("gA", "second")));  // a new record
    Json kept = f.OnDisk();
    ASSERT_EQ(kept["_collectibleTransactions"]["alice"].size(), 3u);
    EXPECT_EQ(kept["_collectibleTransactions"]["alice"][1]["collectibles_received"]["second"], 1);
}

// Loading copies text it cannot fully read to the backup key and carries on with whatever did
// parse. The later save then replaces only the main key, so the original text is still there.
TEST(OfflineStore, AnUnreadableStoreIsKeptUnderTheBackupKeyBeforeAnythingIsSavedOverIt) {
    struct Case {
        const char* name;
        const char* text;
        bool pendingAfterLoad;  // members that did read keep their values
    };
    // The first text breaks off, so no member can be taken from it. The second is valid JSON in
    // which only _avatars has the wrong type, so AvatarSyncPending is still read as true.
    const Case cases[] = {
        {"malformed", R"({"_spendableTransactions": {"alice": [)", false},
        {"wrong member type", R"({"AvatarSyncPending": true, "_avatars": 7})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.prefs.SetString(OfflineManager::_playerPrefsKey, c.text);
        // Planted before the store exists, because MakeStore does the loading.
        f.prefs.Save();

        auto store = f.MakeStore();
        EXPECT_TRUE(Contains(f.errors, "Couldn't load offline data from JSON: "));
        EXPECT_EQ(store->AvatarSyncPending(), c.pendingAfterLoad);
        // Checked before any save through the store, which shows that loading itself puts the
        // backup on disk.
        EXPECT_EQ(f.RawOnDisk(OfflineManager::BackupPrefsKey), c.text);

        store->SaveThresholdLevelUpdate({});
        EXPECT_EQ(f.OnDisk()["_thresholdLevelUpdates"]["alice"].size(), 1u);
        EXPECT_EQ(f.RawOnDisk(OfflineManager::BackupPrefsKey), c.text);
    }
}

TEST(OfflineStore, UnknownKeysAreIgnoredAndMissingOnesLeaveTheStoreEmpty) {
    Fixture f;
    // No Save is needed here: the store is built on this same Prefs object and reads the value
    // from its memory.
    f.prefs.SetString(OfflineManager::_playerPrefsKey,
                      R"({"_future": [1], "_collectibleTransactions": {"alice": [{"game_id": "gA"}]}})");
    auto store = f.MakeStore();
    EXPECT_TRUE(f.errors.empty());
    EXPECT_EQ(f.RawOnDisk(OfflineManager::BackupPrefsKey), "<none>");
    Json kept = Json::parse(store->ToJson());
    EXPECT_EQ(kept["_collectibleTransactions"]["alice"][0]["game_id"], "gA");
    EXPECT_EQ(kept["_spendableTransactions"], Json::object());
    EXPECT_TRUE(kept["_payloadAppData"].is_null());
    // An unknown key is not carried along, so it disappears from the stored text with the next
    // save.
    EXPECT_FALSE(kept.contains("_future"));
}

TEST(OfflineStore, ConnectivityIsTheHostsLastReportElseTheDevicesReachability) {
    using host::NetworkReachability;
    struct Case {
        NetworkReachability device;
        std::vector<bool> reports;
        bool expected;
    };
    // The first three rows have no report, so the device's reachability decides. In the others the
    // last report wins over the device: {false, true} on an unreachable device gives true.
    const Case cases[] = {
        {NetworkReachability::ReachableViaLocalAreaNetwork, {}, true},
        {NetworkReachability::ReachableViaCarrierDataNetwork, {}, true},
        {NetworkReachability::NotReachable, {}, false},
        {NetworkReachability::ReachableViaLocalAreaNetwork, {false}, false},
        {NetworkReachability::NotReachable, {true}, true},
        {NetworkReachability::NotReachable, {false, true}, true},
    };
    for (const Case& c : cases) {
        Fixture f;
        host::Device::SetInternetReachability(c.device);
        auto store = f.MakeStore();
        std::vector<bool> raised;
        store->OnInternetConnectivityChanged += [&](bool v) { raised.push_back(v); };
        for (bool r : c.reports) store->SetHasInternetConnection(r);
        EXPECT_EQ(store->HasInternetConnection(), c.expected);
        EXPECT_EQ(backend::BackendServices::HasInternetConnection(), c.expected)
            << "the transports read it too";
        // The event carries each reported value once and in order. Without reports it stays
        // silent, even though the device's reachability already gives an answer.
        EXPECT_EQ(raised, c.reports);
    }
}

// Listeners must cope with repeats: reporting true twice raises the event twice, since the store
// does not compare a report with the one before.
TEST(OfflineStore, ConnectivityEventFiresOnEveryReportChangedOrNot) {
    Fixture f;
    auto store = f.MakeStore();
    std::vector<bool> raised;
    store->OnInternetConnectivityChanged += [&](bool v) { raised.push_back(v); };
    store->SetHasInternetConnection(true);
    store->SetHasInternetConnection(true);
    store->SetHasInternetConnection(false);
    EXPECT_EQ(raised, (std::vector<bool>{true, true, false}));
    // The store is the shared instance while it is enabled, and WhenDisabled gives that place up.
    EXPECT_EQ(OfflineManager::Instance(), store.get());
    store->WhenDisabled();
    EXPECT_EQ(OfflineManager::Instance(), nullptr);
}

TEST(OfflineStore, ProfileImageFileNameEncodesUnsafeCharacters) {
    struct Case {
        std::string user, file;
    };
    // Encoding works byte by byte. Letters, digits and the characters . - _ @ + stay, while other
    // bytes become % and two upper-case hex digits, so a two-byte UTF-8 letter turns into %C3%A9.
    // In "../up" the dots stay and the slash becomes %2F, which keeps the name a single path
    // component. A literal % becomes %25, so it cannot be mistaken for an escape. The row with a
    // zero byte gives its length, 3, because a plain literal would end at that byte.
    const Case cases[] = {
        {"alice", "alice_avatar.png"},
        {"", "_avatar.png"},
        {"a.b-c_d@e+f", "a.b-c_d@e+f_avatar.png"},
        {"../up", "..%2Fup_avatar.png"},
        {"x y", "x%20y_avatar.png"},
        {"50%", "50%25_avatar.png"},
        {"c:\\d", "c%3A%5Cd_avatar.png"},
        {std::string("n\0l", 3), "n%00l_avatar.png"},
        {"\xC3\xA9", "%C3%A9_avatar.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(OfflineManager::ProfileImageFileName(c.user), c.file) << c.user;
}

TEST(OfflineStore, ProfileImageRoundTripsInsideThePersistentFolder) {
    Fixture f;
    auto store = f.MakeStore();
    f.appData->SetUserName("../evil/x y");
    auto image = engine::Texture2D::Create(2, 3);
    image->SetPixel32(1, 2, engine::Color32(10, 20, 30, 255));
    store->SaveProfileImage(image.get());
    // Both slashes of the user name become %2F and the space %20, so the file sits directly in the
    // persistent folder instead of climbing out of it.
    std::string expected = f.engine.Paths().PersistentDataPath() + "/..%2Fevil%2Fx%20y_avatar.png";
    EXPECT_EQ(store->ProfileImagePath(), expected);
    EXPECT_TRUE(engine::File::Exists(expected));
    EXPECT_TRUE(f.OnDisk().is_null()) << "the image does not touch the JSON";

    auto loaded = store->LoadProfileImage();
    ASSERT_TRUE(loaded);
    // The comparison is exact, so saving and loading must not lose any colour or alpha value.
    EXPECT_EQ(loaded->GetPixels32(), image->GetPixels32());

    // The path follows the current user name, so the same store now looks for a different file. A
    // missing image gives null and a warning that names the path.
    f.appData->SetUserName("nobody");
    EXPECT_EQ(store->LoadProfileImage(), nullptr);
    EXPECT_TRUE(Contains(f.warnings, "No profile image found at " + store->ProfileImagePath()));
}

namespace {

// Counts the uploads it is asked for but never completes one. The success event fires only when
// the test calls it, which lets the test look at the state in between.
struct FakeAvatarSync : backend::IOfflineAvatarSync {
    int avatarSaves = 0, imageSaves = 0;
    // Stays true once any call has passed true, so a single check at the end covers both kinds of
    // upload.
    bool anyHandledByClient = false;
    engine::Delegate<void()> success;
    void SaveUserAvatar(const backend::PayloadAvatar&, bool isHandledByClient) override {
        ++avatarSaves;
        anyHandledByClient |= isHandledByClient;
    }
    void SaveUserAvatarProfileImage(const std::shared_ptr<engine::Texture2D>&,
                                    bool isHandledByClient) override {
        ++imageSaves;
        anyHandledByClient |= isHandledByClient;
    }
    // Returned by reference so that the handler the store adds lands in the very delegate the test
    // fires.
    engine::Delegate<void()>& SaveUserAvatarSuccessEvent() override { return success; }
};

}  // namespace

// Walks through the conditions for an upload one at a time: the pending flag, the avatar with its
// image, then the avatar manager. Each attempt that fails logs an error and leaves the flag set,
// so the next returning connection tries again.
TEST(OfflineStore, AReturningConnectionSendsThePendingAvatarOnceItAndTheImageAreThere) {
    Fixture f;
    FakeAvatarSync sync;
    // Only the pointer's identity crosses the seam; the resolver turns it back into the fake.
    auto* manager = reinterpret_cast<avatar::AvatarDataManager*>(&sync);
    OfflineManager::SetAvatarSyncResolver([&](avatar::AvatarDataManager* m) -> backend::IOfflineAvatarSync* {
        return m == manager ? &sync : nullptr;
    });
    auto store = f.MakeStore();
    backend::PayloadAvatar avatar;
    store->SaveUserAvatar(&avatar);
    store->SetAvatarSyncPending(true);

    store->SetHasInternetConnection(true);  // no profile image yet
    EXPECT_TRUE(Contains(f.errors, "Error syncing offline avatar: No avatar data or profile image"));
    EXPECT_TRUE(store->AvatarSyncPending());

    auto image = engine::Texture2D::Create(1, 1);
    store->SaveProfileImage(image.get());
    store->SetHasInternetConnection(true);  // no avatar manager
    EXPECT_TRUE(Contains(f.errors, "Error syncing offline avatar: Can't access AvatarDataManager"));
    EXPECT_TRUE(store->AvatarSyncPending());

    f.appData->avatarDataManager = manager;
    // Everything needed is in place now, so only the value false can be what holds the upload
    // back.
    store->SetHasInternetConnection(false);
    EXPECT_EQ(sync.avatarSaves, 0) << "only a returning connection syncs";
    store->SetHasInternetConnection(true);
    EXPECT_EQ(sync.avatarSaves, 1);
    EXPECT_EQ(sync.imageSaves, 1);
    EXPECT_FALSE(sync.anyHandledByClient);
    // Starting the uploads does not clear the flag; it has to wait for the success event, or an
    // upload that fails would be forgotten.
    EXPECT_TRUE(store->AvatarSyncPending());

    // Plays the answer to the upload. The store's handler clears the flag, saves that to disk and
    // removes itself, so handlers do not pile up over repeated syncs.
    sync.success();
    EXPECT_FALSE(store->AvatarSyncPending());
    EXPECT_EQ(f.OnDisk()["AvatarSyncPending"], false);
    EXPECT_EQ(sync.success.Count(), 0u) << "the handler detaches itself";
}
