/*
 * Runs the offline games screen end to end against a loopback backend and content host, from the
 * stored id list to the texts on the tiles. The fixture's constructor wires the services, the
 * offline store, the download manager and the controller; tests that need saved state seed it
 * before calling `Open`, which hands the tiles to the controller. From then on a flip of a tile's
 * switch drives a download or a sync. Both move on as the engine is stepped, so tests wait on a
 * condition with `StepUntil`, then read the outcome from tiles, popup, preferences, store and
 * recorded requests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/content/GameTileData.h"
#include "backend/offline/OfflineManager.h"
#include "backend/web/BackendServices.h"
#include "core/assets/AssetBundleService.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/ui/controls/DownloadedImage.h"
#include "core/ui/controls/ToggleSliderUI.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Sprite.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/platform/OutgoingHostMessage.h"
#include "host/platform/PlatformServiceEditor.h"
#include "selector/offline/GameOfflineMessagePopup.h"
#include "selector/offline/GameSelectorOfflineController.h"
#include "selector/offline/GameSelectorOfflineUI.h"
#include "selector/offline/GameTileOffline.h"
#include "selector/offline/OfflineAssetsManager.h"
#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

namespace selector {
namespace {

using Controller = GameSelectorOfflineController;
using Ids = std::vector<std::string>;

// Damaged text must not cost the player the ids that can still be read: `["g1",7,"g2"]` yields g1
// and g2, logs one error, and the raw text goes to the backup key.
TEST(OfflineGamesKey, StoredTextsReadAsIds) {
    engine::Engine e(engine::test::QuietOptions());
    engine::Prefs& prefs = e.GetPrefs();
    struct Case {
        const char* stored;  // null: no key
        Ids ids;
        // True when reading must log exactly one error and copy the stored text to the backup key.
        bool unreadable;
    };
    // Repeated ids keep their first position, so g2, g1, g2, g1 reads as g2, g1. A missing key, an
    // empty array and a JSON null all mean an empty list and are not errors.
    const Case cases[] = {
        {nullptr, {}, false},
        {"[]", {}, false},
        {"null", {}, false},
        {R"(["g1","g2"])", {"g1", "g2"}, false},
        {R"(["g2","g1","g2","g1"])", {"g2", "g1"}, false},
        {R"(["g1",""])", {"g1", ""}, false},  // the next refresh drops the empty id
        {"not json", {}, true},
        {R"({"g1":true})", {}, true},
        {R"(["g1",7,"g2"])", {"g1", "g2"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        // Both keys are cleared, or a backup left by an earlier case could satisfy or break this
        // one.
        prefs.DeleteKey(Controller::OfflineGamesKey);
        prefs.DeleteKey(Controller::OfflineGamesBackupKey);
        if (c.stored) prefs.SetString(Controller::OfflineGamesKey, c.stored);
        // The log grows over all the cases, so only the difference counts.
        const size_t errorsBefore = engine::test::LoggedErrors(e).size();
        EXPECT_EQ(Controller::ReadOfflineGames(prefs), c.ids);
        EXPECT_EQ(engine::test::LoggedErrors(e).size() - errorsBefore, c.unreadable ? 1u : 0u);
        // The "-" default shows that no backup was written. `c.stored` is picked only for
        // unreadable rows, which all have a text, so the null row never gets compared here.
        EXPECT_EQ(prefs.GetString(Controller::OfflineGamesBackupKey, "-"), c.unreadable ? c.stored : "-");
        if (c.stored) {
            EXPECT_EQ(prefs.GetString(Controller::OfflineGamesKey), c.stored);  // reading writes nothing
        }
    }
    // The writer's form is compact and equals the text of the fourth case above, so a written list
    // reads back as the same ids.
    Controller::WriteOfflineGames(prefs, {"g1", "g2"});
    EXPECT_EQ(prefs.GetString(Controller::OfflineGamesKey), R"(["g1","g2"])");
}

// Keeps the analytics texts instead of sending them.
class RecordingPlatform : public host::PlatformServiceEditor {
public:
    // One text per message, in sending order; tests search them for substrings.
    std::vector<std::string> sent;
    void SendHostMessage(const host::OutgoingHostMessage& message) override { sent.push_back(message.write(false)); }
};

// The loopback backend and content host, the offline store of "alice" (connected), the download
// manager and the controller with its panel, two tiles ("Tumbra" with its images label, "Dashvale").
class OfflineGameSelectorTest : public ::testing::Test {
protected:
    // Wires from the bottom up: content host, platform and app data first, then the app
    // controller, then the store, the download manager and the offline controller, so that what
    // the later ones look up is already there. Googletest builds a new fixture for each test, so
    // none of these objects carry over.
    OfflineGameSelectorTest() {
        tools::AddBackendRoutes(backend);
        engine::content::ContentSettings settings;
        settings.host = tools::ServeGameContent(backend);
        engine::content::Content().Configure(settings);

        platform = engine::SceneObject::Create("Platform")->AddComponent<RecordingPlatform>();
        // The backend's address is known only at run time, so the JSON is joined around it; the
        // quotes on both sides of the address belong to the raw strings.
        platform->ReceiveClientAppData(R"({"baseUrl": ")" + backend.BaseUrl() + R"(", "clientVersion": "9.9.9"})");
        appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        appData->SetUserName("alice");
        appData->SetAuthToken("token-1");
        appData->assetBundleLabelsById["Tumbra"] = {"TumbraImages"};
        service = core::AssetBundleService::InstanceLazy();
        service->Setup();
        controller.platformService = platform;
        controller.appDataManager = appData;
        controller.assetBundleService = service;
        backend::BackendServices::SetAppController(&controller);
        store.WhenEnabled();
        store.SetHasInternetConnection(true);

        engine::SceneObject* app = engine::SceneObject::Create("App");
        manager = app->AddComponent<OfflineAssetsManager>();
        controller.offlineAssetsManager = manager;
        manager->Setup();
        offline = app->AddComponent<Controller>();
        offline->CreateLayout();
        offline->Setup();
    }
    // The store is disabled while the app controller is still registered. The registration is a
    // plain pointer to a member of this fixture, so it must be cleared before that member is
    // destroyed.
    ~OfflineGameSelectorTest() override {
        store.WhenDisabled();
        backend::BackendServices::SetAppController(nullptr);
    }

    // Preferences and records that decide a switch's starting position must be saved before this
    // call. It may be called again on the same controller, as the listed-game test does.
    void Open() {
        core::PayloadGameTile tumbra, dashvale;
        tumbra.id = "Tumbra";
        tumbra.profileName = "tumbra";
        dashvale.id = "Dashvale";
        dashvale.profileName = "dashvale";
        offline->Init(appData, {tumbra, dashvale});
    }
    // Gives null for an id without a tile. The helpers below use the result directly, so they need
    // `Open` first and one of its two ids.
    GameTileOffline* Tile(const std::string& id) const {
        const auto* ref = offline->offlineUI->GameTiles().Find(id);
        return ref ? ref->Get() : nullptr;
    }
    std::string TileText(const std::string& id) const { return Tile(id)->percentageText->GetText(); }
    bool SwitchIsOn(const std::string& id) const { return Tile(id)->toggleSlider->IsOn(); }
    // The player flips the tile's switch.
    void Flip(const std::string& id, bool on) { Tile(id)->toggleSlider->Toggle(on, true); }
    GameOfflineMessagePopup* Popup() const { return offline->GetGameMessagePopup(); }
    std::string PopupText() const { return Popup()->messageText->GetText(); }
    // Keeps "Tumbra" offline, with a record waiting for upload.
    void KeepTumbraOffline() {
        // A game counts as available offline only when its id is listed and its player state is
        // saved, so both are set here. The record gives the later sync something to upload.
        backend::PayloadUserGameData state;
        store.SaveUserGameData(&state, "Tumbra");
        backend::CollectibleTransaction record;
        record.game_id = "Tumbra";
        record.collectibles_received = backend::IdCounts{{"tb-1", 1}};
        store.SaveCollectibleTransaction(record);
        e.GetPrefs().SetString(Controller::OfflineGamesKey, R"(["Tumbra"])");
    }
    // Counts requests received, including those answered with a fault, so it measures sync
    // attempts and not successes.
    size_t Uploads() const { return backend.Requests("POST", "/batch-transactions").size(); }
    bool StepUntil(const std::function<bool()>& done) { return engine::test::StepUntil(e, done); }

    // The backend outlives the engine, so kept-alive connections close first.
    tools::TestBackend backend;
    engine::Engine e{engine::test::QuietOptions()};
    // The app controller and the store come after the engine, so they are destroyed before it.
    core::FakeAppController controller;
    // The scene objects own these components; the fixture only points at them and never deletes
    // them.
    RecordingPlatform* platform = nullptr;
    core::FakeAppDataManager* appData = nullptr;
    core::AssetBundleService* service = nullptr;
    backend::OfflineManager store;
    OfflineAssetsManager* manager = nullptr;
    Controller* offline = nullptr;
};

TEST_F(OfflineGameSelectorTest, ADownloadReportsItsProgressOnTheTileAndKeepsTheGame) {
    Open();
    EXPECT_TRUE(offline->offlineUI->GameTiles().Contains("Dashvale"));
    EXPECT_EQ(Tile("Tumbra")->GetState(), GameTileOffline::State::Disabled);
    struct Shown {
        float progress;
        std::string text;
    };
    std::vector<Shown> shown;
    // The text is read inside the event, so each value is paired with what the tile shows at that
    // moment. The tile must therefore be updated before this later-added handler runs.
    manager->OnProgress += [&](const std::string& id, float p) {
        if (id == "Tumbra") shown.push_back({p, TileText("Tumbra")});
    };

    Flip("Tumbra", true);
    Flip("Dashvale", true);  // waits behind Tumbra
    EXPECT_EQ(TileText("Dashvale"), "in queue");
    EXPECT_TRUE(offline->IsGameDownloading("Tumbra"));
    // A game that only waits in the queue also counts as downloading.
    EXPECT_TRUE(offline->IsGameDownloading("Dashvale"));
    ASSERT_TRUE(StepUntil([&] { return !manager->IsAnyGameDownloading(); }));

    // With fewer reports the loop below would prove little or nothing.
    ASSERT_GE(shown.size(), 2u);
    // Progress is capped at 0.99, scaled and truncated: 1 becomes 0.99, then 99.0001, then "99%
    // complete". The small addend keeps a product just under a whole number from being cut to the
    // number below.
    for (const Shown& s : shown)
        EXPECT_EQ(s.text, std::to_string(static_cast<int>(std::min(s.progress, 0.99f) * 100 + 1e-4f)) + "% complete");
    // The tile's own rounding: truncated, and below 100 until the download-complete look.
    Tile("Dashvale")->SetProgress(0.634f);
    EXPECT_EQ(TileText("Dashvale"), "63% complete");
    Tile("Dashvale")->SetProgress(1);
    EXPECT_EQ(TileText("Dashvale"), "99% complete");
    // The direct `SetProgress` calls touched only Dashvale's tile, so Tumbra still has its final
    // look.
    EXPECT_EQ(Tile("Tumbra")->GetState(), GameTileOffline::State::Downloaded);
    EXPECT_EQ(TileText("Tumbra"), "download complete");
    EXPECT_TRUE(offline->IsGameAvailableOffline("Tumbra"));
    // Ids are saved in the order the downloads finished.
    EXPECT_EQ(e.GetPrefs().GetString(Controller::OfflineGamesKey), R"(["Tumbra","Dashvale"])");
    // The message uses the tile's profile name, here in lower case, and not its id.
    EXPECT_EQ(PopupText(), "tumbra download completed!");
    EXPECT_EQ(Popup()->QueuedCount(), 1u);  // Dashvale's message waits for this one to close
    // One message must contain all three parts to count. The patterns have no space after the
    // colon, so they match only while messages are written compactly.
    const auto analytics = std::count_if(platform->sent.begin(), platform->sent.end(), [](const std::string& s) {
        return s.find("downloadedGame") != std::string::npos && s.find(R"("gameId":"Tumbra")") != std::string::npos &&
               s.find(R"("success":true)") != std::string::npos;
    });
    EXPECT_EQ(analytics, 1);

    // A second download of the same game lists it once.
    offline->CompleteGameDownload("Tumbra");
    EXPECT_EQ(offline->OfflineGames(), (Ids{"Tumbra", "Dashvale"}));
}

TEST_F(OfflineGameSelectorTest, SwitchingOffSyncsThenForgetsTheGame) {
    KeepTumbraOffline();
    std::vector<std::string> unavailable;
    // Added before `Open`, because opening already reports Dashvale, which is not kept offline.
    offline->OnGameUnavailableOffline += [&](const std::string& id) { unavailable.push_back(id); };
    Open();
    EXPECT_TRUE(SwitchIsOn("Tumbra"));
    EXPECT_EQ(unavailable, Ids{"Dashvale"});

    Flip("Tumbra", false);
    EXPECT_EQ(PopupText(), "please wait while we sync your progress");
    // Waits for the list to empty and not for the upload count, since a received request does not
    // tell whether its answer has been handled.
    ASSERT_TRUE(StepUntil([&] { return offline->OfflineGames().empty(); }));
    EXPECT_EQ(Uploads(), 1u);
    EXPECT_EQ(PopupText(), "your game progress has been synced");
    EXPECT_EQ(Tile("Tumbra")->GetState(), GameTileOffline::State::Disabled);
    EXPECT_EQ(store.GetUserGameData("Tumbra"), nullptr);
    // Removing the last game stores an empty array; the key itself stays.
    EXPECT_EQ(e.GetPrefs().GetString(Controller::OfflineGamesKey), "[]");
    EXPECT_EQ(unavailable, (Ids{"Dashvale", "Tumbra"}));
}

// The first failed sync only asks for a retry, the second also offers the discard. Through both
// the game stays listed and available, and it goes only when the player discards it.
TEST_F(OfflineGameSelectorTest, FailedSyncsKeepTheGameThenOfferTheDiscard) {
    KeepTumbraOffline();
    // The fault stays set for the whole test, so the discard at the end has to work without a
    // successful upload.
    backend.SetFault("POST", "/batch-transactions", tools::Fault::Status(500));
    Open();

    Flip("Tumbra", false);
    // Both parts are needed: the count shows that the request arrived, the changed text that its
    // failure was handled.
    ASSERT_TRUE(StepUntil([&] { return Uploads() == 1 && PopupText() != "please wait while we sync your progress"; }));
    EXPECT_EQ(PopupText(), "please retry syncing your progress");
    EXPECT_FALSE(Popup()->discardDataButton->GetSceneObject()->ActiveSelf());
    // The player switched it off, but the failed sync turns the switch back on.
    EXPECT_TRUE(SwitchIsOn("Tumbra"));
    EXPECT_EQ(offline->OfflineGames(), Ids{"Tumbra"});
    // Closed first, because a message waits in a queue while another is open, and the next texts
    // would not show.
    Popup()->Hide();

    Flip("Tumbra", false);
    ASSERT_TRUE(StepUntil([&] { return Uploads() == 2 && PopupText() != "please wait while we sync your progress"; }));
    EXPECT_NE(PopupText().find("would you like to discard it?"), std::string::npos);
    EXPECT_TRUE(Popup()->discardDataButton->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(offline->IsGameAvailableOffline("Tumbra"));

    Popup()->discardDataButton->onClick();
    ASSERT_TRUE(StepUntil([&] { return offline->OfflineGames().empty(); }));
    // The failure count starts over, so a later failed sync begins with the plain retry message
    // again.
    EXPECT_EQ(Tile("Tumbra")->SyncRetryCount, 0);
    EXPECT_FALSE(SwitchIsOn("Tumbra"));
    EXPECT_EQ(store.GetUserGameData("Tumbra"), nullptr);
    EXPECT_EQ(e.GetPrefs().GetString(Controller::OfflineGamesKey), "[]");
}

TEST_F(OfflineGameSelectorTest, AListedGameDownloadsOnlyAfterItsSyncSucceeded) {
    // Listed, but its player state is gone: shown off, and switching it on syncs first.
    e.GetPrefs().SetString(Controller::OfflineGamesKey, R"(["Tumbra"])");
    struct Case {
        const char* name;
        bool syncFails;
    };
    // The order matters: the second pass starts from what the failed one left, a game that is
    // listed but still not available.
    for (const Case& c : {Case{"sync fails", true}, Case{"sync succeeds", false}}) {
        SCOPED_TRACE(c.name);
        backend::CollectibleTransaction record;
        record.game_id = "Tumbra";
        record.collectibles_received = backend::IdCounts{{"tb-1", 1}};
        store.SaveCollectibleTransaction(record);
        // A default fault replaces the 500 of the first pass, so the route answers normally again.
        backend.SetFault("POST", "/batch-transactions", c.syncFails ? tools::Fault::Status(500) : tools::Fault{});
        // Recorded requests add up over both passes, so each pass compares against its own
        // starting counts.
        const size_t uploads = Uploads();
        const size_t states = backend.Requests("GET", "/games/Tumbra/player-state").size();
        Open();
        // A message left open by the failed pass would hold back the texts awaited below.
        if (Popup()->IsVisible()) Popup()->Hide();
        EXPECT_FALSE(SwitchIsOn("Tumbra"));
        EXPECT_FALSE(offline->IsGameAvailableOffline("Tumbra"));

        Flip("Tumbra", true);
        ASSERT_TRUE(StepUntil([&] { return Uploads() == uploads + 1 && PopupText() != "please wait while we sync your progress"; }));
        // After a failed sync no download was started, so this wait ends at once.
        ASSERT_TRUE(StepUntil([&] { return !manager->IsAnyGameDownloading(); }));
        // The player-state request reveals whether a download ran: none after the failed sync, one
        // after the successful sync.
        EXPECT_EQ(backend.Requests("GET", "/games/Tumbra/player-state").size() - states, c.syncFails ? 0u : 1u);
        // Failure does not take the id off the list, and success does not add it twice.
        EXPECT_EQ(offline->OfflineGames(), Ids{"Tumbra"});
        EXPECT_EQ(offline->IsGameAvailableOffline("Tumbra"), !c.syncFails);
    }
}

TEST_F(OfflineGameSelectorTest, CancelledGameThatIsNotListedBecomesUnavailableEvenWithoutAConnection) {
    Open();
    Flip("Dashvale", true);
    // Waits for the running state, so that the flip below cancels an actual download and not a
    // queued one.
    ASSERT_TRUE(StepUntil([&] { return Tile("Dashvale")->GetState() == GameTileOffline::State::Downloading; }));
    // The connection goes away before the switch is flipped: a game that was never listed needs no
    // sync, so cancelling must finish at once, without any stepping.
    store.SetHasInternetConnection(false);
    Flip("Dashvale", false);
    EXPECT_EQ(Tile("Dashvale")->GetState(), GameTileOffline::State::Disabled);
    EXPECT_FALSE(SwitchIsOn("Dashvale"));
    EXPECT_FALSE(manager->IsAnyGameDownloading());
    EXPECT_FALSE(offline->IsAnyGameDownloading());
}

// A tile whose picture is not loaded yet takes it from the content host by its key, as the
// selector's tiles do; a loaded picture is shown as it is.
TEST_F(OfflineGameSelectorTest, ATilesPictureComesFromTheContentHostUntilLoaded) {
    backend::GameTileData tumbra;
    tumbra.GameTileBackgroundImageKey = "GameTiles/Tumbra";
    backend::GameTileData dashvale;
    dashvale.GameTileBackgroundImageKey = "GameTiles/Dashvale";
    // An empty sprite is enough, since only the pointer is compared at the end.
    dashvale.GameTileBackgroundImage = std::make_shared<engine::Sprite>();
    // The entries must be in place before `Open`, as the tiles' pictures are chosen from them.
    appData->tileDataById["Tumbra"] = &tumbra;
    appData->tileDataById["Dashvale"] = &dashvale;
    Open();
    auto* picture = dynamic_cast<core::DownloadedImage*>(Tile("Tumbra")->image.Get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->RelativeUrl(), "GameTiles/Tumbra");
    auto* loaded = dynamic_cast<core::DownloadedImage*>(Tile("Dashvale")->image.Get());
    ASSERT_NE(loaded, nullptr);
    // Dashvale has a key too, but the loaded sprite wins, so no relative address is set.
    EXPECT_EQ(loaded->RelativeUrl(), "");
    EXPECT_EQ(loaded->GetSprite(), dashvale.GameTileBackgroundImage);
}

}  // namespace
}  // namespace selector
