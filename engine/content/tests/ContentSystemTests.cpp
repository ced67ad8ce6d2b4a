/*
 * Runs the content system end to end against a small host folder and checks what it loads,
 * fetches, caches and reports. Each test makes a Fixture, whose constructor builds the host and
 * configures Content(), then starts operations and steps the engine until their handles finish.
 * The paths recorded by the fixture's fetcher show which files the host was asked for, and the
 * engine's logged errors show whether a run stayed quiet. Tests that change the host's catalog
 * must do so before the system reads it, or make it read the catalog again.
 */
#include "engine/content/ContentSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TextAsset.h"
#include "engine/content/tests/ContentTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/crypto/Hash.h"
#include "engine/render/Sprite.h"
#include "tools/TestBackend.h"

namespace engine::content {
namespace {

using namespace engine::content::test;

// Keeps the order of the locations, so comparing with an expected list checks the order as well.
std::vector<std::string> Keys(const std::vector<ResourceLocation>& locations) {
    std::vector<std::string> keys;
    for (const ResourceLocation& l : locations) keys.push_back(l.PrimaryKey());
    return keys;
}

// Matches parts of an entry, since a logged line may carry more than the text looked for.
bool Contains(const std::vector<std::string>& list, const std::string& text) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& s) { return s.find(text) != std::string::npos; });
}

TEST(Content, LocationsByKeyAndLabelWithTypeFilter) {
    Fixture f;
    auto init = Content().Initialize();
    ASSERT_TRUE(Finish(f.engine, init));
    EXPECT_EQ(init.Status(), AsyncOperationStatus::Succeeded);
    // Game1 is only a label in the catalog while Logo is a primary key; Exists accepts both.
    EXPECT_TRUE(Content().Exists("Game1"));
    EXPECT_TRUE(Content().Exists("Logo"));
    EXPECT_FALSE(Content().Exists("Nope"));

    // Building the array starts all the lookups; the loop below finishes them. Expected keys stand
    // in catalog order. The DataAsset filter finds Collectible1 because DataCollectible is
    // registered with DataAsset as its base, and the Object filter leaves it out because these
    // records do not derive from Object. A key that matches nothing succeeds with an empty list,
    // unlike a load of such a key.
    struct Case {
        AsyncOperationHandle<std::vector<ResourceLocation>> handle;
        std::vector<std::string> expected;
    } cases[] = {
        {Content().LoadResourceLocations("Game1"), {"Intro", "Collectible1", "Logo"}},
        {Content().LoadResourceLocations("Intro"), {"Intro"}},
        {Content().LoadResourceLocations<DataAsset>("Game1"), {"Collectible1"}},  // derived type
        {Content().LoadResourceLocations<Object>("Game1"), {"Intro", "Logo"}},
        {Content().LoadResourceLocations("Game1", "Texture2D"), {"Logo"}},
        {Content().LoadResourceLocations("Game1", "DataAsset"), {"Collectible1"}},
        {Content().LoadResourceLocations("Nope"), {}},
    };
    for (Case& c : cases) {
        ASSERT_TRUE(Finish(f.engine, c.handle));
        EXPECT_EQ(c.handle.Status(), AsyncOperationStatus::Succeeded) << c.handle.DebugName();
        EXPECT_EQ(Keys(c.handle.Result()), c.expected) << c.handle.DebugName();
    }
    // Index 2 is the DataAsset lookup, so it must follow if the cases are reordered. The location
    // keeps its own type name, not the base it was asked for by.
    const ResourceLocation& collectible = cases[2].handle.Result().at(0);
    EXPECT_EQ(collectible.ResourceType(), "DataCollectible");
    EXPECT_EQ(collectible.Dependencies(), std::vector<std::string>{"art"});
    EXPECT_TRUE(f.Errors().empty());
}

TEST(Content, DownloadByLabelReportsProgressToOneAndFetchesEachBundleOnce) {
    Fixture f;
    // Nothing was initialised before, so the download has to bring in the catalog itself. Game1
    // covers Intro and Collectible1 in texts and Logo in art, and Collectible1 also depends on
    // art: that bundle is reached twice but may be fetched only once.
    auto download = Content().DownloadDependencies("Game1");
    std::vector<float> seen;
    int completed = 0;
    download.Completed() += [&](AsyncOperationHandle<void> h) {
        ++completed;
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
    };
    // Progress is sampled before every step and once more when the operation is found done, so the
    // final value is part of the order check below.
    ASSERT_TRUE(StepUntil(f.engine, [&] {
        seen.push_back(download.PercentComplete());
        return download.IsDone();
    }));
    EXPECT_EQ(completed, 1);
    // Progress may stand still between steps but must not go back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(download.PercentComplete(), 1.0f);
    DownloadStatus status = download.GetDownloadStatus();
    EXPECT_TRUE(status.isDone);
    EXPECT_GT(status.totalBytes, 0u);
    EXPECT_EQ(status.downloadedBytes, status.totalBytes);
    EXPECT_FLOAT_EQ(status.Percent(), 1.0f);
    // The catalog, the zip and the one file of the folder bundle; nothing twice.
    EXPECT_EQ(f.fetcher->paths,
              (std::vector<std::string>{"catalog.json", "bundles/texts.zip", "bundles/art/logo.png"}));

    // Not released automatically: still valid until its owner lets go.
    EXPECT_TRUE(download.IsValid());
    download.Release();
    EXPECT_FALSE(download.IsValid());

    // The true asks the handle to release itself. The catalog is loaded and both bundles are
    // cached by now, so the path count stays at 3.
    auto again = Content().DownloadDependencies("Game1", true);
    // Finish also stops on a handle that has become invalid; without that, one that releases
    // itself would never count as finished.
    ASSERT_TRUE(Finish(f.engine, again));
    EXPECT_EQ(f.fetcher->paths.size(), 3u);
    EXPECT_FALSE(again.IsValid());  // released itself after completing
    EXPECT_TRUE(f.Errors().empty());
}

TEST(Content, LoadByKeyGivesTextTextureSpriteAndTypedRecord) {
    Fixture f;
    auto text = Content().LoadAsset<TextAsset>("Intro");
    auto texture = Content().LoadAsset<Texture2D>("Logo");
    auto sprite = Content().LoadAsset<Sprite>("LogoSprite");
    auto record = Content().LoadAsset<DataAsset>("Collectible1");  // a DataCollectible, asked for as its base
    auto clip = Content().LoadAsset<AudioClip>("Chime");
    // The five loads are all under way before the first step. Converting them to the untyped
    // handle lets one loop finish handles of different result types.
    for (AsyncOperationHandle<> h :
         {AsyncOperationHandle<>(text), AsyncOperationHandle<>(texture), AsyncOperationHandle<>(sprite),
          AsyncOperationHandle<>(record), AsyncOperationHandle<>(clip)}) {
        ASSERT_TRUE(Finish(f.engine, h));
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded) << h.DebugName() << ": " << h.ErrorText();
    }
    // The file on the host starts with a byte-order mark, which the text must not show.
    EXPECT_EQ(text.Result()->Text(), "Welcome to Dashvale");
    // The name comes from the file intro.txt, not from the key Intro.
    EXPECT_EQ(text.Result()->Name(), "intro");

    ASSERT_TRUE(texture.Result());
    EXPECT_EQ(texture.Result()->Width(), 2);
    EXPECT_EQ(texture.Result()->Height(), 3);
    // MakeHost painted this pixel before encoding. Row 2 of 3 is the top row, so a picture decoded
    // upside down would have the red at (0, 0) and fail here.
    EXPECT_EQ(texture.Result()->GetPixel32(0, 2), Color32(255, 0, 0, 255));

    // LogoSprite names the same logo.png as Logo, so one file serves two asset types. The sprite
    // covers the whole 2 by 3 picture, with its pivot in the middle.
    ASSERT_TRUE(sprite.Result());
    EXPECT_EQ(sprite.Result()->GetRect().width, 2);
    EXPECT_EQ(sprite.Result()->GetRect().height, 3);
    EXPECT_EQ(sprite.Result()->Pivot(), Vector2(0.5f, 0.5f));

    // The handle is typed as the base, so the cast shows that the object behind it really is the
    // derived record.
    auto* collectible = dynamic_cast<DataCollectible*>(record.Result().get());
    ASSERT_NE(collectible, nullptr);
    // The JSON also holds a field named "unknown" that the record does not declare; it must not
    // stop the load.
    EXPECT_EQ(collectible->id, "c1");
    EXPECT_EQ(collectible->points, 25);
    EXPECT_EQ(collectible->templateKey, "Bird");
    // The JSON gives no name: the loader sets it from the file's name through SetName.
    EXPECT_EQ(collectible->name, "collectible1");

    ASSERT_TRUE(clip.Result());
    EXPECT_EQ(clip.Result()->Samples(), 4);
    EXPECT_EQ(clip.Result()->Frequency(), 8000);
    EXPECT_EQ(clip.Result()->Name(), "chime");

    // A second load shares the object; the asset is let go with its last handle.
    auto textAgain = Content().LoadAsset<TextAsset>("Intro");
    ASSERT_TRUE(Finish(f.engine, textAgain));
    EXPECT_EQ(textAgain.Result(), text.Result());
    // Six handles are open here, but the count is of distinct assets, so it stays at 5.
    EXPECT_EQ(Content().LoadedAssetCount(), 5u);
    text.Release();
    // textAgain still holds the text, so releasing the first handle changes nothing; releasing the
    // second brings the count from 5 to 4.
    EXPECT_EQ(Content().LoadedAssetCount(), 5u);
    textAgain.Release();
    EXPECT_EQ(Content().LoadedAssetCount(), 4u);
    EXPECT_TRUE(f.Errors().empty());
}

TEST(Content, CachedContentNeedsNoFetchAndCompletesWithinTheCallWhenSwitchedOn) {
    Fixture f;
    // Fills the device cache with both Game1 bundles, which the rounds below then rely on.
    auto download = Content().DownloadDependencies("Game1", true);
    ASSERT_TRUE(Finish(f.engine, download));

    // A restart: the catalog is fetched again, the bundles come from the device cache.
    for (bool withinCall : {false, true}) {
        // This also installs a new fetcher with an empty path list, so the counts start afresh in
        // each round.
        f.Reconfigure(withinCall);
        auto init = Content().Initialize();
        ASSERT_TRUE(Finish(f.engine, init));
        // Taken after initialisation, so that the catalog's own fetch is not held against the
        // load.
        const size_t fetched = f.fetcher->paths.size();

        auto text = Content().LoadAsset<TextAsset>("Intro");
        int completions = 0;
        text.Completed() += [&](AsyncOperationHandle<std::shared_ptr<TextAsset>> h) {
            ++completions;
            EXPECT_EQ(h.Result()->Text(), "Welcome to Dashvale");
        };
        // With the switch on, the cached text is ready before LoadAsset returns; with it off, the
        // load still needs a step.
        EXPECT_EQ(text.IsDone(), withinCall);
        // A handler added to a finished operation runs from the queue, not inside the +=.
        EXPECT_EQ(completions, 0);
        // One step has to be enough in both rounds: it finishes the load where needed and runs the
        // handler.
        f.engine.Step();
        EXPECT_TRUE(text.IsDone());
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(f.fetcher->paths.size(), fetched) << "withinCall " << withinCall;
    }
    EXPECT_TRUE(f.Errors().empty());

    // Offline: the host is gone, the catalog saved with the cache still finds the cached bundles.
    ContentSettings offline;
    // Only the host is set. The cache folder stays at its default, the one the rounds above
    // filled, and with no fetcher given the unreachable host is what the system has to work with.
    offline.host = (f.host / "unreachable").generic_string();
    Content().Configure(offline);
    auto logo = Content().LoadAsset<Texture2D>("Logo");
    ASSERT_TRUE(Finish(f.engine, logo));
    EXPECT_EQ(logo.Status(), AsyncOperationStatus::Succeeded) << logo.ErrorText();
    EXPECT_TRUE(f.Errors().empty());
}

TEST(Content, HttpHostServesCatalogAndBundlesAndACacheHitSendsNoRequest) {
    Fixture f;
    // A folder bundle over HTTP needs its file list: HTTP cannot list folders.
    std::string catalog = File::ReadAllText(f.host / "catalog.json").value_or("");
    // The path and hash together occur once, in the art bundle's entry, so the file list lands in
    // that entry: "path": "bundles/art", "hash": "a1", "files": ["logo.png"].
    const std::string art = R"("path": "bundles/art", "hash": "a1")";
    catalog.replace(catalog.find(art), art.size(), art + R"(, "files": ["logo.png"])");
    File::WriteAllText(f.host / "catalog.json", catalog);
    tools::TestBackend backend;
    backend.ServeFolder("/content", f.host.generic_string());
    ContentSettings settings;
    // The address carries the prefix the folder is served under, so catalog.json is requested as
    // /content/catalog.json. These settings hold no fetcher, so f.fetcher sees none of this
    // traffic.
    settings.host = backend.Url("/content");
    Content().Configure(settings);

    auto download = Content().DownloadDependencies("Game1");
    ASSERT_TRUE(Finish(f.engine, download));
    ASSERT_EQ(download.Status(), AsyncOperationStatus::Succeeded) << download.ErrorText();
    EXPECT_FLOAT_EQ(download.GetDownloadStatus().Percent(), 1.0f);
    std::vector<std::string> paths;
    for (const auto& r : backend.Requests()) paths.push_back(r.method + " " + r.path);
    std::sort(paths.begin(), paths.end());  // the bundles download side by side
    EXPECT_EQ(paths,
              (std::vector<std::string>{"GET /content/bundles/art/logo.png", "GET /content/bundles/texts.zip",
                                        "GET /content/catalog.json"}));
    download.Release();

    // Intro lies in texts.zip, which the download above cached, so the request count must not
    // move.
    const size_t before = backend.RequestCount();
    auto text = Content().LoadAsset<TextAsset>("Intro");
    ASSERT_TRUE(Finish(f.engine, text));
    EXPECT_EQ(text.Result()->Text(), "Welcome to Dashvale");
    EXPECT_EQ(backend.RequestCount(), before);

    // A bundle the host no longer has fails the load with the host's answer.
    backend.SetFault("GET", "/content/bundles/templates/bird.json", tools::Fault::Status(404));
    // The templates bundle is not part of Game1 and so is not cached yet. The load has to ask the
    // host, which is what lets the fault take effect.
    auto bird = Content().LoadAsset<TemplateAsset>("Bird");
    ASSERT_TRUE(Finish(f.engine, bird));
    EXPECT_EQ(bird.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(bird.ErrorText().find("404"), std::string::npos) << bird.ErrorText();
}

TEST(Content, SceneFromABundleLoadsAdditivelyAndUnloadsThroughItsHandle) {
    Fixture f;
    // The bundle's file only names a scene; the code that builds it is registered with the engine,
    // and this has to happen before the load. The root object gives the test something to
    // recognise the scene by.
    f.engine.Scenes().RegisterScene("DashvaleScene", [](Scene) { SceneObject::Create("DashvaleRoot"); });
    f.engine.Scenes().RegisterScene("Main", [](Scene) { SceneObject::Create("AppController"); });
    // Gives the additive load an existing scene that it must leave in place.
    f.engine.Scenes().LoadScene("Main");

    auto load = Content().LoadSceneAsync("DashvaleScene", LoadSceneMode::Additive);
    ASSERT_TRUE(Finish(f.engine, load));
    ASSERT_EQ(load.Status(), AsyncOperationStatus::Succeeded) << load.ErrorText();
    // Copied out of the handle now, because the unload releases the handle while the scene is
    // still checked afterwards.
    Scene scene = load.Result().GetScene();
    EXPECT_TRUE(scene.IsLoaded());
    EXPECT_EQ(scene.Name(), "DashvaleScene");
    ASSERT_EQ(scene.RootCount(), 1);
    EXPECT_EQ(scene.GetRootGameObjects()[0]->Name(), "DashvaleRoot");
    EXPECT_TRUE(f.engine.Scenes().GetSceneByName("Main").IsLoaded());  // additive

    // Unloading takes the load's handle, not the scene, and so ends the handle as well.
    auto unload = Content().UnloadSceneAsync(load);
    ASSERT_TRUE(Finish(f.engine, unload));
    EXPECT_EQ(unload.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_FALSE(scene.IsLoaded());
    EXPECT_FALSE(load.IsValid());  // released with the unload
    EXPECT_TRUE(f.engine.Scenes().GetSceneByName("Main").IsLoaded());
    EXPECT_TRUE(f.Errors().empty());
}

TEST(Content, InstantiatedTemplatesAreTrackedAndReleased) {
    // Completion within the call is switched on, but the first instantiation still needs steps
    // because its bundle has to be fetched.
    Fixture f(true);
    // The bundle's bird.json names this template key. The builder adds nothing, as the test only
    // needs an object to exist.
    f.engine.GetTemplates().Register("Bird", [](SceneObject&) {});
    auto first = Content().InstantiateAsync("Bird");
    ASSERT_TRUE(Finish(f.engine, first));
    ASSERT_EQ(first.Status(), AsyncOperationStatus::Succeeded) << first.ErrorText();
    SceneObject* bird = first.Result().Get();
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->Name(), "Bird");

    // Cached now, and switched to complete within the call.
    SceneObject* parent = SceneObject::Create("Flock");
    // This must be done without a step: the bundle is cached by the first instantiation.
    auto second = Content().InstantiateAsync("Bird", parent->GetTransform());
    ASSERT_TRUE(second.IsDone());
    EXPECT_EQ(second.Result()->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(Content().TrackedInstanceCount(), 2u);

    // These references turn false once their objects are destroyed. They are taken before the
    // releases, since the handles can no longer give the objects afterwards.
    Ref<SceneObject> firstRef(bird), secondRef(second.Result());
    // Shows both ways to give an instance back: by the object, which also invalidates its handle,
    // and by the handle, which also destroys the object.
    EXPECT_TRUE(Content().ReleaseInstance(bird));
    EXPECT_FALSE(first.IsValid());
    second.Release();
    // The references are checked only after a step, so the test does not demand that the objects
    // vanish within the release calls.
    f.engine.Step();
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Content().TrackedInstanceCount(), 0u);
    EXPECT_FALSE(Content().ReleaseInstance(parent));  // not made by the content system
    EXPECT_TRUE(Exists(parent));
    EXPECT_TRUE(f.Errors().empty());
}

TEST(Content, FailuresFailTheOperationWithAnError) {
    Fixture f;
    f.engine.GetTemplates().Register("Bird", [](SceneObject&) {});
    // Each operation is paired with the text its error must contain, here the requested key, so
    // that a message leads back to what was asked for. Storing untyped handles lets one list hold
    // loads, downloads, scenes and cache clearing.
    std::vector<std::pair<AsyncOperationHandle<>, std::string>> cases = {
        {Content().LoadAsset<TextAsset>("Missing"), "Missing"},
        {Content().LoadAsset<Texture2D>("Intro"), "Intro"},  // there is no Texture2D with that key
        {Content().DownloadDependencies("Missing"), "Missing"},
        {Content().LoadSceneAsync("Intro"), "Intro"},
        {Content().LoadSceneAsync("DashvaleScene"), "DashvaleScene"},  // its scene is not registered
        {Content().InstantiateAsync("Logo"), "Logo"},
        {Content().ClearDependencyCacheAsync("Missing", false), "Missing"},
    };
    for (auto& [h, key] : cases) {
        ASSERT_TRUE(Finish(f.engine, h));
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed) << h.DebugName();
        EXPECT_NE(h.ErrorText().find(key), std::string::npos) << h.ErrorText();
        EXPECT_TRUE(h.OperationException()) << h.DebugName();
        // The error must reach the log too, not just the handle.
        EXPECT_TRUE(Contains(f.Errors(), h.ErrorText())) << h.ErrorText();
    }

    // A host without a catalog fails initialisation, and every operation waiting on it.
    ContentSettings settings;
    settings.host = (f.host / "nothing-here").generic_string();
    // The cache folder is changed along with the host. The default one could hold a saved catalog,
    // and initialisation can succeed from that when the host is gone.
    settings.cacheFolder = (f.host / "empty-cache").generic_string();
    Content().Configure(settings);
    auto init = Content().Initialize();
    // Started while the initialisation is still pending, so it waits on it. Finishing this load
    // therefore finishes init too, whose status is read below without a wait of its own.
    auto text = Content().LoadAsset<TextAsset>("Intro");
    ASSERT_TRUE(Finish(f.engine, text));
    EXPECT_EQ(init.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(text.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(init.ErrorText().find("catalog"), std::string::npos) << init.ErrorText();
    EXPECT_FALSE(Content().Exists("Intro"));

    // An invalid handle answers with defaults.
    AsyncOperationHandle<std::shared_ptr<TextAsset>> none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.Status(), AsyncOperationStatus::None);
    EXPECT_EQ(none.Result(), nullptr);
}

TEST(Content, BundleBytesThatAreNotItsCatalogEntryFailTheDownloadAndNothingIsCached) {
    struct Case {
        std::string name;
        std::string file;  // under bundles/
        std::string error;
    };
    for (const Case& c : std::vector<Case>{{"short archive", "texts.zip", "bytes where its catalog says"},
                                           {"garbage file", "art/logo.png", "does not match"}}) {
        SCOPED_TRACE(c.name);
        Fixture f;
        const fs::path zip = f.host / "bundles" / "texts.zip";
        const fs::path logo = f.host / "bundles" / "art" / "logo.png";
        // Both files are read before one is spoiled: the catalog's digests are made from the good
        // bytes, and the same bytes repair the host later.
        const std::vector<uint8_t> zipBytes = File::ReadAllBytes(zip).value();
        const std::vector<uint8_t> logoBytes = File::ReadAllBytes(logo).value();
        auto digest = [](const std::vector<uint8_t>& b) {
            return crypto::Sha256Hex(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
        };
        auto catalog = File::ReadAllText(f.host / "catalog.json").value();
        // Adds fields right behind a bundle's hash, so "hash": "a1" becomes "hash": "a1",
        // "sha256": "...". Both calls edit the same catalog text, which is written back
        // afterwards.
        auto declare = [&](const std::string& hash, const std::string& extra) {
            catalog.replace(catalog.find(hash), hash.size(), hash + ", " + extra);
        };
        // The texts bundle declares a size and a digest, the art bundle below a digest only.
        declare(R"("hash": "t1")", R"("size": )" + std::to_string(zipBytes.size()) + R"(, "sha256": ")" +
                                       digest(zipBytes) + "\"");
        declare(R"("hash": "a1")", R"("sha256": ")" + digest(logoBytes) + "\"");
        File::WriteAllText(f.host / "catalog.json", catalog);
        // The archive loses its last byte, so its length is one less than declared. The picture
        // keeps its length and is filled with x, so only the digest can tell it apart.
        if (c.file == "texts.zip")
            File::WriteAllBytes(zip, std::vector<uint8_t>(zipBytes.begin(), zipBytes.end() - 1));
        else
            File::WriteAllBytes(logo, std::vector<uint8_t>(logoBytes.size(), 'x'));

        // First operation on this fixture, so the catalog is read only now, with the declarations
        // added above.
        auto download = Content().DownloadDependencies("Game1");
        ASSERT_TRUE(Finish(f.engine, download));
        EXPECT_EQ(download.Status(), AsyncOperationStatus::Failed);
        EXPECT_NE(download.ErrorText().find(c.error), std::string::npos) << download.ErrorText();

        // Nothing of the bad bytes was kept: once the host serves the bundle, it is fetched again.
        File::WriteAllBytes(zip, zipBytes);
        File::WriteAllBytes(logo, logoBytes);
        // Leaves only the second download's requests in the list. The catalog is already loaded
        // and the sound bundle was cached by the failed download, so just the spoiled file may be
        // asked for.
        f.fetcher->paths.clear();
        auto good = Content().DownloadDependencies("Game1", true);
        ASSERT_TRUE(Finish(f.engine, good));
        EXPECT_EQ(f.fetcher->paths, std::vector<std::string>{"bundles/" + c.file});
    }
}

// Without digests in the catalog, a bundle is what its assets make of it: an archive that is no
// archive, or an asset that does not open as its type, fails the download (never "done"), and the
// copy of the bundle already cached stays as it was.
TEST(Content, ANewBundleVersionThatDoesNotOpenFailsItsDownloadAndKeepsTheCachedCopy) {
    struct Case {
        std::string name;
        std::string file;  // under bundles/, given garbage
        std::string hash;  // the bundle's hash, bumped so that the new version is fetched
        std::string error;
    };
    for (const Case& c : std::vector<Case>{{"an archive that is none", "texts.zip", R"("hash": "t1")",
                                            "not a readable zip archive"},
                                           {"a picture that is none", "art/logo.png", R"("hash": "a1")",
                                            "Logo could not be read as a Texture2D"}}) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // Caches a good copy of both bundles first; it is what the failed download must leave
        // untouched.
        ASSERT_TRUE(Finish(f.engine, Content().DownloadDependencies("Game1", true)));
        // A folder bundle is cached as a folder of its own, with a stamp file named after the
        // bundle beside it.
        const fs::path bundles = fs::path(f.engine.Paths().PersistentDataPath()) / "ContentCache" / "bundles";
        const fs::path cachedLogo = bundles / "art" / "logo.png";
        const std::vector<uint8_t> goodLogo = File::ReadAllBytes(cachedLogo).value();
        // The two stamps are joined into one string, so a change to either of them shows in a
        // single comparison later.
        const std::string stamps = File::ReadAllText(bundles / "texts.stamp").value() +
                                   File::ReadAllText(bundles / "art.stamp").value();

        std::string catalog = File::ReadAllText(f.host / "catalog.json").value();
        // Cuts the closing quote and appends 2 and a quote: "hash": "t1" becomes "hash": "t12".
        // The changed hash makes the cached copy out of date, so the bundle is fetched again.
        catalog.replace(catalog.find(c.hash), c.hash.size(), c.hash.substr(0, c.hash.size() - 1) + "2\"");
        File::WriteAllText(f.host / "catalog.json", catalog);
        File::WriteAllText(f.host / "bundles" / c.file, "<html>502 Bad Gateway</html>");
        // Makes the system read the changed catalog. The one already loaded still has the old
        // hash, by which the cached bundle would count as current.
        f.Reconfigure(false);

        auto download = Content().DownloadDependencies("Game1");
        ASSERT_TRUE(Finish(f.engine, download));
        EXPECT_EQ(download.Status(), AsyncOperationStatus::Failed);
        EXPECT_NE(download.ErrorText().find(c.error), std::string::npos) << download.ErrorText();
        // The cached picture is compared in both cases, so a failure in texts must not disturb art
        // either.
        EXPECT_EQ(File::ReadAllBytes(cachedLogo).value(), goodLogo);
        EXPECT_EQ(File::ReadAllText(bundles / "texts.stamp").value() + File::ReadAllText(bundles / "art.stamp").value(),
                  stamps);
    }
}

// The stamps are written without waiting for the disk, so a power cut may leave one empty or cut
// short: such a bundle counts as not cached and is fetched again, nothing else.
TEST(Content, AStampLeftEmptyOrTornMakesTheNextDownloadFetchThatBundleAgain) {
    // The two remains are an empty file and JSON that breaks off inside a field name.
    for (const std::string& torn : {std::string(), std::string(R"({"name": "art", "ha)")}) {
        SCOPED_TRACE(torn);
        Fixture f;
        ASSERT_TRUE(Finish(f.engine, Content().DownloadDependencies("Game1", true)));
        const fs::path bundles = fs::path(f.engine.Paths().PersistentDataPath()) / "ContentCache" / "bundles";
        // The stamp is changed on disk with no Reconfigure, so the test passes only if the next
        // download reads the stamp again.
        ASSERT_TRUE(File::WriteAllText(bundles / "art.stamp", torn));
        f.fetcher->paths.clear();

        auto again = Content().DownloadDependencies("Game1");
        ASSERT_TRUE(Finish(f.engine, again));
        EXPECT_EQ(again.Status(), AsyncOperationStatus::Succeeded);
        // The catalog is still loaded and the texts stamp is whole, so art's single file is the
        // only request.
        EXPECT_EQ(f.fetcher->paths, std::vector<std::string>{"bundles/art/logo.png"});
        // A whole stamp must have replaced the torn one. In the empty case a missing file also
        // reads as an empty string, equals torn and fails the check.
        EXPECT_NE(File::ReadAllText(bundles / "art.stamp").value_or(""), torn);
        EXPECT_TRUE(f.Errors().empty());
    }
}

TEST(Content, ClearingTheCacheMakesTheNextDownloadFetchAgain) {
    Fixture f;
    auto download = Content().DownloadDependencies("Game1", true);
    ASSERT_TRUE(Finish(f.engine, download));
    const fs::path bundles = fs::path(f.engine.Paths().PersistentDataPath()) / "ContentCache" / "bundles";
    EXPECT_TRUE(File::Exists(bundles / "art.stamp"));

    // Starts false and is set by the handler, so the check fails both when clearing fails and when
    // the handler never runs.
    bool cleared = false;
    auto clearLogo = Content().ClearDependencyCacheAsync("Logo");
    clearLogo.Completed() += [&](AsyncOperationHandle<bool> h) { cleared = h.Result(); };
    ASSERT_TRUE(Finish(f.engine, clearLogo));
    EXPECT_TRUE(cleared);
    // Logo lies in the art bundle, so that bundle's stamp goes while the one for texts stays.
    EXPECT_FALSE(File::Exists(bundles / "art.stamp"));
    EXPECT_TRUE(File::Exists(bundles / "texts.stamp"));

    // Unlike the clearing by key, this answers within the call, and the folder is gone without a
    // step.
    EXPECT_TRUE(Content().ClearCache());
    EXPECT_FALSE(File::DirectoryExists(bundles));
    // The requests so far stay in the list, so the check below compares the growth.
    const size_t fetched = f.fetcher->paths.size();
    auto again = Content().DownloadDependencies("Game1", true);
    ASSERT_TRUE(Finish(f.engine, again));
    EXPECT_EQ(f.fetcher->paths.size(), fetched + 2);  // both bundles, not the catalog
    EXPECT_TRUE(f.Errors().empty());
}

TEST(Content, CatalogUpdatesAreDetectedAndApplied) {
    Fixture f;
    ASSERT_TRUE(Finish(f.engine, Content().Initialize()));
    // Starts with an entry, so the empty list below proves that the handler ran and that an
    // unchanged catalog reports no ids.
    std::vector<std::string> ids = {"unset"};
    auto check = Content().CheckForCatalogUpdates();
    check.Completed() += [&](AsyncOperationHandle<std::vector<std::string>> h) { ids = h.Result(); };
    ASSERT_TRUE(Finish(f.engine, check));
    EXPECT_TRUE(ids.empty());

    auto text = File::ReadAllText(f.host / "catalog.json").value_or("");
    // The 7 is the length of "Texts" with its quotes. The match is case-sensitive, so the bundle
    // named "texts" is left alone and only Intro's label changes.
    text.replace(text.find("\"Texts\""), 7, "\"Words\"");
    File::WriteAllText(f.host / "catalog.json", text);
    // The false keeps the handle open, so its result can be read after it finishes.
    auto recheck = Content().CheckForCatalogUpdates(false);
    ASSERT_TRUE(Finish(f.engine, recheck));
    EXPECT_EQ(recheck.Result(), std::vector<std::string>{"main"});
    // A check only reports the catalog's id; the loaded catalog stays in use until it is updated.
    EXPECT_FALSE(Content().Exists("Words"));
    // No ids are given, and the changed catalog is still updated and returned by its id.
    auto update = Content().UpdateCatalogs({}, false);
    ASSERT_TRUE(Finish(f.engine, update));
    EXPECT_EQ(update.Result(), std::vector<std::string>{"main"});
    EXPECT_TRUE(Content().Exists("Words"));
    EXPECT_FALSE(Content().Exists("Texts"));
}

}  // namespace
}  // namespace engine::content
