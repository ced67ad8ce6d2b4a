/*
 * Runs the offline download manager against a loopback backend and checks what it fetches, reports
 * and leaves behind. The fixture wires the real asset bundle service and an offline store to fake
 * app objects, and records progress, endings and logged errors in lists. A test queues games,
 * steps the engine until the manager is idle or waits in a chosen service step, may cancel or
 * disturb it there, and then compares the lists. The manager works through one game at a time and
 * binds its handlers to the shared service while it waits, so handler counts show whether a step
 * was really left.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/collectibles/CollectibleDataAsset.h"
#include "backend/offline/OfflineManager.h"
#include "backend/web/BackendServices.h"
#include "core/assets/AssetBundleService.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/PlatformService.h"
#include "selector/content/AssetBundleLoader.h"
#include "selector/offline/OfflineAssetsManager.h"
#include "tools/BackendRoutes.h"
#include "tools/CollectibleMediaRoutes.h"
#include "tools/TestBackend.h"

namespace selector {
namespace {

// The kinds of definition the test catalog holds: a collectible and a plain item.
struct TestCollectible : backend::CollectibleDataAsset {};
struct TestItem : backend::ItemDataAsset, engine::Object {
    bool Initialize() override { return true; }
};

// Builds a definition of type T from the JSON bytes of a content file. Absent fields fall back to
// empty text or false, so a file need hold only what its test uses.
template <class T>
std::shared_ptr<T> ReadDefinition(const engine::content::AssetData& d) {
    // The last argument turns parse exceptions off: broken text gives a discarded value, which is
    // not an object, so malformed input and valid JSON of another kind both end in the null return
    // below.
    auto j = nlohmann::json::parse(d.bytes.begin(), d.bytes.end(), nullptr, false);
    if (!j.is_object()) return nullptr;
    auto asset = std::make_shared<T>();
    asset->Id = j.value("Id", "");
    asset->Name = j.value("Name", "");
    // The branch is compiled only for collectible types; a plain item has no such members to rely
    // on, and the same reader can therefore serve both.
    if constexpr (std::is_base_of_v<backend::CollectibleDataAsset, T>) {
        asset->TemplateAssetBundleName = j.value("TemplateAssetBundleName", "");
        asset->IsIntroVideoPlayable = j.value("IsIntroVideoPlayable", false);
        asset->IsIntroVideoDownloaded = j.value("IsIntroVideoDownloaded", false);
    }
    return asset;
}

// Points the code under test at the loopback backend, whose address is known only once the fixture
// has it, hence a settable field.
class TestPlatformService : public host::PlatformService {
public:
    std::string baseUrl;
    std::string GetBaseUrl() const override { return baseUrl; }
};

// Exposes which service step the manager is waiting in.
class ProbeManager : public OfflineAssetsManager {
public:
    // Handlers compare by the type they were bound through.
    OfflineAssetsManager* Self() { return this; }
    // True while the manager's catalog handler is bound to the service. Without a service the
    // answer is false, so it can be polled from the first step on.
    bool InCatalogStep() {
        return assetBundleService &&
               assetBundleService->OnLoadCatalogSuccess.Contains(
                   engine::Bind(Self(), &ProbeManager::DoGameLoadCatalogSuccess));
    }
    // The same probe for the later step, in which the manager waits for a collectible's template
    // bundle.
    bool InTemplateStep() {
        return assetBundleService &&
               assetBundleService->OnLoadDependenciesSuccess.Contains(
                   engine::Bind(Self(), &ProbeManager::CollectibleTemplateSuccess));
    }
};

// Turns the exception carried by an error report into its message, since an exception_ptr can be
// read only by rethrowing it. A null pointer gives empty text.
std::string What(std::exception_ptr e) {
    try {
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    }
    return {};
}

// The loopback backend with its standing routes and a small content host; games "g1" (an art
// label, then a data label with a collectible and an item; one required file) and "g3" (a data
// label whose definition does not load; its bundle's digest lets it be cached, so that it fails
// only when it is loaded).
class OfflineDownloadTest : public ::testing::Test {
protected:
    OfflineDownloadTest() {
        namespace fs = std::filesystem;
        tools::AddBackendRoutes(backend);
        tools::AddCollectibleMediaRoutes(backend);
        // Two levels up from the backend's data folder is the root to which the test content path
        // is joined.
        const fs::path source = fs::path(tools::DefaultBackendDataFolder()).parent_path().parent_path();
        backend.ServeFolder("/content", (source / "selector/tests/data/offline-content").string());

        engine::content::AssetTypes().Register<TestCollectible, backend::CollectibleDataAsset,
                                               backend::ItemDataAsset, engine::Object>(
            "OfflineTestCollectible", ReadDefinition<TestCollectible>);
        engine::content::AssetTypes().Register<TestItem, backend::ItemDataAsset, engine::Object>(
            "OfflineTestItem", ReadDefinition<TestItem>);
        engine::content::ContentSettings settings;
        // The content system must look at the loopback server before any catalog is asked for,
        // otherwise the labels below could not be found there.
        settings.host = backend.Url("/content");
        engine::content::Content().Configure(settings);

        platform = engine::SceneObject::Create("Platform")->AddComponent<TestPlatformService>();
        platform->baseUrl = backend.BaseUrl();
        appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        // The first test expects this token back in the player-state request, as "Bearer token-1".
        appData->SetAuthToken("token-1");
        appData->assetBundleLabelsById["g1"] = {"G1Art", "G1Data"};
        appData->requiredFilesById["g1"] = {"files/required.txt"};
        appData->assetBundleLabelsById["g3"] = {"G3Data"};
        // The controller below is given this same instance, so the handler counts that the tests
        // read are those of the service the manager uses.
        service = core::AssetBundleService::InstanceLazy();
        service->Setup();
        controller.platformService = platform;
        controller.appDataManager = appData;
        controller.assetBundleService = service;
        backend::BackendServices::SetAppController(&controller);
        store.WhenEnabled();
        host::DeveloperLog::OnError() += [this](const std::string& v, engine::SceneObject*) { errors.push_back(v); };

        manager = engine::SceneObject::Create("App")->AddComponent<ProbeManager>();
        manager->Setup();
        manager->OnProgress += [this](const std::string& id, float p) { progress.push_back({id, p}); };
        // Success, cancel and error go into one list as text, so a single comparison checks which
        // games ended, how, in what order and that none ended twice.
        manager->OnSuccess += [this](const std::string& id) { ends.push_back("success " + id); };
        manager->OnCancel += [this](const std::string& id) { ends.push_back("cancel " + id); };
        manager->OnError += [this](const std::string& id, std::exception_ptr ex) {
            ends.push_back("error " + id + ": " + What(ex));
        };
    }
    ~OfflineDownloadTest() override {
        // The destructor body runs before the members are destroyed, so the store is disabled and
        // the global controller pointer cleared while the engine and the controller still exist.
        store.WhenDisabled();
        backend::BackendServices::SetAppController(nullptr);
    }

    // Steps the engine until the condition holds, and returns false when the limit runs out. The
    // one-millisecond sleep gives the server's real replies time to arrive between frames, so the
    // default limit amounts to at least twenty seconds. The check after the loop lets the last
    // step count too.
    template <class Pred>
    bool StepUntil(Pred done, int maxSteps = 20000) {
        for (int i = 0; i < maxSteps; ++i) {
            if (done()) return true;
            e.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    bool Idle() const { return !manager->IsAnyGameDownloading(); }
    bool Requested(const std::string& path) const { return !backend.Requests("GET", path).empty(); }
    // Searches from the newest report back, because reports of several games share the list. It
    // returns -1, which lies outside the 0 to 1 range, when the game has none.
    float LastProgress(const std::string& id) const {
        for (auto it = progress.rbegin(); it != progress.rend(); ++it)
            if (it->id == id) return it->value;
        return -1;
    }
    // Counts the bundle loaders still attached to the manager's object; zero after a run means
    // that the manager removed those it had added.
    size_t LoaderCount() const {
        size_t n = 0;
        for (const auto& c : manager->GetSceneObject()->GetComponents<AssetBundleLoader>()) n += c != nullptr;
        return n;
    }

    struct Report {
        std::string id;
        float value;
    };
    // The backend outlives the engine, so kept-alive connections close first.
    tools::TestBackend backend;
    engine::Engine e{engine::test::QuietOptions()};
    core::FakeAppController controller;
    TestPlatformService* platform = nullptr;
    core::FakeAppDataManager* appData = nullptr;
    core::AssetBundleService* service = nullptr;
    backend::OfflineManager store;
    ProbeManager* manager = nullptr;
    std::vector<Report> progress;
    std::vector<std::string> ends;
    std::vector<std::string> errors;
};

TEST_F(OfflineDownloadTest, DownloadStoresThePlayerStateAndFetchesTheWholeGame) {
    manager->DownloadGame("g1");
    // Idle means that nothing is running, so the whole queue has been worked off and the final
    // reports are in the lists.
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));

    EXPECT_EQ(ends, std::vector<std::string>{"success g1"});
    ASSERT_NE(store.GetUserGameData("g1"), nullptr);
    auto state = backend.Requests("GET", "/games/g1/player-state");
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0].Header("Authorization"), "Bearer token-1");
    for (const char* path : {"/content/bundles/g1-art/logo.png", "/content/bundles/g1-data/bird.json",
                             "/content/bundles/bird-template/bird.json", "/images/collectibles/c1.png",
                             "/game_assets/g1/collectibles/c1/videos/intro.mp4", "/files/required.txt"})
        EXPECT_TRUE(Requested(path)) << path;
    // Only the collectible definition has media; the item and the texture are not downloaded as such.
    EXPECT_FALSE(Requested("/game_assets/g1/collectibles/i1/videos/intro.mp4"));
    for (const Report& r : progress) {
        EXPECT_GE(r.value, 0.0f);
        EXPECT_LE(r.value, 1.0f);
    }
    EXPECT_FLOAT_EQ(LastProgress("g1"), 1.0f);
    EXPECT_FLOAT_EQ(manager->CalculateProgress(), 1.0f);
    // The service outlives the download, so a loader or handler left here would still react when
    // the next game uses it.
    EXPECT_EQ(LoaderCount(), 0u);
    EXPECT_EQ(service->OnLoadCatalogSuccess.Count(), 0u);
    EXPECT_EQ(service->OnLoadDependenciesSuccess.Count(), 0u);
}

// A game with little or nothing to fetch still succeeds, and its last reported progress stays
// where the finished parts put it instead of jumping to 1.
TEST_F(OfflineDownloadTest, LastProgressOfSmallGames) {
    struct Case {
        const char* name;
        std::vector<std::string> labels;
        bool hasDefinition;
        float last;
    };
    const Case cases[] = {
        {"no definition", {}, false, 0.2f},
        {"no labels", {}, true, 0.2f},
        {"an empty label only", {""}, true, 0.2f},
        // 0.2 + 0.4 * (0.2 * bundles 1 + 0.2 * catalog 0.1)
        {"one label without definitions", {"G1Art"}, true, 0.288f},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an id of its own: the progress list is not cleared between cases, and a
        // repeated id could find an older report.
        const std::string id = "small-" + std::to_string(n++);
        // The first case leaves its id out of the map altogether, which is different from an entry
        // with an empty label list.
        if (c.hasDefinition) appData->assetBundleLabelsById[id] = c.labels;
        ends.clear();
        manager->DownloadGame(id);
        ASSERT_TRUE(StepUntil([&] { return Idle(); }));
        EXPECT_EQ(ends, std::vector<std::string>{"success " + id});
        EXPECT_NEAR(LastProgress(id), c.last, 1e-6);
        EXPECT_NE(store.GetUserGameData(id), nullptr);
    }
}

// The first request starts at once and is the current game, while later ones wait in the list. A
// failure ends only its own game, and the next in line then runs to its success.
TEST_F(OfflineDownloadTest, QueueRunsGamesInOrderAndAFailedOneDestroysItsLoaders) {
    manager->DownloadGame("g3");
    manager->DownloadGame("g1");
    manager->DownloadGame("g1");  // already waiting: ignored
    // An empty id is not queued either, so the waiting list below holds g1 alone.
    manager->DownloadGame("");
    EXPECT_EQ(manager->CurrentGameId(), "g3");
    EXPECT_EQ(manager->GameIds(), std::vector<std::string>{"g1"});
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));

    EXPECT_EQ(ends, (std::vector<std::string>{"error g3: Couldn't load data asset.", "success g1"}));
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Data Collectible AssetBundle Error"), 1);
    EXPECT_EQ(LoaderCount(), 0u);
}

// Cancels the running game at two points, before any engine step and inside the template step,
// with a second game waiting each time. The cancelled game must report once and then stay silent
// while the next one completes.
TEST_F(OfflineDownloadTest, CancelStopsTheCurrentGameAndIgnoresItsLateReports) {
    struct Case {
        const char* name;
        bool inTemplateStep;  // else while the player state is on the way
    };
    for (const Case& c : {Case{"player state", false}, Case{"template", true}}) {
        SCOPED_TRACE(c.name);
        // Removes player state stored by an earlier pass, so that the null check further down can
        // speak only for this one.
        store.ClearOfflineDataForGame("g1");
        ends.clear();
        // The placeholder matches no game id, so the comparison below also fails if the cancel is
        // never reported.
        std::string currentAtCancel = "?";
        manager->OnCancel += [&](const std::string&) { currentAtCancel = manager->CurrentGameId(); };
        manager->DownloadGame("g1");
        // This id has no labels, so it finishes soon after its player state and shows that the
        // queue moved on.
        manager->DownloadGame("none");
        if (c.inTemplateStep) {
            ASSERT_TRUE(StepUntil([&] { return manager->InTemplateStep(); }));
        }
        manager->CancelDownloadGame("g1");

        // The next game started before the cancel was reported.
        EXPECT_EQ(currentAtCancel, "none");
        EXPECT_FALSE(manager->InTemplateStep());
        EXPECT_EQ(service->OnLoadDependenciesSuccess.Count(), 0u);
        EXPECT_EQ(service->OnLoadDependenciesProgress.Count(), 0u);
        ASSERT_TRUE(StepUntil([&] { return Idle(); }));
        // The extra half second lets replies to the cancelled game's requests come in; one that
        // was still heeded would add an entry to the list.
        e.StepSeconds(0.5f);
        EXPECT_EQ(ends, (std::vector<std::string>{"cancel g1", "success none"}));
        // The early cancel comes before the engine has stepped, so nothing may be stored. By the
        // template step the player state may already be there, and the check would not apply.
        if (!c.inTemplateStep) {
            EXPECT_EQ(store.GetUserGameData("g1"), nullptr);
        }
        // The handler added above refers to a local of this pass and must not outlive it.
        // Assigning null drops every handler, the fixture's included, so that one is added again.
        manager->OnCancel = nullptr;
        manager->OnCancel += [this](const std::string& id) { ends.push_back("cancel " + id); };
    }
    // Cancelling an id that is neither running nor waiting is still reported, so a caller gets its
    // answer in any case.
    manager->CancelDownloadGame("unknown");
    EXPECT_EQ(ends.back(), "cancel unknown");
}

// The waiting game is reported before the running one. Ending the running one first would let the
// next start, as the cancel test shows, so the order matters for stopping everything.
TEST_F(OfflineDownloadTest, CancelAllLeavesTheServiceFree) {
    manager->DownloadGame("g1");
    manager->DownloadGame("g3");
    ASSERT_TRUE(StepUntil([&] { return manager->InCatalogStep(); }));
    manager->CancelAllDownloads();
    EXPECT_EQ(ends, (std::vector<std::string>{"cancel g3", "cancel g1"}));
    EXPECT_FALSE(manager->IsAnyGameDownloading());
    EXPECT_EQ(service->OnLoadCatalogSuccess.Count(), 0u);
}

// The service is shared, so other code can take over the step a download is waiting in. The
// manager must notice this and fail the game with an error, as it would otherwise wait for a
// report that never comes.
TEST_F(OfflineDownloadTest, ASupersededStepFailsItsGame) {
    struct Case {
        const char* name;
        bool template_;
    };
    for (const Case& c : {Case{"catalog replaced by another load", false},
                          Case{"template events taken over", true}}) {
        SCOPED_TRACE(c.name);
        ends.clear();
        manager->DownloadGame("g1");
        manager->DownloadGame("none");
        int otherSuccesses = 0;
        if (c.template_) {
            ASSERT_TRUE(StepUntil([&] { return manager->InTemplateStep(); }));
            // Plain assignment replaces the whole handler list, so the manager's own handler is
            // gone without the manager having removed it.
            service->OnLoadDependenciesSuccess = [&] { ++otherSuccesses; };
        } else {
            ASSERT_TRUE(StepUntil([&] { return manager->InCatalogStep(); }));
            // A second catalog load starts while the manager is still waiting for its own.
            service->LoadCatalog("G3Data", false);
        }
        ASSERT_TRUE(StepUntil([&] { return Idle(); }));
        ASSERT_EQ(ends.size(), 2u);
        // A search that may match only at position 0 is a prefix test; the rest of the message is
        // checked just for the words that name the cause.
        EXPECT_EQ(ends[0].rfind("error g1: ", 0), 0u) << ends[0];
        EXPECT_NE(ends[0].find("another load"), std::string::npos) << ends[0];
        EXPECT_EQ(ends[1], "success none");
        // The replacement handler refers to a counter local to this pass, so it is removed before
        // that counter goes out of scope.
        service->OnLoadDependenciesSuccess = nullptr;
    }
}

}  // namespace
}  // namespace selector
