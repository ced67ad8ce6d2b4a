/*
 * Exercises a collectible asset against a local test backend: what Initialize takes from the game
 * tables and the fixed list, how its picture arrives through the scene's DownloadedTextureManager,
 * and how its own video and image downloaders feed progress and readiness. The fixture fills the
 * tables, selects game g0 and creates the queue before a test makes an asset. A test then sets the
 * asset's fields, calls Initialize and, where something is fetched, steps the engine until the
 * replies have been handled. The sprite sizes differ, which lets a test tell which picture an
 * asset ended up with.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/collectibles/CollectibleDataAsset.h"
#include "backend/legacy/DatabaseManagerLegacy.h"
#include "backend/legacy/GameItemCollection.h"
#include "backend/legacy/UserData.h"
#include "backend/tests/WebTestSupport.h"
#include "backend/textures/DownloadedTextureManager.h"
#include "engine/image/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace backend::test {
namespace {

// The type name appears in the warning expected for an empty id, so a rename here must be carried
// into that string.
struct TestCollectible : CollectibleDataAsset {};

// kFixedBoth is also in the tables with a requirement of one s1, which makes the override visible.
// kFixedOne is absent there, so its requirement can come from nowhere but the fixed list.
constexpr const char* kFixedBoth = "b660c8f3-af9c-4633-abe8-834682972fc9";
constexpr const char* kFixedOne = "09a13c2e-7f84-45aa-8682-6ce2e093d075";
constexpr const char* kSpendableA = "fda20a7e-4811-4ae5-8cc0-e8bf126c1989";
constexpr const char* kSpendableB = "108fc22f-f1a0-408c-b394-1debe1078661";

// Size 2 is the placeholder and 8 an authored picture; the served image is 4 wide.
std::shared_ptr<engine::Sprite> SpriteOf(int size) {
    return engine::Sprite::Create(engine::Texture2D::Create(size, size), engine::Rect(0, 0, size, size),
                                  engine::Vector2(0.5f, 0.5f));
}

PayloadGameCollectible Collectible(const std::string& id, const std::string& displayName, IdCounts required) {
    PayloadGameCollectible c;
    c.id = id;
    c.displayName = displayName;
    c.spendablesRequired = std::move(required);
    return c;
}

// One game, "g0", whose tables know three collectibles.
PayloadAppData AppData() {
    PayloadAppData app;
    PayloadGame game;
    game.displayIndex = 0;
    game.gameData.emplace();
    game.gameData->id = "g0";
    game.gameData->collectibles = {Collectible("c1", "Cave", IdCounts{{"s1", 2}}),
                                   Collectible(kFixedBoth, "Tower", IdCounts{{"s1", 1}}),
                                   Collectible("nameless", "", IdCounts{{"s2", 1}})};
    app.games.push_back(std::move(game));
    return app;
}

class CollectibleAssetTest : public WebTest {
protected:
    CollectibleAssetTest() {
        auto* tables = engine::SceneObject::Create("DatabaseManager")->AddComponent<DatabaseManagerLegacy>();
        tables->SetGameItemCollection(std::make_shared<GameItemCollection>(AppData()));
        UserData::SetGameId("g0");
        DownloadedTextureManager::SetContentHost(DownloadedTextureManager::BuildType::Develop, backend.Url("/content"));
        queue = engine::SceneObject::Create("Main")->AddComponent<DownloadedTextureManager>();
        // placeholder already exists here, because member initializers run before the constructor
        // body.
        queue->SetLoadingSprite(placeholder);
    }

    std::shared_ptr<TestCollectible> Asset(const std::string& id) {
        auto a = std::make_shared<TestCollectible>();
        a->Id = id;
        a->Name = "authored";
        return a;
    }
    // The path is the content host's /content prefix plus the image path, so it differs from the
    // route that CollectibleImageDownloader asks.
    void ServeImage(const std::string& id) {
        std::vector<uint8_t> png = engine::EncodePng(*engine::Texture2D::Create(4, 4));
        backend.Respond("GET", "/content/images/collectibles/" + id + ".png",
                        tools::TestResponse{200, std::string(png.begin(), png.end()), "image/png", {}, nullptr, -1});
    }

    DownloadedTextureManager* queue = nullptr;
    std::shared_ptr<engine::Sprite> placeholder = SpriteOf(2);
};

using ImageStatus = CollectibleDataAsset::ImageStatusValues;

TEST_F(CollectibleAssetTest, RequirementAndNameComeFromTheTablesAndTheFixedList) {
    struct Case {
        std::string id;
        bool usable;
        std::optional<IdCounts> required;
        std::string name;
    };
    const Case cases[] = {
        {"c1", true, IdCounts{{"s1", 2}}, "Cave"},
        // The fixed list overrides what the backend asks.
        {kFixedBoth, true, IdCounts{{kSpendableA, 10}, {kSpendableB, 10}}, "Tower"},
        {kFixedOne, true, IdCounts{{kSpendableA, 20}}, kFixedOne},
        {"nameless", true, IdCounts{{"s2", 1}}, "nameless"},
        // Unknown to the tables: not usable, name left alone.
        {"unknown", false, std::nullopt, "authored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto asset = Asset(c.id);
        asset->Image = SpriteOf(8);  // set in the asset: nothing to download
        EXPECT_EQ(asset->Initialize(), c.usable);
        ASSERT_EQ(asset->RequiredSpendables() != nullptr, c.required.has_value());
        if (c.required) {
            EXPECT_EQ(*asset->RequiredSpendables(), *c.required);
        }
        EXPECT_EQ(asset->Name, c.name);
        // An unusable asset stays at Initializing although it has a picture; both downloaders
        // exist either way.
        EXPECT_EQ(asset->ImageStatus, c.usable ? ImageStatus::Ready : ImageStatus::Initializing);
        EXPECT_NE(asset->GetCollectibleVideoDownloader(), nullptr);
        EXPECT_NE(asset->GetCollectibleImageDownloader(), nullptr);
    }
    EXPECT_TRUE(queue->DownloadQueue().empty());
    EXPECT_EQ(backend.RequestCount(), 0u);
}

TEST_F(CollectibleAssetTest, AnAssetWithoutIdIsNotUsable) {
    auto asset = Asset("");
    EXPECT_FALSE(asset->Initialize());
    EXPECT_EQ(asset->RequiredSpendables(), nullptr);
    EXPECT_TRUE(AnyLineContains("WARNING - TestCollectible.Id - string is NULL or EMPTY!!!"));
}

// Both assets wait for the same id. Destroying one while it is still Loading shows that its
// subscription ends: the other turns Ready, and the destroyed one keeps its old status and the
// placeholder.
TEST_F(CollectibleAssetTest, TheImageComesThroughTheQueueAndADestroyedAssetStopsListening) {
    auto gone = Asset("c1");
    auto kept = Asset("c1");
    ASSERT_TRUE(gone->Initialize());
    ASSERT_TRUE(kept->Initialize());
    EXPECT_EQ(kept->ImageStatus, ImageStatus::Loading);
    EXPECT_EQ(kept->Image, placeholder);

    gone->WhenDestroyed();
    ServeImage("c1");
    ASSERT_TRUE(StepUntil([&] { return kept->ImageStatus == ImageStatus::Ready; }));
    EXPECT_EQ(gone->ImageStatus, ImageStatus::Loading);  // no longer told
    EXPECT_EQ(gone->Image, placeholder);
    // This extra reference keeps the sprite object reachable after kept lets go of it, so that
    // IsAlive can still be asked.
    std::shared_ptr<engine::Sprite> downloaded = kept->Image;
    ASSERT_NE(downloaded, placeholder);
    EXPECT_EQ(downloaded->GetTexture()->Width(), 4);

    // Destruction takes the downloaded sprite and its texture with it, but must spare the
    // placeholder, which the queue shares between assets.
    kept->WhenDestroyed();
    EXPECT_FALSE(downloaded->IsAlive());
    EXPECT_FALSE(downloaded->GetTexture()->IsAlive());
    EXPECT_TRUE(placeholder->IsAlive());
    EXPECT_EQ(kept->Image, nullptr);
    EXPECT_EQ(kept->GetCollectibleVideoDownloader(), nullptr);
}

TEST_F(CollectibleAssetTest, ProgressWeighsTemplateAndVideosAndReadinessNeedsAllThree) {
    backend.Respond("GET", "/game_assets/g1/collectibles/c1/videos/intro.mp4",
                    tools::TestResponse{200, "intro", "video/mp4", {}, nullptr, -1});
    backend.Respond("GET", "/images/collectibles/c1.png", tools::TestResponse{200, "png", "image/png", {}, nullptr, -1});
    auto asset = Asset("c1");
    // The authored picture makes the image status Ready at Initialize, so the false answers of
    // IsReady after that come from the videos or the template.
    asset->Image = SpriteOf(8);
    asset->TemplateAssetBundleName = "tpl";
    asset->IsIntroVideoPlayable = asset->IsIntroVideoDownloaded = true;
    EXPECT_FALSE(asset->IsReady());  // before Initialize
    EXPECT_EQ(asset->GetDownloadProgress(), 0.0f);
    ASSERT_TRUE(asset->Initialize());
    EXPECT_FALSE(asset->IsReady());  // videos not fetched yet

    auto video = asset->GetCollectibleVideoDownloader();
    // The fixture's tables use g0, so the id is set by hand to match the g1 route above.
    video->gameId = "g1";
    video->DownloadVideos();
    asset->GetCollectibleImageDownloader()->DownloadImages();
    EXPECT_TRUE(asset->IsDownloading());
    ASSERT_TRUE(StepUntil([&] { return video->IsReady() && asset->GetCollectibleImageDownloader()->IsReady(); }));
    EXPECT_FALSE(asset->IsDownloading());
    // One of one playable video is in, worth 0.3; the template brings the other 0.7, hence 1.0
    // after the flag is set below.
    EXPECT_FLOAT_EQ(asset->GetDownloadProgress(), 0.3f);  // the image does not count
    EXPECT_FALSE(asset->IsReady());                       // the template is not on the device

    asset->SetIsTemplateDownloaded(true);
    EXPECT_FLOAT_EQ(asset->GetDownloadProgress(), 1.0f);
    EXPECT_TRUE(asset->IsReady());
    asset->SetIsTemplateDownloaded(false);
    asset->TemplateAssetBundleName.clear();  // no template to wait for
    EXPECT_TRUE(asset->IsReady());
    asset->ImageStatus = ImageStatus::Error;
    EXPECT_FALSE(asset->IsReady());
}

}  // namespace
}  // namespace backend::test
