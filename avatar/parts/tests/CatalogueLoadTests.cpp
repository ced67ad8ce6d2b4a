#include <gtest/gtest.h>

#include <algorithm>

#include "avatar/parts/AvatarPart.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "avatar/parts/FullAvatarPreset.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Random.h"
#include "avatar/parts/tests/CatalogueFixture.h"
#include "avatar/parts/tests/TestParts.h"

namespace {

using namespace avatar;
using namespace avatar::test;

struct Outcome {
    int completed = 0;
    int failed = 0;
    int assetBundlesLoaded = 0;
    size_t queueAtCompletion = 0;
    size_t partsAtCompletion = 0;
    std::vector<float> progress;
};

void Start(AvatarCollection& catalogue, Outcome& out, std::shared_ptr<const backend::PayloadAvatar> avatar) {
    catalogue.OnAssetBundlesLoaded += [&out] { ++out.assetBundlesLoaded; };
    catalogue.OnAssetBundleProgress += [&out](float p) { out.progress.push_back(p); };
    catalogue.Initialize(
        [&out, &catalogue] {
            ++out.completed;
            out.queueAtCompletion = catalogue.DownloadQueue().size();
            out.partsAtCompletion = catalogue.PartCount();
        },
        true, std::move(avatar), [&out](const std::string&) { ++out.failed; });
}

class CatalogueLoad : public ::testing::TestWithParam<bool> {};

// The worn parts come first: the completion runs once their assets are in, before the rest.
TEST_P(CatalogueLoad, WornPartsFirstThenTheRestInTheBackground) {
    CatalogueFixture f(GetParam());
    auto catalogue = f.LoadCatalogueRecord();
    ASSERT_TRUE(catalogue);
    Outcome out;
    auto avatar = CatalogueFixture::FixtureAvatar();
    Start(*catalogue, out, avatar);
    ASSERT_TRUE(engine::test::StepUntil(f.engine, [&] { return out.completed > 0 || out.failed > 0; }));
    EXPECT_EQ(out.completed, 1);
    EXPECT_EQ(out.assetBundlesLoaded, 0);  // worn parts waited
    EXPECT_TRUE(catalogue->IsReady());
    for (const char* worn : {"top_tee", "bottom_jeans", "eyes_round", "hair_short", "shoes_sneaker", "body_range"}) {
        IAvatarPart* part = catalogue->GetPart(worn);
        ASSERT_NE(part, nullptr) << worn;
        EXPECT_TRUE(part->IsAssetBundlesLoaded()) << worn;
    }
    EXPECT_GT(out.queueAtCompletion, 0u);  // the others still downloading
    ASSERT_TRUE(engine::test::StepUntil(f.engine, [&] { return catalogue->DownloadQueue().empty(); }));
    f.Steps(5);
    EXPECT_EQ(out.completed, 1);
    EXPECT_EQ(catalogue->PendingLoaderCount(), 0u);
    // Every part of the label, its inline presets too; fixture ids resolve to their categories.
    EXPECT_EQ(catalogue->GetPart("hair_short_brown")->Id(), "hair_short_brown");
    // A part sits in the category of its first logical slot (the eye shape's sub-category); its
    // primary slot is the standard Eyes slot, which no sub-category of Eyes takes.
    ICategoryCollection* eyeShape = catalogue->SlotToCategory(catalogue->GetPart("eyes_round")->CategorySlot());
    ASSERT_NE(eyeShape, nullptr);
    EXPECT_EQ(eyeShape->Id(), "eye_shape");
    EXPECT_NE(eyeShape->Parts().Find("eyes_round"), nullptr);
    EXPECT_EQ(catalogue->GetPartCategory(catalogue->GetPart("eyes_round")), nullptr);
    EXPECT_EQ(catalogue->Animations->Parts().Size(), 6u);
    EXPECT_NE(catalogue->GetPart(AvatarConstants::Ids::Animations::Idle), nullptr);
    EXPECT_EQ(catalogue->StickersFullShot->Parts().Size(), 4u);
    EXPECT_EQ(catalogue->StickersHalfShot->Parts().Size(), 4u);
    EXPECT_EQ(catalogue->GetPartByName("plain")->Id(), "plain");
    EXPECT_TRUE(FullAvatarPreset::GetIsValid(*avatar, *catalogue));
    for (const auto& preset : catalogue->FullPresets) EXPECT_TRUE(preset->GetIsValid(*catalogue)) << preset->Name();
    ASSERT_FALSE(out.progress.empty());
    EXPECT_FLOAT_EQ(out.progress.back(), 1.0f);
    EXPECT_TRUE(engine::test::LoggedErrors(f.engine).empty());
    catalogue->Cleanup();
    EXPECT_EQ(catalogue->GetPart("top_tee"), nullptr);
}

TEST_P(CatalogueLoad, WithoutASavedAvatarTheCompletionRunsAtCatalogueCompletion) {
    CatalogueFixture f(GetParam());
    auto catalogue = f.LoadCatalogueRecord();
    Outcome out;
    Start(*catalogue, out, nullptr);
    ASSERT_TRUE(engine::test::StepUntil(f.engine, [&] { return out.completed > 0; }));
    EXPECT_EQ(out.assetBundlesLoaded, 1);
    EXPECT_EQ(out.partsAtCompletion, catalogue->PartCount());
    // Nothing has downloaded yet: the queue holds every part with assets of its own.
    EXPECT_EQ(out.queueAtCompletion, 31u);
    catalogue->AbortRemoteAssetsDownload();
    ASSERT_TRUE(engine::test::StepUntil(f.engine, [&] { return catalogue->DownloadQueue().empty(); }));
    f.Steps(5);
    // Only the download in flight finished; the rest were dropped.
    int loaded = 0;
    for (IAvatarPart* part : catalogue->AllParts())
        if (part->HasAssetBundleAssets() && part->IsAssetBundlesLoaded()) ++loaded;
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(out.completed, 1);
}

// A new player has nothing worn to wait for, so the catalogue completes with every download still
// queued; the random outfit drawn then is put on only once its own parts are in, ahead of the rest.
TEST_P(CatalogueLoad, ARandomOutfitDrawnDuringTheDownloadsWaitsForItsOwnParts) {
    CatalogueFixture f(GetParam());
    auto catalogue = f.LoadCatalogueRecord();
    Outcome out;
    Start(*catalogue, out, nullptr);
    ASSERT_TRUE(engine::test::StepUntil(f.engine, [&] { return out.completed > 0; }));
    auto* wardrobe = engine::SceneObject::Create("Wardrobe")->AddComponent<AvatarWardrobe>();
    wardrobe->SetAvatarCollection(catalogue);
    wardrobe->Setup();

    // The draw the wardrobe is about to make, made first from the same seed.
    f.engine.GetRandom().SetSeed(7);
    const int n = static_cast<int>(catalogue->FullPresets.size());
    const FullAvatarPreset& drawn = *catalogue->FullPresets[static_cast<size_t>(f.engine.GetRandom().Range(0, n))];
    f.engine.GetRandom().SetSeed(7);
    auto loadedWithAssets = [&] {
        std::vector<std::string> missing;
        for (IAvatarPart* part : drawn.PartsToWear(*catalogue))
            if (!part->IsAssetBundlesLoaded()) missing.push_back(part->Id());
        return missing;
    };
    ASSERT_FALSE(loadedWithAssets().empty());

    int worn = 0;
    std::vector<std::string> missingWhenWorn;
    size_t queuedWhenWorn = 0;
    wardrobe->RandomizeCurrentWardrobe(engine::Handler<void()>([&] {
        ++worn;
        missingWhenWorn = loadedWithAssets();
        queuedWhenWorn = catalogue->DownloadQueue().size();
    }));
    EXPECT_EQ(worn, 0);
    ASSERT_TRUE(engine::test::StepUntil(f.engine, [&] { return worn > 0; }));
    EXPECT_EQ(worn, 1);
    EXPECT_TRUE(missingWhenWorn.empty()) << testing::PrintToString(missingWhenWorn);
    EXPECT_GT(queuedWhenWorn, 0u);
    ASSERT_TRUE(engine::test::StepUntil(f.engine, [&] { return catalogue->DownloadQueue().empty(); }));
    EXPECT_TRUE(engine::test::LoggedErrors(f.engine).empty()) << testing::PrintToString(engine::test::LoggedErrors(f.engine));
    // With everything in, the outfit goes on at once.
    wardrobe->RandomizeCurrentWardrobe(engine::Handler<void()>([&] { ++worn; }));
    EXPECT_EQ(worn, 2);
    catalogue->Cleanup();
}

INSTANTIATE_TEST_SUITE_P(ImmediateAndDeferred, CatalogueLoad, ::testing::Values(true, false));

TEST(CatalogueLoadEdges, AFailingLocationAnEmptyCatalogueAndACatalogueError) {
    const std::string part = R"({"id": "top_a", "slots": [16], "physicalSlots": [16]})";
    struct Case {
        std::string name;
        std::string entries;
        bool hostMissing;
        int completed, failed;
        size_t parts;
    };
    const Case cases[] = {
        {"failing",
         R"({"key": "top_a", "type": "AvatarMeshPreset", "bundle": "b", "file": "a.json", "labels": ["AvatarParts"]},
            {"key": "top_bad", "type": "AvatarMeshPreset", "bundle": "b", "file": "bad.json", "labels": ["AvatarParts"]})",
         false, 1, 0, 1},
        {"empty", R"({"key": "other", "type": "TextAsset", "bundle": "b", "file": "a.json"})", false, 1, 0, 0},
        {"error", "", true, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = WriteContentFolder(c.name, c.entries, {{"a.json", part}, {"bad.json", "{ not json"}});
        if (c.hostMissing) folder += "/nowhere";
        CatalogueFixture f(false, folder);
        AvatarCollection catalogue;
        AddCategories(catalogue);
        Outcome out;
        Start(catalogue, out, nullptr);
        engine::test::StepUntil(f.engine, [&] { return out.completed + out.failed > 0; }, 3000);
        f.Steps(10);
        EXPECT_EQ(out.completed, c.completed);
        EXPECT_EQ(out.failed, c.failed);
        EXPECT_EQ(catalogue.PartCount(), c.parts);
        EXPECT_EQ(catalogue.PendingLoaderCount(), 0u);
        // The service keeps no handler of the catalogue once the load has ended.
        EXPECT_FALSE(f.service->OnLoadDependenciesSuccess);
        EXPECT_FALSE(f.service->OnLoadCatalogError);
    }
}

TEST(CatalogueLoadEdges, ACleanupDropsTheLoadInFlight) {
    CatalogueFixture f(false);
    auto catalogue = f.LoadCatalogueRecord();
    Outcome out;
    Start(*catalogue, out, CatalogueFixture::FixtureAvatar());
    f.Steps(2);
    catalogue->Cleanup();
    f.Steps(60);
    EXPECT_EQ(out.completed, 0);
    EXPECT_EQ(catalogue->PartCount(), 0u);
    EXPECT_FALSE(f.service->OnLoadDependenciesSuccess);
}

}  // namespace
