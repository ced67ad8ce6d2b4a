/*
 * Tests the app data manager against a loopback backend: loading from the network and from the
 * offline store, game look-ups, session ids, sign-in, the AR and recording flags and the profile
 * picture. The fixture puts the manager and the legacy data manager on one object, collects the
 * answers of a load and records what the app-data event delivers. A backend test prepares a
 * response by method and path, starts the load and steps the engine until an answer has come.
 * Loads from the cache are checked right after the call, without stepping.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "avatar/model/AvatarDataManager.h"
#include "backend/legacy/DatabaseManagerLegacy.h"
#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadAppData.h"
#include "backend/requests/RequestAppData.h"
#include "backend/tests/WebTestSupport.h"
#include "core/Encrypt.h"
#include "core/app/AppDataManager.h"
#include "backend/legacy/GameItemCollection.h"
#include "backend/redemption/CodeRedemptionDataManager.h"
#include "engine/image/ImageCodec.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Prefs.h"
#include "host/platform/Device.h"

using core::AppDataManager;

namespace {

// Three games; the runner and the avatar game share display index 2, listed runner first.
const char* kAppData = R"({"device_type": "android", "device_blacklist": ["Pixel 2"], "client_games": [
  {"display_index": 2, "requires_registration": true,
   "game": {"id": "g-runner", "display_name": "Dashvale", "profile_name": "dash", "launch_command": "InfiniteRunnerGame"}},
  {"display_index": 1, "supports_offline_mode": true,
   "game": {"id": "g-chapter", "display_name": "Tumbra", "profile_name": "tum", "launch_command": "Tumbra"}},
  {"display_index": 2, "requires_download": true,
   "game": {"id": "g-avatar", "display_name": "Avatar", "profile_name": "av", "launch_command": "AvatarGame"}}]})";

// A pattern, so the prepared answer fits whatever platform and version the request names. The
// exact path is checked once, in the first test.
const char* kAppDataPath = "^/client-versions/.*";

// The legacy data manager's app-data event: the games of each app data it was handed.
struct RecordingPatch {
    // One entry per event, so a list of just {3} shows both that the event came once and that it
    // carried three games.
    std::vector<size_t> gameCounts;
    void Record(const backend::PayloadAppData& payloadAppData) { gameCounts.push_back(payloadAppData.games.size()); }
};

// The app data manager on "Main" beside its legacy data manager, the offline store enabled, the
// app controller double handing the manager out, and the loopback backend.
class AppDataManagerTest : public backend::test::WebTest {
protected:
    AppDataManagerTest() {
        engine::SceneObject* main = engine::SceneObject::Create("Main");
        legacy = main->AddComponent<backend::DatabaseManagerLegacy>();
        manager = main->AddComponent<AppDataManager>();
        manager->SetLegacyDatabaseManager(legacy);
        backend::DatabaseManager::OnGetGameDataDone() +=
            [this](const backend::PayloadAppData& appData) { patch.Record(appData); };
        controller.appDataManager = manager;
        store->WhenEnabled();
    }
    // Pairs with WhenEnabled in the constructor, so the store is active for the length of one
    // test.
    ~AppDataManagerTest() override { store->WhenDisabled(); }

    struct Answers {
        int successes = 0;
        // The pointers are kept, not just counted, because they tell two failures apart: a failed
        // request passes its web service, a failed cache load passes null.
        std::vector<backend::IWebService*> errors;
        int Total() const { return successes + static_cast<int>(errors.size()); }
    };
    // The callback holds a reference, so the Answers object must still exist when the load
    // answers.
    AppDataManager::SuccessCallback CountSuccess(Answers& a) {
        return [&a] { ++a.successes; };
    }
    AppDataManager::ErrorCallback CountError(Answers& a) {
        return [&a](backend::IWebService* w) { a.errors.push_back(w); };
    }

    // A load from the backend, stepped until it answered.
    Answers LoadOnce() {
        Answers a;
        manager->Load(CountSuccess(a), CountError(a));
        EXPECT_TRUE(StepUntil([&] { return a.Total() > 0; }));
        return a;
    }
    Answers LoadAppData(const std::string& body = kAppData) {
        backend.Json("GET", kAppDataPath, 200, body);
        return LoadOnce();
    }

    // Gives the ids in tile order. Absent tiles and an empty list both give an empty result, so a
    // test that must tell them apart asks for the tiles themselves.
    std::vector<std::string> TileIds() const {
        std::vector<std::string> ids;
        const core::PayloadGameTiles* tiles = manager->GetPayloadGameTiles();
        if (tiles && tiles->games)
            for (const auto& t : *tiles->games) ids.push_back(t.id);
        return ids;
    }

    backend::DatabaseManagerLegacy* legacy = nullptr;
    AppDataManager* manager = nullptr;
    RecordingPatch patch;
    std::shared_ptr<backend::OfflineManager> store = std::make_shared<backend::OfflineManager>();
};

}  // namespace

TEST_F(AppDataManagerTest, LoadsTheAppDataAndBuildsTheGameLookUpsAndTiles) {
    Answers a = LoadAppData();
    EXPECT_EQ(a.successes, 1);
    EXPECT_TRUE(a.errors.empty());
    auto requests = backend.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/client-versions/none/1.2.3")
        << "the platform service's platform and version";

    ASSERT_NE(manager->GetPayloadAppData(), nullptr);
    EXPECT_EQ(manager->GetPayloadAppData()->games.size(), 3u);
    // Tumbra has index 1 and leads. The two games with index 2 keep the app data's order, the
    // runner before the avatar game.
    EXPECT_EQ(TileIds(), (std::vector<std::string>{"g-chapter", "g-runner", "g-avatar"}));
    const core::PayloadGameTile& runner = (*manager->GetPayloadGameTiles()->games)[1];
    EXPECT_EQ(runner.displayIndex, 2);
    EXPECT_EQ(runner.displayName, "Dashvale");
    EXPECT_EQ(runner.profileName, "dash");
    EXPECT_EQ(runner.launchCommand, "InfiniteRunnerGame");
    EXPECT_TRUE(runner.requiresRegistration);
    EXPECT_FALSE(runner.requiresDownload);
    EXPECT_TRUE((*manager->GetPayloadGameTiles()->games)[0].supportsOfflineMode);
    EXPECT_TRUE((*manager->GetPayloadGameTiles()->games)[2].requiresDownload);

    EXPECT_EQ(manager->GetGameId("InfiniteRunnerGame"), "g-runner");
    // The overload by game type has to end at the game whose launch command is "Tumbra".
    EXPECT_EQ(manager->GetGameId(backend::GamesCollection::GameType::Tumbra), "g-chapter");
    EXPECT_EQ(manager->GetGameId("infiniteRunnerGame"), "") << "the launch command matches exactly";
    EXPECT_EQ(manager->GetGameId("LiveCamera"), "");

    manager->SetGameIdSelected("g-chapter");
    ASSERT_NE(manager->GetPayloadGameData(), nullptr);
    EXPECT_EQ(manager->GetPayloadGameData()->displayName, "Tumbra");
    // Selecting an unknown id is accepted; the miss shows only when the definition is read, as
    // null and one warning.
    manager->SetGameIdSelected("g-none");
    EXPECT_EQ(manager->GetPayloadGameData(), nullptr);
    EXPECT_EQ(Lines("No game found with the id: ", 'W'),
              (std::vector<std::string>{"No game found with the id: g-none"}));

    ASSERT_NE(store->GetAppData(), nullptr) << "kept for an offline start";
    EXPECT_EQ(store->GetAppData()->games.size(), 3u);
    // A single load serves the offline store, the app-data event and the legacy manager's item
    // table, and the event is raised once.
    EXPECT_EQ(patch.gameCounts, (std::vector<size_t>{3}));
    ASSERT_NE(legacy->GetGameItemCollection(), nullptr);
    EXPECT_EQ(legacy->GetGameItemCollection()->gameItems.size(), 3u);
}

TEST_F(AppDataManagerTest, ReadsBeforeTheFirstLoadAnswerEmptyNoneOrFalse) {
    // AR support and a device model are set first, so the false answer for recording comes from
    // the missing app data and not from one of these.
    manager->SetIsARSupported(true);
    host::Device::SetDeviceModel("Pixel 7");
    EXPECT_EQ(manager->GetGameId("Tumbra"), "");
    EXPECT_FALSE(manager->IsRecordingSupported());
    EXPECT_EQ(manager->GetPayloadGameTiles(), nullptr);
    EXPECT_EQ(manager->GetPayloadAppData(), nullptr);
    EXPECT_EQ(manager->GetPayloadGameData(), nullptr);
    // No game was selected, so nothing follows the colon. The single entry also shows that the
    // other reads log no such warning.
    EXPECT_EQ(Lines("No game found", 'W'), (std::vector<std::string>{"No game found with the id: "}));
}

TEST_F(AppDataManagerTest, ADuplicateGameIdKeepsTheFirstGameWithAWarning) {
    // The second "g1" has the lower display index, 0. It would win if the tiles were sorted before
    // the duplicates are dropped, so the name "First" proves the order of those steps.
    LoadAppData(R"({"client_games": [
      {"display_index": 1, "game": {"id": "g1", "display_name": "First", "launch_command": "Tumbra"}},
      {"display_index": 0, "game": {"id": "g1", "display_name": "Second", "launch_command": "AvatarGame"}}]})");
    manager->SetGameIdSelected("g1");
    ASSERT_NE(manager->GetPayloadGameData(), nullptr);
    EXPECT_EQ(manager->GetPayloadGameData()->displayName, "First");
    EXPECT_EQ(manager->GetDataApp()->DataGames().Size(), 1u);
    ASSERT_EQ(TileIds(), (std::vector<std::string>{"g1"}));
    EXPECT_EQ((*manager->GetPayloadGameTiles()->games)[0].displayName, "First");
    // One warning in all: the look-up logs the duplicate, while the tiles drop theirs silently.
    EXPECT_EQ(Lines("DataApp: duplicate game id g1", 'W').size(), 1u);
}

TEST_F(AppDataManagerTest, AFailedLoadCallsOnErrorOnceAndKeepsThePreviousAppData) {
    enum class End { ErrorAnswer, ConnectionCut, TimeoutAfterRetries, DropAfterRetries, Cancelled };
    struct Case {
        const char* name;
        End end;
    };
    const Case cases[] = {{"error answer", End::ErrorAnswer},
                          {"connection cut", End::ConnectionCut},
                          {"time-out after the retries", End::TimeoutAfterRetries},
                          {"drop after the retries", End::DropAfterRetries},
                          {"cancellation", End::Cancelled}};
    ASSERT_EQ(LoadAppData().successes, 1);
    // The pointer is kept so that the checks below can show the same object is still in use, not
    // an equal copy.
    const backend::PayloadAppData* loaded = manager->GetPayloadAppData();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.Clear();
        // The last three ends use a request that hangs, because it must still be open when its
        // outcome is raised by hand.
        tools::Fault fault = c.end == End::ErrorAnswer     ? tools::Fault::Status(500)
                             : c.end == End::ConnectionCut ? tools::Fault::Drop()
                                                           : tools::Fault::Hang();
        backend.Json("GET", kAppDataPath, 200, R"({"client_games": []})", fault);
        Answers a;
        manager->LoadFromBackend(CountSuccess(a), CountError(a));
        if (c.end == End::ErrorAnswer || c.end == End::ConnectionCut) {
            ASSERT_TRUE(StepUntil([&] { return a.Total() > 0; }));
        } else {
            // The transport's outcome as it arrives once the request has used up its retries.
            ASSERT_TRUE(backend.WaitForRequests(1, 10));
            auto request = manager->GetRequestAppData();
            ASSERT_TRUE(request && request->GetWebService());
            // With the count at its limit, the outcome is final and doesn't start another attempt.
            request->retryCount = request->retries;
            backend::IWebService* webService = request->GetWebService().get();
            if (c.end == End::TimeoutAfterRetries) request->Timeout(webService);
            if (c.end == End::DropAfterRetries) request->Drop(webService);
            if (c.end == End::Cancelled) request->Cancelled(webService);
        }
        // The extra steps give a second callback time to arrive, so one error afterwards means
        // exactly one.
        for (int i = 0; i < 5; ++i) e.Step();
        EXPECT_EQ(a.successes, 0);
        ASSERT_EQ(a.errors.size(), 1u);
        // A request that failed hands over its web service, also when it was cancelled.
        EXPECT_NE(a.errors[0], nullptr);
        EXPECT_EQ(manager->GetPayloadAppData(), loaded);
        EXPECT_EQ(TileIds().size(), 3u);
    }
}

// An answer without games (all nulls, an empty object, games without definitions) is no app
// data: a failed load that neither replaces the data in use nor the offline copy.
TEST_F(AppDataManagerTest, AnAnswerWithoutGamesIsAFailedLoadThatKeepsTheStoredCopy) {
    ASSERT_EQ(LoadAppData().successes, 1);
    const backend::PayloadAppData* loaded = manager->GetPayloadAppData();
    // Kept as JSON text, so the comparison below covers the content of the stored copy and would
    // notice a change made in place.
    const std::string stored = engine::json::Write(*store->GetAppData());
    struct Case {
        const char* name;
        std::string body;
        tools::Fault fault;
    };
    // The first case sends the full body and lets the fault turn its values to null; the other two
    // are well-formed answers that hold no usable game.
    const Case cases[] = {{"all null", kAppData, tools::Fault::AllNull()},
                          {"empty object", "{}", {}},
                          {"games without definitions", R"({"client_games": [{"game": null}, {}]})", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.Json("GET", kAppDataPath, 200, c.body, c.fault);
        Answers a;
        manager->LoadFromBackend(CountSuccess(a), CountError(a));
        ASSERT_TRUE(StepUntil([&] { return a.Total() > 0; }));
        EXPECT_EQ(a.successes, 0);
        EXPECT_EQ(a.errors.size(), 1u);
        EXPECT_EQ(manager->GetPayloadAppData(), loaded);
        // Three tiles are still there, so the tiles weren't rebuilt from the refused answer.
        EXPECT_EQ(TileIds().size(), 3u);
        EXPECT_EQ(engine::json::Write(*store->GetAppData()), stored);
    }
    // A stored copy that has no games (written by an earlier build) is no app data either.
    backend::PayloadAppData empty;
    // Saved straight into the store, since a load through the manager refuses such data and would
    // never write it.
    store->SaveAppData(&empty);
    Answers cached;
    manager->LoadFromCache(CountSuccess(cached), CountError(cached));
    EXPECT_EQ(cached.successes, 0);
    EXPECT_EQ(cached.errors, (std::vector<backend::IWebService*>{nullptr}));
}

TEST_F(AppDataManagerTest, ALoadFromTheCacheUsesTheOfflineCopyOrCallsOnError) {
    Answers none;
    // Nothing has been stored yet, so the load fails within the call. No request took part, hence
    // the null web service.
    manager->LoadFromCache(CountSuccess(none), CountError(none));
    EXPECT_EQ(none.successes, 0);
    EXPECT_EQ(none.errors, (std::vector<backend::IWebService*>{nullptr}));

    backend::PayloadAppData cached;
    ASSERT_TRUE(engine::json::Read(kAppData, cached));
    store->SaveAppData(&cached);
    Answers a;
    manager->LoadFromCache(CountSuccess(a), CountError(a));
    EXPECT_EQ(a.successes, 1);
    EXPECT_EQ(TileIds(), (std::vector<std::string>{"g-chapter", "g-runner", "g-avatar"}));
    EXPECT_EQ(manager->GetGameId("AvatarGame"), "g-avatar");
    // The cache path stays off the network, yet it builds the same tiles and raises the same event
    // as a backend load.
    EXPECT_EQ(backend.RequestCount(), 0u);
    EXPECT_EQ(patch.gameCounts, (std::vector<size_t>{3}));
}

TEST_F(AppDataManagerTest, SessionIdsHashTheDeviceIdTheLocalMillisecondAndTheName) {
    host::Device::SetDeviceUniqueIdentifier("device-1");
    // The value ends in 120 milliseconds. Without the trailing zero that leaves the "12" which
    // follows the seconds in the expected text.
    const auto instant = std::chrono::system_clock::time_point{} + std::chrono::milliseconds(1709622489120);
    wallClock = instant;
    // Local date and time to the second, then the milliseconds without trailing zeros.
    std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    // Broken down in local time, as the hashed stamp is, so the expectation holds in whatever time
    // zone the test runs.
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    // The hashed text is the device id, a space, the 14 digits of date and time, "12" and the
    // name, with nothing between the last three.
    const std::string expected = core::Encrypt::Md5Sum(std::string("device-1 ") + stamp + "12" + "Game");

    EXPECT_EQ(manager->GetSessionId("Game"), std::nullopt);
    manager->SetGameIdSelected("");
    EXPECT_EQ(manager->GetSessionId("Game"), std::nullopt) << "no game, no session";
    manager->SetGameIdSelected("g-runner");
    // Once a game is selected the id is there, without a call to CreateSessionId.
    EXPECT_EQ(manager->GetSessionId("Game"), expected);
    EXPECT_EQ(manager->CreateSessionId("Game"), expected) << "the same millisecond gives the same id";
    // The name is part of the hashed text, so another name gives another id at the same instant.
    EXPECT_NE(manager->CreateSessionId("Video"), expected);

    // One millisecond on, the stamp ends in "121" instead of "12", which is enough to change the
    // hash.
    wallClock = instant + std::chrono::milliseconds(1);
    std::string later = manager->CreateSessionId("Game");
    EXPECT_NE(later, expected);
    // A newly created id replaces the one held for that name.
    EXPECT_EQ(manager->GetSessionId("Game"), later);
    // An MD5 sum written in hexadecimal has 32 digits, and they are expected in lower case.
    EXPECT_EQ(later.size(), 32u);
    EXPECT_EQ(later.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(AppDataManagerTest, SetupAddsTheAvatarAndCodeRedemptionManagersAndCleanupDestroysThem) {
    // Set before the set-up, so the keys checked below show that the new avatar manager is given a
    // name that was already known.
    manager->SetUserName("alice");
    manager->Setup();
    EXPECT_TRUE(manager->IsAssetBundlesSupported());
    avatar::AvatarDataManager* avatar = manager->GetAvatarDataManager();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->GetSceneObject(), manager->GetSceneObject());
    EXPECT_TRUE(avatar->IsNewAvatarUser());
    EXPECT_EQ(avatar->AvatarTutorialKey(), "alice_AvatarTutorial");
    backend::CodeRedemptionDataManager* redemption = manager->GetCodeRedemptionDataManager();
    ASSERT_NE(redemption, nullptr);
    EXPECT_EQ(redemption->GetSceneObject(), manager->GetSceneObject());

    manager->Setup();
    EXPECT_EQ(manager->GetAvatarDataManager(), avatar) << "a repeated set-up adds no second manager";
    EXPECT_EQ(manager->GetCodeRedemptionDataManager(), redemption);

    manager->Cleanup();
    EXPECT_EQ(manager->GetAvatarDataManager(), nullptr);
    EXPECT_EQ(manager->GetCodeRedemptionDataManager(), nullptr);
    // The manager's pointers are null at once, but the components are looked for only after a
    // step, when the engine has carried out their destruction.
    e.Step();
    EXPECT_EQ(manager->GetSceneObject()->GetComponent<avatar::AvatarDataManager>(), nullptr);
    EXPECT_EQ(manager->GetSceneObject()->GetComponent<backend::CodeRedemptionDataManager>(), nullptr);
    manager->Cleanup();  // a repeated clean-up finds nothing to remove
}

TEST_F(AppDataManagerTest, TheAuthTokenGoesToTheLegacyDataManagerAndAnEmptyOneSignsOut) {
    manager->Setup();
    avatar::AvatarDataManager* avatar = manager->GetAvatarDataManager();
    ASSERT_NE(avatar, nullptr);
    int userDataUpdates = 0;
    manager->AddOnUpdateUserData([&](core::IDataManager&) { ++userDataUpdates; });

    manager->SetAuthToken("tok-1");
    // Of these two calls only the name raises the user data update, so the count below is one.
    manager->SetUserName("alice");
    EXPECT_EQ(userDataUpdates, 1);
    EXPECT_TRUE(manager->IsUserAuthenticated());
    EXPECT_EQ(legacy->AuthToken(), "tok-1");
    EXPECT_TRUE(legacy->HasUserCheckedAuthentication());
    EXPECT_EQ(avatar->AvatarRecordTutorialKey(), "alice_AvatarRecordTutorial");
    EXPECT_EQ(avatar->AvatarARTutorialKey(), "alice_AvatarARTutorial");
    // Gives the sign-out a real image to clear; otherwise the null check below would pass without
    // proving anything.
    avatar->SetProfileImage(engine::Texture2D::Create(2, 2));

    // An empty token also clears the user name and the profile image. The tutorial keys are then
    // built from an empty name, which leaves just "_AvatarShareTutorial".
    manager->SetAuthToken("");
    EXPECT_FALSE(manager->IsUserAuthenticated());
    EXPECT_EQ(manager->UserName(), "");
    EXPECT_EQ(legacy->AuthToken(), "");
    EXPECT_EQ(avatar->ProfileImage(), nullptr);
    EXPECT_EQ(avatar->AvatarShareTutorialKey(), "_AvatarShareTutorial");
    EXPECT_EQ(userDataUpdates, 1) << "the caller raises the update after a token";
    EXPECT_FALSE(AnyLineContains("tok-1")) << "the token is never logged";
}

TEST_F(AppDataManagerTest, TheARToggleDefaultsOnAndARNeedsSupport) {
    engine::Prefs& prefs = e.GetPrefs();
    EXPECT_TRUE(manager->GetARToggle());
    EXPECT_FALSE(prefs.HasKey("ARToggle")) << "reading writes nothing";
    EXPECT_TRUE(legacy->IsARToggled());
    EXPECT_FALSE(manager->IsArAllowed()) << "no AR support";

    // AR is allowed only with support and toggle together. Support was missing above, both hold
    // here, and switching the toggle off takes the permission away again.
    manager->SetIsARSupported(true);
    EXPECT_TRUE(legacy->IsARSupported());
    EXPECT_TRUE(manager->IsArAllowed());
    manager->SetARToggle(false);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs.GetInt("ARToggle", -1), 0);
    EXPECT_FALSE(legacy->IsARToggled());
    EXPECT_FALSE(manager->GetARToggle());
    EXPECT_FALSE(manager->IsArAllowed());
}

TEST_F(AppDataManagerTest, RecordingNeedsARSupportAndADeviceModelNotBlacklisted) {
    // This app data blacklists "Pixel 2". The three rows are therefore both conditions met, the
    // model refused, and AR support missing.
    LoadAppData();
    struct Case {
        bool arSupported;
        const char* model;
        bool recording;
    };
    for (const Case& c :
         {Case{true, "Pixel 7", true}, Case{true, "Pixel 2", false}, Case{false, "Pixel 7", false}}) {
        SCOPED_TRACE(c.model);
        manager->SetIsARSupported(c.arSupported);
        host::Device::SetDeviceModel(c.model);
        EXPECT_EQ(manager->IsRecordingSupported(), c.recording);
    }
}

TEST_F(AppDataManagerTest, AProfilePictureIsKeptOnlyWhenItLoaded) {
    auto image = engine::Texture2D::Create(3, 2);
    // The picture is encoded from a 3 by 2 texture, so the width of 3 checked later shows that
    // this very image was decoded.
    std::vector<uint8_t> png = engine::EncodePng(*image);
    tools::TestResponse answer;
    answer.body.assign(png.begin(), png.end());
    answer.contentType = "image/png";
    backend.Respond("GET", "/me.png", answer);
    backend.Json("GET", "/missing.png", 404, "{}");

    // Checked before the other loads, while the request count is still zero, so an empty address
    // is seen to send nothing.
    manager->LoadProfilePicture("");
    EXPECT_EQ(backend.RequestCount(), 0u);

    manager->LoadProfilePicture(backend.Url("/me.png"));
    ASSERT_TRUE(StepUntil([&] { return manager->ProfilePicTexture() != nullptr; }));
    EXPECT_EQ(manager->ProfilePicTexture()->Width(), 3);
    auto kept = manager->ProfilePicTexture();

    manager->LoadProfilePicture(backend.Url("/missing.png"));
    // The call takes no callback, so the wait for a failure watches the log for its warning.
    ASSERT_TRUE(StepUntil([&] { return !Lines("Failed to load: ", 'W').empty(); }));
    // Searching backwards from position 0 is a prefix test: the address and a line break must
    // match, and the text after them is left open.
    EXPECT_EQ(
        Lines("Failed to load: ", 'W')[0].rfind("Failed to load: " + backend.Url("/missing.png") + "\n", 0),
        0u);
    // The same pointer as before: a failed load neither clears nor replaces the picture in use.
    EXPECT_EQ(manager->ProfilePicTexture(), kept);
}
