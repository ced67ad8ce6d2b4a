/*
 * Drives the asset bundle service through catalog loads, dependency downloads, template
 * instantiation and typed object loads, against the content fixture. Work advances only when a
 * test steps the engine, so each test starts operations, steps until a condition holds, and then
 * compares the events that the handlers wrote down. Several tests step a few frames more before
 * checking, because a late or repeated report would otherwise go unseen.
 */
#include "core/assets/AssetBundleService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/TextAsset.h"
#include "engine/content/tests/ContentTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"

namespace {

using core::AssetBundleService;
using engine::content::AsyncOperationHandle;
using engine::content::ContentSettings;
using engine::content::InstantiationParameters;
using engine::content::TextAsset;
using engine::content::test::Fixture;
using engine::content::test::StepUntil;

// An exception_ptr can't be read directly, so it is rethrown and caught to get at the message. A
// null pointer gives an empty text; an exception not derived from std::exception would pass
// through to the caller.
std::string What(std::exception_ptr e) {
    try {
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    }
    return "";
}

// Matches by substring, so a test can name the part of a path or message it cares about without
// fixing the rest.
bool Contains(const std::vector<std::string>& list, const std::string& text) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& s) { return s.find(text) != std::string::npos; });
}

// The service on a content host folder, with every catalog and dependency event written down as
// kind + value: "CP" / "DP" progress, "CS" / "DS" success, "CE" / "DE" error.
class AssetBundleServiceTest : public ::testing::Test {
protected:
    struct Event {
        std::string kind;
        float value = 0;
        std::string text;
    };

    // Setup comes before the subscriptions, so the handlers record what happens from here on. The
    // fixture member f is built before this body runs, which gives InstanceLazy an engine to work
    // in.
    AssetBundleServiceTest() {
        service = AssetBundleService::InstanceLazy();
        service->Setup();
        service->OnLoadCatalogProgress += [this](float v) { events.push_back({"CP", v, {}}); };
        service->OnLoadCatalogSuccess += [this](const std::string& key) { events.push_back({"CS", 0, key}); };
        service->OnLoadCatalogError += [this](std::exception_ptr e) { events.push_back({"CE", 0, What(e)}); };
        service->OnLoadDependenciesProgress += [this](float v) { events.push_back({"DP", v, {}}); };
        service->OnLoadDependenciesSuccess += [this] { events.push_back({"DS", 0, {}}); };
        service->OnLoadDependenciesError += [this](std::exception_ptr e) {
            events.push_back({"DE", 0, What(e)});
        };
    }

    // The kinds in order, each run of one kind told once.
    std::vector<std::string> Runs() const {
        std::vector<std::string> runs;
        // CP, CP, CS, DP, DP, DS becomes CP, CS, DP, DS. A kind that came back later would be
        // listed a second time, so comparing the result also proves that the phases don't
        // interleave.
        for (const Event& e : events)
            if (runs.empty() || runs.back() != e.kind) runs.push_back(e.kind);
        return runs;
    }
    int Count(const std::string& kind) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.kind == kind; }));
    }
    // The pointer goes into the events vector, so it is valid only until the next event is
    // recorded or the list is cleared. It is null when the kind never occurred, so callers first
    // make sure that it did.
    const Event* Last(const std::string& kind) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->kind == kind) return &*it;
        return nullptr;
    }
    // A loaded catalog doesn't count as an end, because a dependency download may still follow it.
    // Only the outcome of the dependencies or a catalog error does.
    bool Settled() const { return Count("DS") + Count("DE") + Count("CE") > 0; }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) f.engine.Step();
    }

    // Declared first so that it is constructed before, and destroyed after, the other members.
    Fixture f;
    AssetBundleService* service = nullptr;
    std::vector<Event> events;
};

std::vector<std::string> Keys(const std::vector<engine::content::ResourceLocation>& catalog) {
    std::vector<std::string> keys;
    for (const auto& l : catalog) keys.push_back(l.PrimaryKey());
    return keys;
}

TEST_F(AssetBundleServiceTest, CatalogWithDependenciesReportsProgressToOneThenSuccessInOrder) {
    // Filled from inside the success handler, to prove that GetCatalog() already returns the new
    // catalog at the moment success is reported.
    std::vector<std::string> catalogInHandler;
    service->OnLoadCatalogSuccess +=
        [&](const std::string&) { catalogInHandler = Keys(service->GetCatalog()); };
    service->LoadCatalog("Game1", true);
    f.engine.Step();
    service->Cancel();  // changes nothing: the download still ends and reports
    ASSERT_TRUE(StepUntil(f.engine, [&] { return Settled(); }));
    // Extra frames give a repeated success or a late progress event the chance to appear before
    // the order is compared.
    StepFrames(3);

    EXPECT_EQ(Runs(), (std::vector<std::string>{"CP", "CS", "DP", "DS"}));
    const std::vector<std::string> game1 = {"Intro", "Collectible1", "Logo"};
    EXPECT_EQ(catalogInHandler, game1);
    EXPECT_EQ(Keys(service->GetCatalog()), game1);
    EXPECT_EQ(Last("CS")->text, "Game1");
    EXPECT_FLOAT_EQ(Last("CP")->value, 1.0f);
    EXPECT_FLOAT_EQ(Last("DP")->value, 1.0f);
    // Within each kind progress may repeat a value but must not fall, and it stays between 0 and
    // 1. The previous value starts again at 0 for the second kind, since each phase counts for
    // itself.
    for (const std::string kind : {"CP", "DP"}) {
        float previous = 0;
        for (const Event& e : events) {
            if (e.kind != kind) continue;
            EXPECT_GE(e.value, previous) << kind;
            EXPECT_LE(e.value, 1.0f) << kind;
            previous = e.value;
        }
    }
    // The catalog's dependencies were fetched: both bundles of the label.
    EXPECT_TRUE(Contains(f.fetcher->paths, "bundles/texts.zip"));
    EXPECT_TRUE(Contains(f.fetcher->paths, "bundles/art/logo.png"));
    EXPECT_TRUE(f.Errors().empty());
}

TEST_F(AssetBundleServiceTest, WithoutTheFlagNoDownloadStartsAndTheCallerMayPassTheCatalogOn) {
    service->LoadCatalog("Texts", false);
    ASSERT_TRUE(StepUntil(f.engine, [&] { return Count("CS") == 1; }));
    StepFrames(5);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"CP", "CS"}));
    // Equality of the whole list, not Contains: the catalog file must be the only thing fetched
    // when the flag is false.
    EXPECT_EQ(f.fetcher->paths, std::vector<std::string>{"catalog.json"});

    events.clear();
    // This handler stands in for the flag: it starts the download itself, from within the success
    // report. The events must then come out in the same order as with the flag set.
    service->OnLoadCatalogSuccess +=
        [&](const std::string&) { service->LoadDependencies(service->GetCatalog()); };
    service->LoadCatalog("Game1", false);
    ASSERT_TRUE(StepUntil(f.engine, [&] { return Settled(); }));
    EXPECT_EQ(Runs(), (std::vector<std::string>{"CP", "CS", "DP", "DS"}));
    EXPECT_TRUE(Contains(f.fetcher->paths, "bundles/art/logo.png"));
}

TEST_F(AssetBundleServiceTest, AnEmptyKeyIsRefusedAndChangesNothing) {
    service->LoadCatalog("Texts", false);
    // The refused call differs from the first in both key and flag, so either one leaking into the
    // load already running would show up below.
    service->LoadCatalog("", true);
    EXPECT_EQ(service->CatalogKey(), "Texts");
    EXPECT_TRUE(Contains(f.Errors(), "the key of the catalog load is null"));
    ASSERT_TRUE(StepUntil(f.engine, [&] { return Count("CS") == 1; }));
    StepFrames(5);
    EXPECT_EQ(Last("CS")->text, "Texts");
    EXPECT_EQ(Count("DP") + Count("DS"), 0);  // the flag of the refused call was not taken
}

TEST_F(AssetBundleServiceTest, AFailedCatalogReportsOnceAndNothingAfter) {
    service->LoadCatalog("Texts", false);
    ASSERT_TRUE(StepUntil(f.engine, [&] { return Count("CS") == 1; }));

    // Both the host and the cache folder point to places with no content, so the load can't
    // succeed from files that the first load left in the cache.
    ContentSettings unreachable;
    unreachable.host = (f.host / "nothing-here").generic_string();
    unreachable.cacheFolder = (f.host / "empty-cache").generic_string();
    engine::content::Content().Configure(unreachable);
    // Drops the events of the successful load, so the counts below belong to the failing one only.
    events.clear();
    service->LoadCatalog("Game1", true);
    ASSERT_TRUE(StepUntil(f.engine, [&] { return Count("CE") > 0; }));
    StepFrames(5);
    EXPECT_EQ(Count("CE"), 1);
    EXPECT_EQ(Count("CS") + Count("DP") + Count("DS") + Count("DE"), 0);
    EXPECT_EQ(events.back().kind, "CE");  // no progress after the error
    EXPECT_NE(Last("CE")->text.find("catalog"), std::string::npos) << Last("CE")->text;
    EXPECT_EQ(Keys(service->GetCatalog()), std::vector<std::string>{"Intro"});  // the previous one stays
}

TEST_F(AssetBundleServiceTest, AFailedDownloadReportsTheContentSystemsError) {
    // Dependencies can be asked for by key with no catalog loaded first. An unknown key must end
    // in one error that names it, and no success.
    service->LoadDependencies("Missing");
    ASSERT_TRUE(StepUntil(f.engine, [&] { return Settled(); }));
    StepFrames(3);
    EXPECT_EQ(Count("DE"), 1);
    EXPECT_EQ(Count("DS"), 0);
    EXPECT_NE(Last("DE")->text.find("Missing"), std::string::npos) << Last("DE")->text;
}

// An operation replaced by a newer one is let go when it ends and reports nothing.
TEST_F(AssetBundleServiceTest, AReplacedOperationReportsNothing) {
    // All four calls are made before any frame is stepped, so the "Texts" operations are still
    // running when the "Game1" ones replace them. The catalog and the dependencies are replaced
    // independently: each kind reports once, for its newest call.
    service->LoadCatalog("Texts", false);
    service->LoadCatalog("Game1", false);
    service->LoadDependencies("Texts");
    service->LoadDependencies("Game1");
    ASSERT_TRUE(StepUntil(f.engine, [&] { return Count("CS") == 1 && Count("DS") == 1; }));
    // Ten more frames let the replaced operations come to their end, where a wrong report would be
    // made.
    StepFrames(10);
    EXPECT_EQ(Count("CS"), 1);
    EXPECT_EQ(Last("CS")->text, "Game1");
    EXPECT_EQ(Count("DS"), 1);
    EXPECT_EQ(Count("CE") + Count("DE"), 0);
    EXPECT_TRUE(f.Errors().empty());
}

TEST_F(AssetBundleServiceTest, EachTemplateInstantiationReportsItsOwnContext) {
    // The template builds nothing of its own; the instance's name is all that the success check
    // needs.
    f.engine.GetTemplates().Register("Bird", [](engine::SceneObject&) {});
    std::vector<std::pair<std::string, int>> successes;
    std::vector<std::pair<int, std::string>> errors;
    // The context travels as std::any and comes back unchanged. any_cast<int> throws unless the
    // stored type is exactly int, so the calls below must pass plain int values.
    service->OnInstantiateTemplateSuccess += [&](engine::SceneObject* o, const std::any& context) {
        successes.emplace_back(o ? o->Name() : "", std::any_cast<int>(context));
    };
    service->OnInstantiateTemplateError += [&](const std::any& context, std::exception_ptr e) {
        errors.emplace_back(std::any_cast<int>(context), What(e));
    };
    service->InstantiateTemplate("Bird", {}, 1);
    service->InstantiateTemplate("Bird", {}, 2);
    service->InstantiateTemplate("Logo", {}, 3);  // not a template
    ASSERT_TRUE(StepUntil(f.engine, [&] { return successes.size() + errors.size() == 3; }));
    // Sorted because the two instances may finish in either order; what matters is that each one
    // carries its own context.
    std::sort(successes.begin(), successes.end());
    EXPECT_EQ(successes, (std::vector<std::pair<std::string, int>>{{"Bird", 1}, {"Bird", 2}}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, 3);
    EXPECT_NE(errors[0].second.find("Logo"), std::string::npos) << errors[0].second;
}

TEST_F(AssetBundleServiceTest, TypedLoadsReportToTheirCallerAndOnlyLoadsInFlightAreAbandoned) {
    std::string text = "unset";
    std::string error;
    auto intro = service->LoadObject<TextAsset>(
        "Intro", [&](const std::shared_ptr<TextAsset>& t) { text = t ? t->Text() : "null"; });
    // The empty braces leave out the success callback, so for this load only the error is
    // reported.
    auto missing =
        service->LoadObject<TextAsset>("Missing", {}, [&](std::exception_ptr e) { error = What(e); });
    // Counts the loads still in flight. It drops to zero once both have ended, whether with a
    // result or with an error.
    EXPECT_EQ(service->LoadObjectCount(), 2u);
    ASSERT_TRUE(StepUntil(f.engine, [&] { return service->LoadObjectCount() == 0; }));
    EXPECT_EQ(text, "Welcome to Dashvale");
    EXPECT_NE(error.find("Missing"), std::string::npos) << error;

    // One still in flight is released and never reports; the completed one stays the caller's.
    bool abandonedReported = false;
    // A catalog load is started too, because the cleanup must also reset the catalog key, which is
    // checked below.
    service->LoadCatalog("Texts", false);
    auto abandoned = service->LoadObject<TextAsset>(
        "Intro", [&](const std::shared_ptr<TextAsset>&) { abandonedReported = true; },
        [&](std::exception_ptr) { abandonedReported = true; });
    // No frame has been stepped since the third load began, so it is certain to be in flight here.
    service->CleanupActiveObjectLoaders();
    EXPECT_FALSE(abandoned.IsValid());
    EXPECT_TRUE(intro.IsValid());
    EXPECT_EQ(service->CatalogKey(), "");
    EXPECT_EQ(service->LoadObjectCount(), 0u);
    StepFrames(10);
    EXPECT_FALSE(abandonedReported);
    // The finished handle belongs to the caller, so its asset can still be read after the cleanup
    // and ten more frames.
    EXPECT_EQ(intro.Result()->Text(), "Welcome to Dashvale");
}

}  // namespace
