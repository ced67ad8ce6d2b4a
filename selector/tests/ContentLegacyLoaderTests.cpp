/*
 * Runs AssetBundlesMGR::LoadCatalogCR against game content served by a test backend. The fixture
 * points the content system at that host, creates the manager on a scene object and records its
 * three events in two lists, one for progress fractions and one for ends. Load starts the routine
 * and steps the engine until another end arrives. The tests then compare those lists with the
 * locations the manager has gathered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "selector/content/AssetBundlesMGR.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

namespace {

using selector::AssetBundlesMGR;

struct LegacyLoaderFixture {
    engine::Engine engine{engine::test::QuietOptions()};
    tools::TestBackend backend;
    AssetBundlesMGR* manager = nullptr;
    std::vector<float> progress;
    std::vector<std::string> ends;  // "cached:<key>" or "error"

    LegacyLoaderFixture() {
        engine::content::ContentSettings settings;
        settings.host = tools::ServeGameContent(backend);
        engine::content::Content().Configure(settings);
        manager = engine::SceneObject::Create("AssetBundlesMGR")->AddComponent<AssetBundlesMGR>();
        manager->OnCatalogDownloadProgress += [this](float f) { progress.push_back(f); };
        manager->OnCatalogCached += [this](const std::string& key) { ends.push_back("cached:" + key); };
        manager->OnCatalogError += [this](std::exception_ptr) { ends.push_back("error"); };
    }
    // Waits for the list of ends to grow rather than to be non-empty, so a second Load on the same
    // fixture is not satisfied by the first one's entry. The five further frames give a surplus
    // event time to show up.
    void Load(const std::string& key, bool andCache) {
        const size_t before = ends.size();
        manager->StartRoutine(manager->LoadCatalogCR(key, andCache));
        engine::test::StepUntil(engine, [&] { return ends.size() != before; });
        for (int i = 0; i < 5; ++i) engine.Step();
    }
};

TEST(ContentLegacyLoaderTest, CatalogLoadsGatherLocationsAndReportOneFractionToOne) {
    LegacyLoaderFixture f;
    f.Load("Tumbra", true);
    EXPECT_EQ(f.ends, std::vector<std::string>{"cached:Tumbra"});
    EXPECT_TRUE(std::is_sorted(f.progress.begin(), f.progress.end()));
    EXPECT_NE(std::find(f.progress.begin(), f.progress.end(), 0.1f), f.progress.end());
    ASSERT_FALSE(f.progress.empty());
    EXPECT_FLOAT_EQ(f.progress.back(), 1.0f);
    EXPECT_EQ(f.manager->ResourceCatalog().size(), 39u);  // the chapter game label's pictures, definitions, template values and meta screens

    // Without caching a second key's locations are appended; nothing is downloaded.
    f.progress.clear();
    f.Load("DashvaleImages", false);
    EXPECT_EQ(f.ends.back(), "cached:DashvaleImages");
    EXPECT_FLOAT_EQ(f.progress.back(), 1.0f);
    // The range stops before the last entry, which is the final 1.0; no fraction between 0.1 and
    // that end may appear.
    EXPECT_TRUE(std::all_of(f.progress.begin(), f.progress.end() - 1, [](float p) { return p <= 0.1f; }));
    // The first key's 39 locations stay and the second key adds 3.
    EXPECT_EQ(f.manager->ResourceCatalog().size(), 42u);

    f.manager->ClearCurrentCatalog();
    EXPECT_TRUE(f.manager->ResourceCatalog().empty());
}

TEST(ContentLegacyLoaderTest, AFailedLookupEndsWithTheErrorAlone) {
    LegacyLoaderFixture f;
    f.backend.SetFault("GET", "/content/catalog.json", tools::Fault::Status(500));
    f.Load("Tumbra", true);
    // Comparing the whole list also rules out a cached entry or a second error.
    EXPECT_EQ(f.ends, std::vector<std::string>{"error"});
    EXPECT_TRUE(f.manager->ResourceCatalog().empty());
}

}  // namespace
