/*
 * Runs the single, additive and bundle scene loaders over engine frames and checks their events,
 * their progress and the scenes left loaded. The fixture registers small scenes and hooks the
 * loaders' events to shared lists; a test then starts a load or unload, steps the engine until an
 * end event arrives and compares the lists. Bundle loads go through the real service and the test
 * content host, or through a scripted service whose callbacks the test raises. The lists keep
 * growing across loaders, so tests with several rounds clear them in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/assets/AssetBundleService.h"
#include "core/scenes/SceneLoaderAdditiveBundle.h"
#include "core/testing/FakeAppController.h"
#include "engine/content/tests/ContentTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "host/log/DeveloperLog.h"

namespace {

using core::SceneLoader;
using core::SceneLoaderAdditive;
using core::SceneLoaderAdditiveBundle;
using engine::content::test::StepUntil;

// Looks for the text anywhere inside an entry, so a fetched path matches whatever stands before
// the part asked for.
bool Contains(const std::vector<std::string>& list, const std::string& text) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& s) { return s.find(text) != std::string::npos; });
}

// A service whose events the test raises by hand; it only records the catalog loads asked of it.
class ScriptedAssetBundleService : public core::ComponentSetup, public virtual core::IAssetBundleService {
public:
    // Key and dependency flag of the calls, in call order.
    std::vector<std::pair<std::string, bool>> catalogLoads;

    void Remove() override {}
    void Cancel() override {}
    // Raises no callback, so the loader stays in its catalog stage until the test moves it on.
    void LoadCatalog(const std::string& key, bool flagLoadDependencies) override {
        catalogLoads.emplace_back(key, flagLoadDependencies);
    }
    void LoadDependencies(const Catalog&) override {}
    void LoadDependencies(const std::string&) override {}
    void InstantiateTemplate(const std::string&, const engine::content::InstantiationParameters&,
                             std::any) override {}
    const Catalog& GetCatalog() const override { return _catalog; }
    void ClearCache() override {}
    // Covers the six callbacks of the catalog and dependency stages. One left bound would let a
    // later load on the same service call back into a loader that has finished.
    bool HoldsNoPreloadCallbacks() const {
        return !OnLoadCatalogProgress && !OnLoadCatalogSuccess && !OnLoadCatalogError &&
               !OnLoadDependenciesProgress && !OnLoadDependenciesSuccess && !OnLoadDependenciesError;
    }

protected:
    void TrackObjectLoad(const engine::content::AsyncOperationHandle<>&,
                         engine::Handler<void(const engine::content::AsyncOperationHandle<>&)>,
                         ErrorHandler) override {}

private:
    // GetCatalog returns a reference, so the empty catalog has to live as long as the service.
    Catalog _catalog;
};

// "Main" with the loader in it, two build scenes, and the scene the content host's bundle names.
class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() {
        for (const char* name : {"Main", "GameSelector", "Dashvale", "DashvaleScene"}) {
            const std::string root = std::string(name) + "Root";
            // The builder runs when the scene is loaded, after this loop has ended, so it keeps
            // its own copy of the root name.
            f.engine.Scenes().RegisterScene(name,
                                            [root](engine::Scene) { engine::SceneObject::Create(root); });
        }
        f.engine.Scenes().LoadScene("Main");
        host::DeveloperLog::OnWarning() +=
            [this](const std::string& v, engine::SceneObject*) { warnings.push_back(v); };
        host::DeveloperLog::OnError() +=
            [this](const std::string& v, engine::SceneObject*) { devErrors.push_back(v); };
    }

    // A single-mode load replaces the current scene and the objects in it, so a loader used that
    // way must be kept across loads to report its own end. Recording is hooked up before the
    // caller runs Setup.
    template <class T>
    T* MakeLoader(bool keptAcrossLoads = false) {
        engine::SceneObject* o = engine::SceneObject::Create("SceneLoader");
        if (keptAcrossLoads) engine::DontDestroyOnLoad(o);
        T* loader = o->AddComponent<T>();
        Record(*loader);
        return loader;
    }

    // A bundle loader on the real service, or on the scripted one.
    SceneLoaderAdditiveBundle* MakeBundleLoader(core::IAssetBundleService* service) {
        // The service, the controller and the bundle switch are all in place before Setup runs, so
        // Setup can already rely on them.
        controller.assetBundleService = service;
        auto* loader = MakeLoader<SceneLoaderAdditiveBundle>();
        loader->OnPreloadLoadAssetBundleScene += [this] { events.push_back("preload"); };
        loader->OnLoadAssetBundleScene += [this] { events.push_back("bundleLoad"); };
        loader->OnLoadAssetBundleSceneSuccess += [this] { events.push_back("bundleSuccess"); };
        loader->OnLoadAssetBundleSceneError += [this] { events.push_back("bundleError"); };
        loader->SetAppController(&controller);
        loader->SetIsUseAssetBundleScenes(true);
        loader->Setup();
        return loader;
    }

    // The failure test calls this again after changing the content settings, so Setup runs once
    // more under the new ones.
    core::AssetBundleService* RealService() {
        auto* service = core::AssetBundleService::InstanceLazy();
        service->Setup();
        return service;
    }

    // Hooks up the events the loader types share; those of bundle loads are added in
    // MakeBundleLoader. A progress report goes into both lists: the word keeps its place among the
    // other events, the number is kept for checking values.
    void Record(SceneLoader& loader) {
        loader.OnLoadScene += [this] { events.push_back("load"); };
        loader.OnLoadSceneDone += [this] { events.push_back("done"); };
        loader.OnLoadProgress += [this](float v) {
            events.push_back("progress");
            progress.push_back(v);
        };
        loader.OnUnloadScene += [this] { events.push_back("unload"); };
        loader.OnUnloadSceneDone += [this] { events.push_back("unloadDone"); };
    }

    // The events in order, each run of one kind told once.
    std::vector<std::string> Runs() const {
        // The number of progress reports depends on how many frames a load takes. Folding repeats
        // turns load, progress, progress, done into load, progress, done, which can be compared
        // exactly.
        std::vector<std::string> runs;
        for (const std::string& e : events)
            if (runs.empty() || runs.back() != e) runs.push_back(e);
        return runs;
    }
    int Count(const std::string& e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
    bool Loaded(const std::string& scene) { return f.engine.Scenes().GetSceneByName(scene).IsLoaded(); }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) f.engine.Step();
    }
    // True after a failure as well as a success, so a failed load ends the wait at once. Callers
    // still have to check which of the two happened.
    bool Ended() const { return Count("done") + Count("bundleError") > 0; }

    engine::content::test::Fixture f;
    core::FakeAppController controller;
    std::vector<std::string> events;
    std::vector<float> progress;
    std::vector<std::string> warnings;
    std::vector<std::string> devErrors;
};

// Scenes of the build load in the loader's mode and report start, progress and end; with bundle
// scenes off, or for scenes the table does not mark, the bundle loader loads from the build too.
TEST_F(SceneLoaderTest, BuildScenesLoadInTheLoadersMode) {
    struct Case {
        const char* name;
        std::function<SceneLoader*()> make;
        const char* scene;
        bool mainStays;
    };
    const Case cases[] = {
        {"single", [this] { return MakeLoader<SceneLoader>(true); }, "GameSelector", false},
        {"additive", [this] { return MakeLoader<SceneLoaderAdditive>(); }, "GameSelector", true},
        {"bundles off",
         [this] {
             // This loader gets neither controller nor service: with bundle scenes off, the build
             // path must work without them. "Dashvale" is then the build scene of that name, not
             // "DashvaleScene".
             auto* l = MakeLoader<SceneLoaderAdditiveBundle>();
             l->SetIsUseAssetBundleScenes(false);
             return l;
         },
         "Dashvale", true},
        {"not a bundle scene", [this] { return MakeBundleLoader(RealService()); }, "GameSelector", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.engine.Scenes().LoadScene("Main");  // only "Main" again
        events.clear();
        progress.clear();
        SceneLoader* loader = c.make();
        loader->Setup();
        bool loadedAtDone = false;
        // Notes whether the scene was already loaded at the moment the end was reported; a check
        // after the wait could not tell.
        loader->OnLoadSceneDone += [&] { loadedAtDone = Loaded(c.scene); };
        loader->LoadScene(c.scene);
        // No frame has run yet, so the loader must count as busy from within LoadScene itself.
        EXPECT_TRUE(loader->IsCurrentlyLoadingScene());
        ASSERT_TRUE(StepUntil(f.engine, [&] { return Count("done") > 0; }));
        // Extra frames give a late progress report the chance to show up after "done", where it
        // would break the expected order.
        StepFrames(3);
        EXPECT_EQ(Runs(), (std::vector<std::string>{"load", "progress", "done"}));
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        EXPECT_TRUE(loadedAtDone);
        EXPECT_EQ(Loaded("Main"), c.mainStays);
        EXPECT_FALSE(loader->IsCurrentlyLoadingScene());
        EXPECT_TRUE(f.Errors().empty());
        // Retires this loader before the next case, since its handlers write into the same lists.
        loader->Cleanup();
        engine::Destroy(loader->GetSceneObject());
    }
}

TEST_F(SceneLoaderTest, ASecondLoadWhileOneRunsIsRefusedWithAWarning) {
    auto* loader = MakeLoader<SceneLoaderAdditive>();
    loader->Setup();
    loader->LoadScene("GameSelector");
    // Comes before any frame has run, so the first load is certainly still under way.
    loader->LoadScene("Dashvale");
    ASSERT_TRUE(StepUntil(f.engine, [&] { return Count("done") > 0; }));
    // A request that was queued instead of dropped would start in these frames and load
    // "Dashvale".
    StepFrames(5);
    EXPECT_EQ(Count("load"), 1);
    EXPECT_EQ(Count("done"), 1);
    EXPECT_TRUE(Loaded("GameSelector"));
    EXPECT_FALSE(Loaded("Dashvale"));
    EXPECT_EQ(warnings, std::vector<std::string>{
                            "Currently loading a scene already. Can not load two scenes at the same time"});
}

// The combined progress: 0.3 × catalog + 0.3 × dependencies + 0.4 × scene load.
TEST_F(SceneLoaderTest, BundleSceneProgressWeighsCatalogDependenciesAndSceneLoad) {
    auto* service = engine::SceneObject::Create("Service")->AddComponent<ScriptedAssetBundleService>();
    auto* loader = MakeBundleLoader(service);
    loader->LoadScene("Dashvale");
    // The loader turns the game's name into the name of its bundle scene and asks for the
    // dependencies along with the catalog.
    EXPECT_EQ(service->catalogLoads, (std::vector<std::pair<std::string, bool>>{{"DashvaleScene", true}}));

    service->OnLoadCatalogProgress(0.5f);
    service->OnLoadCatalogProgress(1.0f);
    service->OnLoadCatalogSuccess("DashvaleScene");
    service->OnLoadDependenciesProgress(0.5f);
    service->OnLoadDependenciesProgress(1.0f);
    service->OnLoadDependenciesSuccess();
    EXPECT_TRUE(service->HoldsNoPreloadCallbacks());  // the loader let go of them
    // LoadScene reports 0. The catalog at one half gives 0.3 × 0.5 = 0.15 and its end 0.3; the
    // dependencies at one half give 0.3 + 0.3 × 0.5 = 0.45 and their end 0.6. The repeated 0.3 and
    // 0.6 come with the two success calls.
    const std::vector<float> preload = {0.0f, 0.15f, 0.3f, 0.3f, 0.45f, 0.6f, 0.6f};
    ASSERT_EQ(progress.size(), preload.size());
    for (size_t i = 0; i < preload.size(); ++i) EXPECT_FLOAT_EQ(progress[i], preload[i]) << i;

    // The scene load itself fills the last 0.4.
    ASSERT_TRUE(StepUntil(f.engine, [&] { return Ended(); }));
    ASSERT_GT(progress.size(), preload.size());
    // Skips the values already checked and keeps those reported by the scene load.
    const std::vector<float> scene(progress.begin() + static_cast<long>(preload.size()), progress.end());
    EXPECT_TRUE(std::is_sorted(scene.begin(), scene.end()));
    EXPECT_GE(scene.front(), 0.6f);
    // A value strictly between the bounds proves that the scene's own progress is passed on: half
    // a scene load would be 0.6 + 0.4 × 0.5 = 0.8. A bare jump to 1 would fail here.
    EXPECT_TRUE(std::any_of(scene.begin(), scene.end(), [](float v) { return v > 0.6f && v < 1.0f; }));
    EXPECT_FLOAT_EQ(scene.back(), 1.0f);
    // The starting 0 is reported before the preload event. A bundle load announces itself with
    // "bundleLoad" instead of "load", yet closes with the same "done" as a build load, right after
    // its own success event.
    EXPECT_EQ(Runs(), (std::vector<std::string>{"progress", "preload", "progress", "bundleLoad", "progress",
                                                "bundleSuccess", "done"}));
    EXPECT_TRUE(Loaded("DashvaleScene"));
}

TEST_F(SceneLoaderTest, BundleSceneLoadsThroughTheServiceAndUnloadsWithItsHandle) {
    auto* service = RealService();
    auto* loader = MakeBundleLoader(service);
    loader->LoadScene("Dashvale");
    ASSERT_TRUE(StepUntil(f.engine, [&] { return Ended(); }));
    EXPECT_EQ(Runs(), (std::vector<std::string>{"progress", "preload", "progress", "bundleLoad", "progress",
                                                "bundleSuccess", "done"}));
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.front(), 0.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // The comparison is exact, so the end of a stage has to produce this very float and not merely
    // a close one.
    for (float boundary : {0.3f, 0.6f})
        EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [&](float v) { return v == boundary; }));
    // Shows that the scene's bundle was fetched from the content host, not found in the build.
    EXPECT_TRUE(Contains(f.fetcher->paths, "bundles/scenes.zip"));
    EXPECT_TRUE(Loaded("DashvaleScene"));
    EXPECT_TRUE(Loaded("Main"));
    EXPECT_FALSE(service->OnLoadCatalogSuccess || service->OnLoadDependenciesSuccess);

    events.clear();
    // Ensures that the scene about to be unloaded is not the active one.
    loader->SetActiveScene("Main");
    // Unloading takes the game's name, as loading did; the loader has to find the bundle scene
    // behind it.
    loader->UnloadScene("Dashvale");
    ASSERT_TRUE(StepUntil(f.engine, [&] { return Count("unloadDone") > 0; }));
    StepFrames(5);
    EXPECT_EQ(Count("unloadDone"), 1);
    EXPECT_FALSE(Loaded("DashvaleScene"));
    EXPECT_TRUE(f.Errors().empty());
}

TEST_F(SceneLoaderTest, AFailedBundleLoadIsAnErrorAndLeavesNothingToUnload) {
    struct Case {
        const char* name;
        const char* scene;
        bool unreachableHost;
    };
    // The two cases fail at different stages: one cannot get a catalog, the other has working
    // content that lacks the scene. "Gorillas" is marked as a bundle game, so it does take the
    // bundle path.
    const Case cases[] = {
        {"catalog fails", "Dashvale", true},
        {"scene not in the bundles", "Gorillas", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.engine.Scenes().LoadScene("Main");
        if (c.unreachableHost) {
            engine::content::ContentSettings s;
            // The host folder does not exist, and a separate cache folder keeps a catalog cached
            // earlier from answering in its place.
            s.host = (f.host / "nothing-here").generic_string();
            s.cacheFolder = (f.host / "empty-cache").generic_string();
            engine::content::Content().Configure(s);
        } else {
            // Puts the fixture's content settings back after the case with the missing host.
            f.Reconfigure(false);
        }
        events.clear();
        auto* service = RealService();
        auto* loader = MakeBundleLoader(service);
        loader->LoadScene(c.scene);
        ASSERT_TRUE(StepUntil(f.engine, [&] { return Ended(); }));
        StepFrames(5);
        EXPECT_EQ(Count("bundleError"), 1);
        EXPECT_EQ(Count("done") + Count("bundleSuccess"), 0);
        EXPECT_FALSE(loader->IsCurrentlyLoadingScene());
        // Letting go of the callbacks matters after a failure too, because the service can outlast
        // the load.
        EXPECT_FALSE(service->OnLoadCatalogProgress || service->OnLoadCatalogSuccess ||
                     service->OnLoadCatalogError || service->OnLoadDependenciesProgress ||
                     service->OnLoadDependenciesSuccess || service->OnLoadDependenciesError);

        // The failed handle was let go: the state's unload still hears back, on a later frame.
        events.clear();
        // The failed load may have logged errors of its own, so the count is compared instead of
        // expecting an empty log.
        const size_t errorsBefore = f.Errors().size();
        loader->UnloadScene(c.scene);
        // The end must not be raised from inside UnloadScene; the caller gets control back first.
        EXPECT_EQ(Count("unloadDone"), 0);
        StepFrames(5);
        EXPECT_EQ(Count("unloadDone"), 1);
        EXPECT_EQ(f.Errors().size(), errorsBefore);  // nothing was asked to unload
        loader->Cleanup();
        engine::Destroy(loader->GetSceneObject());
    }
}

// A scene that was never loaded reports the end of its unload once, on a later frame.
TEST_F(SceneLoaderTest, UnloadingASceneThatIsNotLoadedEndsOnALaterFrame) {
    auto* loader = MakeBundleLoader(RealService());
    // One scene comes from the build and one from a bundle, so both unload paths are held to the
    // same rule.
    for (const char* scene : {"GameSelector", "Dashvale"}) {
        SCOPED_TRACE(scene);
        events.clear();
        loader->UnloadScene(scene);
        EXPECT_EQ(Count("unloadDone"), 0);
        StepFrames(5);
        EXPECT_EQ(Count("unloadDone"), 1);
    }
    EXPECT_TRUE(f.Errors().empty());
}

// A second unload of the scene being unloaded joins the first: one end, no error.
TEST_F(SceneLoaderTest, ASecondUnloadJoinsTheOneRunning) {
    auto* loader = MakeBundleLoader(RealService());
    for (const char* scene : {"GameSelector", "Dashvale"}) {
        SCOPED_TRACE(scene);
        const bool fromBuild = std::string(scene) == "GameSelector";
        events.clear();
        loader->LoadScene(scene);
        ASSERT_TRUE(StepUntil(f.engine, [&] { return Ended(); }));
        // Ended also accepts a failure, so success is made sure of before the unloads are tried.
        ASSERT_EQ(Count("done"), 1);
        loader->UnloadScene(scene);
        // One frame lets the first unload get under way, so the second request meets it in
        // progress.
        f.engine.Step();
        loader->UnloadScene(scene);
        ASSERT_TRUE(StepUntil(f.engine, [&] { return Count("unloadDone") > 0; }));
        StepFrames(5);
        EXPECT_EQ(Count("unloadDone"), 1);
        EXPECT_EQ(Count("unload"), fromBuild ? 1 : 0);  // one unload started (a bundle unload tells no start)
        EXPECT_FALSE(Loaded("GameSelector"));
        EXPECT_FALSE(Loaded("DashvaleScene"));
    }
    EXPECT_TRUE(f.Errors().empty());
}

TEST_F(SceneLoaderTest, SetActiveSceneNeedsALoadedScene) {
    auto* loader = MakeLoader<SceneLoaderAdditive>();
    loader->Setup();
    loader->LoadScene("GameSelector");
    ASSERT_TRUE(StepUntil(f.engine, [&] { return Count("done") > 0; }));
    loader->SetActiveScene("GameSelector");
    EXPECT_EQ(f.engine.Scenes().GetActiveScene().Name(), "GameSelector");
    // Works because the additive load left "Main" loaded.
    loader->SetActiveScene("Main");
    EXPECT_EQ(f.engine.Scenes().GetActiveScene().Name(), "Main");

    loader->SetActiveScene("Nowhere");
    EXPECT_EQ(f.engine.Scenes().GetActiveScene().Name(), "Main");
    // This warning goes to the engine's log, not to the developer log behind the warnings list, so
    // it is collected from there.
    std::vector<std::string> logWarnings;
    for (auto& [type, message] : f.engine.Log().Recent())
        if (type == engine::LogType::Warning) logWarnings.push_back(message);
    EXPECT_EQ(logWarnings, std::vector<std::string>{"Scene \"Nowhere\" not found."});
}

TEST_F(SceneLoaderTest, OnlyTheGamesTheTableMarksComeFromBundles) {
    auto* loader = MakeLoader<SceneLoaderAdditiveBundle>();
    struct Case {
        const char* scene;
        bool on;
        bool expected;
    };
    // A scene comes from a bundle when the switch is on and the table marks it: "Dashvale" changes
    // from true to false with the switch alone.
    const Case cases[] = {
        {"Dashvale", true, true},       {"Gorillas", true, true},   {"GameSelector", true, false},
        {"AvatarCreator", true, false}, {"Dashvale", false, false},
    };
    for (const Case& c : cases) {
        loader->SetIsUseAssetBundleScenes(c.on);
        EXPECT_EQ(loader->IsUseAssetBundleScene(c.scene), c.expected) << c.scene << " on " << c.on;
    }
    EXPECT_EQ(loader->GetAssetBundleSceneName("Dashvale"), "DashvaleScene");
    // A name without scene data gives an empty string and a developer error.
    EXPECT_EQ(loader->GetAssetBundleSceneName("GameSelector"), "");
    // A single error is expected, so the questions asked in the loop about unmarked scenes must
    // not log one.
    EXPECT_EQ(devErrors,
              std::vector<std::string>{"No game scene data for - \"GameSelector\" in AppConstants "});
}

}  // namespace
