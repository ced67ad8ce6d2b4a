/*
 * Drives GameAssetBundleManager from Load to its single end, with the real asset-bundle service
 * and content system reading from a test backend. The fixture wires both to fake app services, and
 * its handlers log progress, loaded and error events in the order they arrive. A test prepares
 * labels or faults, calls Load, steps the engine through Run, and then checks the log and the
 * definitions added to the fake game data manager. The cases cover a normal load, failures, games
 * with nothing to load, a repeated load, and a load started during offline downloads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "backend/offline/OfflineManager.h"
#include "backend/web/BackendServices.h"
#include "core/assets/AssetBundleService.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/testing/FakeGameDataManager.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/JsonAssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "host/platform/PlatformService.h"
#include "selector/content/AssetBundleLoader.h"
#include "selector/content/GameAssetBundleManager.h"
#include "selector/offline/OfflineAssetsManager.h"
#include "session/data/DataCollectible.h"
#include "session/data/DefinitionAssetTypes.h"
#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

namespace {

using selector::GameAssetBundleManager;

// A game scene's view of the content loader, on the loopback content host: the app's services
// are test doubles except the asset-bundle service and the content system.
struct RunnerThemeStandIn : session::DataCollectible {};

struct ContentLoaderFixture {
    // The backend outlives the engine, so kept-alive connections close first.
    tools::TestBackend backend;
    engine::Engine engine{engine::test::QuietOptions()};
    core::FakeAppController app;
    core::FakeAppDataManager* appData = nullptr;
    core::FakeGameDataManager* gameData = nullptr;
    core::AssetBundleService* service = nullptr;
    GameAssetBundleManager* loader = nullptr;

    // One list for all three kinds keeps their relative order, so a test can check that loaded
    // came last. The progress and progressIds lists run in parallel, with one entry each per
    // progress event.
    std::vector<std::string> events;  // "progress", "loaded", "error"
    std::vector<float> progress;
    std::vector<std::string> progressIds;
    size_t definitionsAtLoaded = 0;

    // The order matters: the content system is configured before the service is set up, and the
    // fakes are filled and published through BackendServices before the loader is created, so
    // whatever the loader looks up from Setup onwards is already in place. The labels belong to
    // the game id Dashvale, which is also the selected one.
    explicit ContentLoaderFixture(std::vector<std::string> labels, bool completeCachedWithinCall = false) {
        session::RegisterDefinitionAssetTypes();
        // The runner's themes are served as its own collectible kind, which lives above this
        // target: a stand-in of that name reads them as the session's collectibles.
        engine::content::RegisterJsonAsset<RunnerThemeStandIn, session::DataCollectible>("DashvaleDataCollectible");
        engine::content::ContentSettings settings;
        settings.host = tools::ServeGameContent(backend);
        settings.completeCachedWithinCall = completeCachedWithinCall;
        engine::content::Content().Configure(settings);
        service = core::AssetBundleService::InstanceLazy();
        service->Setup();

        auto* services = engine::SceneObject::Create("Services");
        appData = services->AddComponent<core::FakeAppDataManager>();
        gameData = services->AddComponent<core::FakeGameDataManager>();
        appData->assetBundleLabelsById["Dashvale"] = std::move(labels);
        appData->SetGameIdSelected("Dashvale");
        appData->SetIsAssetBundlesSupported(true);
        appData->SetGameDataManager(gameData);
        app.appDataManager = appData;
        app.assetBundleService = service;
        backend::BackendServices::SetAppController(&app);

        loader = engine::SceneObject::Create("GameScene")->AddComponent<GameAssetBundleManager>();
        loader->Setup();
        loader->OnProgress += [this](const std::string& id, float p) {
            events.push_back("progress");
            progress.push_back(p);
            progressIds.push_back(id);
        };
        loader->OnLoaded += [this] {
            events.push_back("loaded");
            // Takes the count at the moment of the event. A count read after the run could not
            // tell definitions added before loaded from ones that came late.
            definitionsAtLoaded = gameData->addedCollectibles.size();
        };
        loader->OnError += [this](std::exception_ptr) { events.push_back("error"); };
    }
    // BackendServices was given a plain pointer to the app member, which would dangle once the
    // fixture is gone.
    ~ContentLoaderFixture() { backend::BackendServices::SetAppController(nullptr); }

    int Count(const std::string& kind) const {
        return static_cast<int>(std::count(events.begin(), events.end(), kind));
    }
    // Either outcome ends the wait, so a failing load stops Run at once instead of using up its
    // stepping limit.
    bool Ended() const { return Count("loaded") + Count("error") > 0; }
    // Steps until the load has ended, then a few frames more for anything raised late.
    bool Run() {
        engine::test::StepUntil(engine, [&] { return Ended(); });
        for (int i = 0; i < 10; ++i) engine.Step();
        return Ended();
    }
    std::vector<std::string> DefinitionIds() const {
        std::vector<std::string> ids;
        // A null definition becomes a visible text, so the comparison fails with a readable
        // message instead of crashing. Sorting makes the result independent of the order in which
        // the loaders finish; duplicates are kept and would show.
        for (const auto& d : gameData->addedCollectibles) ids.push_back(d ? d->Id : "(null)");
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    bool Reported(float value) const {
        // Milestones are compared with a small tolerance, because a fraction put together from
        // parts, such as 0.5 + 0.05, may differ from the literal in its last bits.
        return std::any_of(progress.begin(), progress.end(),
                           [&](float p) { return std::fabs(p - value) < 1e-6f; });
    }
};

TEST(ContentLoaderTest, TwoLabelsPassTheMilestonesThenLoadTheLastLabelsDefinitions) {
    // Cached definitions may also load within the call that starts them.
    for (bool withinCall : {false, true}) {
        SCOPED_TRACE(withinCall ? "loads complete within the call" : "loads complete later");
        // The order of labels counts: the definitions expected below come from Dashvale, the last
        // one, while DashvaleImages only has to pass through the progress range.
        ContentLoaderFixture f({"DashvaleImages", "Dashvale"}, withinCall);
        f.loader->Load();
        ASSERT_TRUE(f.Run());

        EXPECT_EQ(f.Count("error"), 0);
        EXPECT_EQ(f.Count("loaded"), 1);
        EXPECT_EQ(f.events.back(), "loaded");
        // The values fit two labels sharing the range equally: 0.05 is a tenth of the first half,
        // 0.5 its end, 0.55 a tenth of the second half (0.5 + 0.05), and 1.0 the end.
        for (float milestone : {0.05f, 0.5f, 0.55f, 1.0f}) EXPECT_TRUE(f.Reported(milestone)) << milestone;
        EXPECT_TRUE(std::is_sorted(f.progress.begin(), f.progress.end()));
        EXPECT_GE(f.progress.front(), 0.0f);
        EXPECT_FLOAT_EQ(f.progress.back(), 1.0f);
        EXPECT_TRUE(std::all_of(f.progressIds.begin(), f.progressIds.end(),
                                [](const std::string& id) { return id == "Dashvale"; }));

        EXPECT_EQ(f.DefinitionIds(), (std::vector<std::string>{"94feb90f-d06b-4d21-8072-214587506cb6", "ir-track-canyon"}));
        // Both definitions must already be with the game data manager when loaded is raised, so a
        // listener can use them straight away.
        EXPECT_EQ(f.definitionsAtLoaded, 2u);
        for (const auto& d : f.gameData->addedCollectibles) {
            if (d->Id == "ir-track-canyon") {
                EXPECT_EQ(d->FallbackName, "Canyon Run");
            }
        }
        EXPECT_EQ(f.loader->PendingLoaderCount(), 0u);
        // Successful loaders remove themselves.
        EXPECT_EQ(f.loader->GetSceneObject()->GetComponent<selector::AssetBundleLoader>(), nullptr);
    }
}

TEST(ContentLoaderTest, AFailedOrEmptyLabelRaisesTheErrorOnceAndLoadsNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> labels;
        const char* faultPath;  // a host file that answers 500
        bool failsAtOnce;       // refused before any download starts
    };
    // In the first case a valid label precedes the empty one, and the load must still be refused
    // as a whole. In the last case the catalog can be read and only one bundle file fails, so the
    // error comes from a later stage than in the second.
    const Case cases[] = {
        {"empty label", {"DashvaleImages", ""}, nullptr, true},
        {"catalog unreachable", {"Dashvale"}, "/content/catalog.json", false},
        {"bundle download fails",
         {"DashvaleImages", "Dashvale"},
         "/content/bundles/dashvale-data/ir-track-canyon.json",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentLoaderFixture f(c.labels);
        if (c.faultPath) f.backend.SetFault("GET", c.faultPath, tools::Fault::Status(500));
        f.loader->Load();
        if (c.failsAtOnce) {
            // Checked before any engine step, so the error must have been raised inside Load
            // itself. The count after Run then shows that it was not raised a second time.
            EXPECT_EQ(f.Count("error"), 1);
        }
        ASSERT_TRUE(f.Run());
        EXPECT_EQ(f.Count("error"), 1);
        EXPECT_EQ(f.Count("loaded"), 0);
        EXPECT_TRUE(f.gameData->addedCollectibles.empty());
        // A failed load must leave none of its handlers on the service. The service is shared with
        // other users, whose later reports would otherwise reach a loader that has already ended.
        EXPECT_FALSE(f.service->OnLoadCatalogProgress || f.service->OnLoadCatalogSuccess ||
                     f.service->OnLoadCatalogError || f.service->OnLoadDependenciesProgress ||
                     f.service->OnLoadDependenciesSuccess || f.service->OnLoadDependenciesError);
    }
}

TEST(ContentLoaderTest, AGameWithoutLabelsOrDefinitionLoadsNothingFromAnotherGamesCatalog) {
    struct Case {
        const char* name;
        bool hasDefinition;
    };
    for (const Case& c : {Case{"no labels", true}, Case{"no content definition", false}}) {
        SCOPED_TRACE(c.name);
        ContentLoaderFixture f({});
        // The fixture always enters a label list for the game, here an empty one. Clearing the map
        // removes the entry itself, which gives the second case.
        if (!c.hasDefinition) f.appData->assetBundleLabelsById.clear();
        // The service still holds the catalog of an earlier download, with definitions in it.
        f.service->LoadCatalog("Tumbra", false);
        engine::test::StepUntil(f.engine, [&] { return !f.service->GetCatalog().empty(); });
        ASSERT_FALSE(f.service->GetCatalog().empty());

        f.loader->Load();
        // No frame has run since Load, so loaded has to be raised within the call.
        EXPECT_EQ(f.Count("loaded"), 1);  // at once
        f.Run();
        // The exact list also excludes progress events and a second loaded in the frames that
        // follow.
        EXPECT_EQ(f.events, std::vector<std::string>{"loaded"});
        EXPECT_TRUE(f.gameData->addedCollectibles.empty());
    }
}

// The single step between the calls lets the first load get under way before it is replaced. If
// both ran to the end, there would be two loaded events, and the id list, which keeps duplicates,
// would hold more than two entries.
TEST(ContentLoaderTest, ASecondLoadCancelsTheFirstSoOnlyItReports) {
    ContentLoaderFixture f({"Dashvale"});
    f.loader->Load();
    f.engine.Step();
    f.loader->Load();
    ASSERT_TRUE(f.Run());
    EXPECT_EQ(f.Count("loaded"), 1);
    EXPECT_EQ(f.Count("error"), 0);
    EXPECT_EQ(f.DefinitionIds(), (std::vector<std::string>{"94feb90f-d06b-4d21-8072-214587506cb6", "ir-track-canyon"}));
}

// Returns whatever address the test assigns, so that requests built on the platform's base URL go
// to the test backend.
class TestPlatformService : public host::PlatformService {
public:
    std::string baseUrl;
    std::string GetBaseUrl() const override { return baseUrl; }
};

TEST(ContentLoaderTest, ALoadFirstCancelsTheRunningAndQueuedOfflineDownloads) {
    ContentLoaderFixture f({"Dashvale"});
    tools::AddBackendRoutes(f.backend);
    // The offline download stays in its first step until it is cancelled.
    f.backend.SetFault("GET", "^/games/[^/]+/player-state", tools::Fault::Hang());
    auto* platform = engine::SceneObject::Create("Platform")->AddComponent<TestPlatformService>();
    platform->baseUrl = f.backend.BaseUrl();
    f.app.platformService = platform;
    f.appData->SetAuthToken("token-1");
    // The store is a local object, not a component on a scene object, so the test calls
    // WhenEnabled and WhenDisabled itself.
    backend::OfflineManager store;
    store.WhenEnabled();
    auto* offline = engine::SceneObject::Create("App")->AddComponent<selector::OfflineAssetsManager>();
    offline->Setup();
    f.app.offlineAssetsManager = offline;
    std::vector<std::string> cancelled;
    offline->OnCancel += [&](const std::string& id) { cancelled.push_back(id); };
    offline->DownloadGame("Dashvale");
    // Dashvale becomes the current game at once and Tumbra waits in the queue, so the cancellation
    // has to deal with both kinds.
    offline->DownloadGame("Tumbra");
    for (int i = 0; i < 5; ++i) f.engine.Step();
    ASSERT_EQ(offline->CurrentGameId(), "Dashvale");

    f.loader->Load();
    // Read straight after Load with no step in between: the downloads must be gone before the load
    // first uses the service, and each of the two games must have had its own OnCancel.
    EXPECT_FALSE(offline->IsAnyGameDownloading());
    EXPECT_EQ(cancelled.size(), 2u);
    ASSERT_TRUE(f.Run());
    EXPECT_EQ(f.events.back(), "loaded");
    EXPECT_EQ(f.DefinitionIds(), (std::vector<std::string>{"94feb90f-d06b-4d21-8072-214587506cb6", "ir-track-canyon"}));
    store.WhenDisabled();
}

}  // namespace
