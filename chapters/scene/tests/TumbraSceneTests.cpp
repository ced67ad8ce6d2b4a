// The chapter game scene's homepage tiles and the unlock tables it fills for a signed-in player.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/web/BackendServices.h"
#include "chapters/data/ForestConstants.h"
#include "chapters/data/TrainingConstants.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/data/TumbraUserGameDataManager.h"
#include "chapters/data/TumbraDataManager.h"
#include "chapters/data/TumbraDataSpendable.h"
#include "chapters/scene/TumbraSceneController.h"
#include "chapters/scene/TumbraSceneUI.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "session/data/ListDataCollectible.h"
#include "session/data/ListDataSpendable.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace chapters {
namespace {

// The fixture both maps the command "Tumbra" to this id and selects it, so tiles can be built
// until a test selects another id.
constexpr const char* kTumbraId = "5f3566f7-d7d2-4714-9402-a5afccb4790e";

// Gives each test its own engine, fake app and managers. No player state is processed here, so a
// test starts with a player about whom nothing is known.
struct TumbraTilesTest : ::testing::Test {
    engine::Engine e{engine::test::QuietOptions()};
    core::FakeAppController app;
    core::FakeAppDataManager* data = nullptr;
    TumbraUserGameDataManager* user = nullptr;
    TumbraSceneUI* ui = nullptr;

    // The order matters: the data manager is filled and hung on the app before the app is
    // registered, and the user manager and the UI are added last, so whatever they look up through
    // BackendServices is already in place.
    TumbraTilesTest() {
        auto* services = engine::SceneObject::Create("Services");
        data = services->AddComponent<core::FakeAppDataManager>();
        data->gameIdsByCommand = {{"Tumbra", kTumbraId}};
        data->SetGameIdSelected(kTumbraId);
        app.appDataManager = data;
        backend::BackendServices::SetAppController(&app);
        user = services->AddComponent<TumbraUserGameDataManager>();
        ui = engine::SceneObject::Create("TumbraSceneUI")->AddComponent<TumbraSceneUI>();
        ui->SetUserGameDataManager(user);
    }
    // The registered app is a member of this fixture, so the global pointer is cleared before the
    // members are destroyed.
    ~TumbraTilesTest() override { backend::BackendServices::SetAppController(nullptr); }

    // The texture is 4 wide and 2 high, so a tile's picture can be recognised by its width.
    // Without a texture the chapter is otherwise complete, which leaves the missing picture as the
    // only reason to refuse a tile.
    static std::shared_ptr<TumbraDataCollectible> Chapter(const std::string& id, bool withTexture = true) {
        auto chapter = std::make_shared<TumbraDataCollectible>();
        chapter->Id = id;
        chapter->FallbackName = "Chapter " + id;
        if (withTexture) chapter->Texture = std::make_shared<engine::Texture2D>(4, 2);
        return chapter;
    }
    void Experience(TumbraUserGameDataManager::ExperienceTable table) {
        auto state = std::make_shared<backend::PayloadUserGameData>();
        state->experience.emplace().chapters = std::move(table);
        user->ProcessPayloadUserGameData(state);
    }
};

TEST_F(TumbraTilesTest, ATileShowsTheChaptersLevelExceptForTrainingAndForest) {
    // levelZero keeps the payload's default level, which the third case expects to be shown as 0.
    backend::PayloadExperienceInfo levelZero, levelTwo;
    levelTwo.level = 2;
    struct Case {
        std::string chapter;
        std::optional<TumbraUserGameDataManager::ExperienceTable> experience;
        int shown;
    };
    // A count of -1 means that no level is shown. It is expected without a table, with a table
    // that lacks the chapter, and for training and forest even though their entry says level 2.
    // Level 0 is a real level and must not be confused with it.
    const Case cases[] = {
        {"kingdom", std::nullopt, -1},
        {"kingdom", TumbraUserGameDataManager::ExperienceTable{}, -1},
        {"kingdom", TumbraUserGameDataManager::ExperienceTable{{"kingdom", levelZero}}, 0},
        {"kingdom", TumbraUserGameDataManager::ExperienceTable{{"kingdom", levelTwo}}, 2},
        {TrainingConstants::Id, TumbraUserGameDataManager::ExperienceTable{{TrainingConstants::Id, levelTwo}}, -1},
        {ForestConstants::Id, TumbraUserGameDataManager::ExperienceTable{{ForestConstants::Id, levelTwo}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter + " shows " + std::to_string(c.shown));
        // The cases share one user manager, so each one replaces the table of the case before it,
        // also with no table at all.
        user->SetExperience(c.experience);
        auto tile = ui->CreateCollectibleUIParams(Chapter(c.chapter));
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->CollectedCount, c.shown);
        EXPECT_EQ(tile->Title, "Chapter " + c.chapter);
        ASSERT_TRUE(tile->Image);
        // The width of the texture made by Chapter, which shows that the image was cut from that
        // picture.
        EXPECT_EQ(tile->Image->GetRect().width, 4);
        EXPECT_TRUE(tile->Locked);  // no player state yet
    }
}

TEST_F(TumbraTilesTest, NoTileForAnotherGameOrAChapterWithoutPicture) {
    EXPECT_FALSE(ui->CreateCollectibleUIParams(nullptr));
    EXPECT_FALSE(ui->CreateCollectibleUIParams(Chapter("c", false)));
    // The skipped chapter must also be reported. The loop looks for the exact text, which holds
    // the fallback name "Chapter c", and the or-assignment keeps a match when later messages
    // differ.
    bool logged = false;
    for (auto& [type, message] : e.Log().Recent())
        logged |= message == "DataCollectible for Chapter c does not have a texture assigned. Skipping it.";
    EXPECT_TRUE(logged);
    // This chapter has a texture, so the change of the selected game is the only thing left that
    // can prevent the tile.
    data->SetGameIdSelected("7deec36f-b826-40e7-a258-45e3171987d8");
    EXPECT_FALSE(ui->CreateCollectibleUIParams(Chapter("c")));
}


// The scene's set-up of game data, with the managers a scene would hand it.
class UnlockTablesController : public TumbraSceneController {
public:
    // Fills the base controller's manager fields directly. The test does this before it calls
    // SetupGameData, which the using declaration makes public.
    void Use(core::IAppDataManager* app, TumbraUserGameDataManager* user, TumbraDataManager* data) {
        _appDataManager = app;
        _userGameDataManager = user;
        _gameDataManager = data;
    }
    using TumbraSceneController::SetupGameData;
};

TEST_F(TumbraTilesTest, ASignedInPlayersUnlockOrderFollowsTheChapterIndexStablyAndAGuestGetsNone) {
    backend::PayloadGameData game;
    for (const char* id : {"b", "a", "c"}) {
        backend::PayloadGameCollectible collectible;
        collectible.id = id;
        game.collectibles.push_back(collectible);
    }
    for (const char* id : {"s1", "s2"}) game.spendables.push_back(backend::PayloadGameSpendable{id, id, ""});
    // The fake keeps a pointer to this local payload, so the payload has to stay in scope through
    // both SetupGameData calls.
    data->payloadGameData = &game;
    auto* gameData = engine::SceneObject::Create("GameData")->AddComponent<TumbraDataManager>();
    // Name sorting is off so that the names cannot settle the order of the two chapters that share
    // an index.
    gameData->sortCollectiblesByName = false;
    std::vector<std::shared_ptr<session::DataCollectible>> chapters;
    // c has the lowest index and comes first. b and a tie on 1 and keep the order of this list,
    // which gives c, b, a; a sort that broke the tie by id would give c, a, b.
    for (auto [id, index] : {std::pair{"b", 1}, std::pair{"a", 1}, std::pair{"c", 0}}) {
        auto chapter = Chapter(id);
        chapter->ChapterIndex = index;
        chapters.push_back(chapter);
    }
    gameData->localCollectiblesList = session::ListDataCollectible::FromList(chapters);
    std::vector<std::shared_ptr<session::DataSpendable>> spendables;
    // s2 unlocks at level 0 and is still expected as a key below, so a zero level must not drop a
    // spendable from the table.
    for (auto [id, level] : {std::pair{"s1", 2}, std::pair{"s2", 0}}) {
        auto spendable = std::make_shared<TumbraDataSpendable>();
        spendable->Id = id;
        spendable->UnlockAtLevel = level;
        spendables.push_back(spendable);
    }
    session::GameDataManager::InventorySpendablesGroups group;
    group.spendables = session::ListDataSpendable::FromList<session::ListDataSpendable>(spendables);
    gameData->localSpendablesGroups = {group};
    auto* controller = engine::SceneObject::Create("TumbraSceneController")->AddComponent<UnlockTablesController>();
    controller->Use(data, user, gameData);

    // No token has been set yet. Both tables must then have no value at all, which differs from
    // being empty.
    controller->SetupGameData();  // a guest
    EXPECT_FALSE(user->ChapterIdsInUnlockOrder());
    EXPECT_FALSE(user->SpendablesUnlockLevels());

    // The token is all that changes between the two calls, so the tables that appear now are due
    // to the sign-in.
    data->SetAuthToken("token");
    controller->SetupGameData();
    ASSERT_TRUE(user->ChapterIdsInUnlockOrder());
    EXPECT_EQ(*user->ChapterIdsInUnlockOrder(), (std::vector<std::string>{"c", "b", "a"}));
    ASSERT_TRUE(user->SpendablesUnlockLevels());
    EXPECT_EQ(user->SpendablesUnlockLevels()->Keys(), (std::vector<std::string>{"s1", "s2"}));
    EXPECT_EQ(*user->SpendablesUnlockLevels()->Find("s1"), 2);
}

}  // namespace
}  // namespace chapters
