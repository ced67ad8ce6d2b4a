/*
 * Checks the lookup tables that a legacy database manager serves from a small hand-built payload,
 * and the map from game types to display indices. The LegacyItems fixture starts a quiet engine,
 * adds the manager, installs a recording message sink, hands over the tables and picks the game
 * being played, in that order, so a test can query at once. Lookups follow the static game id in
 * UserData, which tests change to switch tables. Outcomes are read from return values, from the
 * engine's recent log and from the recorded messages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/content/GameTypeUtilities.h"
#include "backend/legacy/DatabaseManagerLegacy.h"
#include "backend/legacy/GameItemCollection.h"
#include "backend/legacy/IGameManager.h"
#include "backend/legacy/ILegacyMessages.h"
#include "backend/legacy/UserData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Sprite.h"

namespace backend {
namespace {

// Filters the engine's recent log by type and keeps its order, so callers can check a text without
// knowing what else was logged around it.
std::vector<std::string> Logged(engine::Engine& e, engine::LogType type) {
    std::vector<std::string> out;
    for (auto& [t, msg] : e.Log().Recent())
        if (t == type) out.push_back(msg);
    return out;
}
// Matches on a substring, so a test can pin only the telling part of a message. An empty list
// gives false.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// Keeps the two arguments the tests compare and drops the rest. Hiding a message and showing
// custom text leave no trace here.
struct FakeMessages : ILegacyMessages {
    std::vector<std::pair<int, bool>> shown;  // type, forceShow
    void ShowMessage(int type, bool, float, bool forceShow, bool, float, int) override {
        shown.emplace_back(type, forceShow);
    }
    void HideMessage(int) override {}
    void ShowCustomText(const std::string&, bool, float, bool, bool, float, int) override {}
};

PayloadGame Game(const std::string& id, int displayIndex, const std::string& command) {
    PayloadGame g;
    g.displayIndex = displayIndex;
    // The game data is optional and starts out empty. It must be filled before the next lines, and
    // SmallAppData, reach through it.
    g.gameData.emplace();
    g.gameData->id = id;
    g.gameData->launchCommand = command;
    return g;
}

// Two games: "g0" at display index 0 with a few definitions, "g1" at index 1 with one spendable.
PayloadAppData SmallAppData() {
    PayloadAppData app;
    app.games.push_back(Game("g0", 0, "Tumbra"));
    // This reference points into the last element of the list. Adding the second game can move the
    // elements, so every write through it has to come before that.
    PayloadGameData& d = *app.games.back().gameData;
    // The third entry repeats the id "s1" with another name, to show which of the two a lookup
    // finds.
    d.spendables = {{"s1", "Gem", "currency"}, {"s2", "Key", "tool"}, {"s1", "Repeat", "x"}};
    PayloadGameCollectible own;
    own.id = "c1";
    own.displayName = "Cave";
    own.spendablesRequired = IdCounts{{"s1", 2}};
    own.Index = 3;
    own.VictoryObjective = "win";
    own.rostersByLevel = {{"m1"}};
    // This collectible has no requirement of its own, only one nested in the group requirement, so
    // it exercises the fallback in GetSpendablesRequired.
    PayloadGameCollectible viaGroup;
    viaGroup.id = "c2";
    viaGroup.multiSpendablesRequired.emplace();
    viaGroup.multiSpendablesRequired->spendablesRequired = IdCounts{{"s2", 1}};
    viaGroup.multiSpendablesRequired->multiSpendableTypesRequired = IdCounts{{"grp", 4}};
    // With nothing but an id, this one shows what lookups return when the name and both kinds of
    // requirement are absent.
    PayloadGameCollectible bare;
    bare.id = "c3";
    d.collectibles = {own, viaGroup, bare};
    // The entry without a collectible id sits between two good ones, so the build must pass over
    // it and still take the one behind it.
    LevelThresholds a, noContext, b;
    a.id = "t1";
    a.collectibleId = "c1";
    noContext.id = "t2";
    b.id = "t3";
    b.collectibleId = "c1";
    d.levelThresholds = {a, noContext, b};
    d.multiSpendableTypeDefinitions = {{"grp", "Group", {"s1", "s2"}}};
    d.monsters = {{"m1", "Bat", 5}};
    app.games.push_back(Game("g1", 1, "infiniterunnergame"));
    app.games.back().gameData->spendables = {{"z", "Zed", "t"}};
    return app;
}

class LegacyItems : public ::testing::Test {
protected:
    // Declared first, so it is built before the other members and destroyed after them. SetUp
    // needs it running to create the scene object.
    engine::Engine e{engine::test::QuietOptions()};
    DatabaseManager* manager = nullptr;
    FakeMessages messages;

    void SetUp() override {
        manager = engine::SceneObject::Create("DatabaseManager")->AddComponent<DatabaseManagerLegacy>();
        ILegacyMessages::SetCurrent(&messages);
        manager->SetGameItemCollection(std::make_shared<GameItemCollection>(SmallAppData()));
        UserData::SetGameId("g0");
    }
    // The sink is a member of this fixture, while the pointer to it is static and would otherwise
    // outlive it.
    void TearDown() override { ILegacyMessages::SetCurrent(nullptr); }
};

TEST_F(LegacyItems, BuildKeepsFirstOfRepeatedIdsAndSkipsThresholdsWithoutContext) {
    const GameItems* items = manager->GetGameItems();
    ASSERT_NE(items, nullptr);
    // Three entries went in, but "s1" came twice, so two remain and the name stays "Gem", not
    // "Repeat".
    EXPECT_EQ(items->spendables.Size(), 2u);
    EXPECT_EQ(manager->GetSpendableDisplayName("s1"), "Gem");
    auto warnings = Logged(e, engine::LogType::Warning);
    EXPECT_TRUE(AnyContains(warnings, "'s1'"));
    EXPECT_TRUE(AnyContains(warnings, "Level Threshold 't2' is missing a context. SKIPPING!"));

    const auto* ladders = manager->GetLevelThresholds("c1");
    ASSERT_NE(ladders, nullptr);
    // Of t1, t2 and t3 the middle one was dropped. The other two share the ladder of "c1" in
    // payload order.
    ASSERT_EQ(ladders->size(), 2u);
    EXPECT_EQ((*ladders)[0].id, "t1");
    EXPECT_EQ((*ladders)[1].id, "t3");
    EXPECT_TRUE(items->achievements.Empty());
}

TEST_F(LegacyItems, CurrentGameFollowsTheGamePlayedAndItsDisplayIndex) {
    EXPECT_EQ(manager->CurrentGameIndex(), 0);
    // Only the played game id changes here. The tables are not handed over again, yet the index
    // and all later lookups move to the second game.
    UserData::SetGameId("g1");
    EXPECT_EQ(manager->CurrentGameIndex(), 1);
    EXPECT_EQ(manager->GetSpendableId("Zed"), "z");
    // "Gem" exists only in the first game's table. A name that isn't found gives an empty string.
    EXPECT_EQ(manager->GetSpendableId("Gem"), "");

    ASSERT_NE(manager->GetGameItemsAt(1), nullptr);
    // The two games hold indices 0 and 1, so these are the nearest values outside on either side.
    for (int outside : {-1, 2}) EXPECT_EQ(manager->GetGameItemsAt(outside), nullptr) << outside;
    UserData::SetGameId("unknown");
    EXPECT_EQ(manager->GetGameItems(), nullptr);
    EXPECT_EQ(manager->GetMonsterDef("m1"), nullptr);

    manager->SetGameItemCollection(nullptr);  // no app data yet
    UserData::SetGameId("g0");
    EXPECT_EQ(manager->GetGameItemsAt(0), nullptr);
    EXPECT_EQ(manager->GetMultiSpendableTypeDefinitions(), nullptr);
    // An unknown game, an index out of range and a missing collection are all quiet: they return
    // null without logging an error.
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

TEST_F(LegacyItems, LookupsById) {
    EXPECT_EQ(manager->GetSpendableType("s2"), "tool");
    EXPECT_EQ(manager->GetSpendableId("Key"), "s2");
    EXPECT_EQ(manager->GetSpendableId("key"), "");  // exact case
    EXPECT_EQ(manager->GetCollectibleId("Cave"), "c1");
    EXPECT_EQ(manager->GetCollectibleId("cave"), "");
    EXPECT_EQ(manager->GetCollectibleDisplayName("c1"), "Cave");
    EXPECT_EQ(manager->GetCollectibleDisplayName("c3"), "c3");  // no display name
    EXPECT_EQ(manager->GetCollectibleIndex("c1"), 3);
    EXPECT_EQ(manager->GetCollectibleVictoryObjective("c1"), "win");
    ASSERT_NE(manager->GetMonsterIdRosters("c1"), nullptr);
    // The first index picks the level and the second the monster within that level's roster.
    EXPECT_EQ(manager->GetMonsterIdRosters("c1")->at(0).at(0), "m1");
    ASSERT_NE(manager->GetMonsterDef("m1"), nullptr);
    EXPECT_EQ(manager->GetMonsterDef("m1")->experienceAwarded, 5);

    EXPECT_EQ(manager->GetSpendablesRequired("c1"), (IdCounts{{"s1", 2}}));
    EXPECT_EQ(manager->GetSpendablesRequired("c2"), (IdCounts{{"s2", 1}}));  // from the group requirement
    EXPECT_EQ(manager->GetSpendablesRequired("c3"), std::nullopt);
    EXPECT_EQ(manager->GetMultiSpendableTypesRequired("c2"), (IdCounts{{"grp", 4}}));
    EXPECT_EQ(manager->GetMultiSpendableTypesRequired("c1"), std::nullopt);
    ASSERT_NE(manager->GetMultiSpendableTypeDefinitionById("grp"), nullptr);
    EXPECT_EQ(*manager->GetMultiSpendableTypeDefinitionById("grp"), (std::vector<std::string>{"s1", "s2"}));
    EXPECT_EQ(manager->GetMultiSpendableTypeDefinitionById("none"), nullptr);
    // The misses above, such as a name in the wrong case or an undefined group, don't reach the
    // player.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LegacyItems, MissingIdsWarnAndOnlyAMissingSpendableTellsThePlayer) {
    // Misses differ by lookup: a spendable name comes back empty, a collectible name falls back to
    // the id itself, and an index becomes 0, which a caller can't tell from a true index 0.
    EXPECT_EQ(manager->GetSpendableDisplayName("nope"), std::nullopt);
    EXPECT_EQ(manager->GetCollectibleDisplayName("gone"), "gone");
    EXPECT_EQ(manager->GetCollectibleIndex("gone"), 0);
    EXPECT_EQ(manager->GetSpendablesRequired("gone"), std::nullopt);
    EXPECT_EQ(manager->GetAchievementEntry("a"), nullptr);
    // "c3" exists but has no thresholds, and the answer is null, not an empty list.
    EXPECT_EQ(manager->GetLevelThresholds("c3"), nullptr);

    auto warnings = Logged(e, engine::LogType::Warning);
    EXPECT_TRUE(AnyContains(warnings, "GetSpendable : key nope not found in GameItems.spendables"));
    EXPECT_TRUE(AnyContains(warnings, "GetCollectible : key gone not found in GameItems.collectibles"));
    // Of the six failed lookups only the one for the spendable "nope" shows a message: type 2, not
    // forced.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], std::make_pair(2, false));
}

TEST_F(LegacyItems, ImageComesFromTheRunningGame) {
    // With no game running there is nobody to ask, so the image is null.
    EXPECT_EQ(manager->GetSpendableImage("s1"), nullptr);
    struct FakeGame : IGameManager {
        std::shared_ptr<engine::Sprite> sprite = std::make_shared<engine::Sprite>();
        std::string asked;
        std::shared_ptr<engine::Sprite> GetSpendableImage(const std::string& id) override {
            asked = id;
            return sprite;
        }
    } game;
    IGameManager::SetCurrentInstance(&game);
    EXPECT_EQ(manager->GetSpendableImage("s1"), game.sprite);
    EXPECT_EQ(game.asked, "s1");
    // The fake game lives on this test's stack, so the static pointer to it must be cleared before
    // the test returns.
    IGameManager::SetCurrentInstance(nullptr);
}

TEST(LegacyGameTypes, DisplayIndicesFromLaunchCommands) {
    engine::Engine e(engine::test::QuietOptions());
    EXPECT_EQ(GameTypeUtilities::GetGameTypeIndex(GamesCollection::GameType::Tumbra), 0);  // before app data
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 1u);

    PayloadAppData app;
    // Commands match type names whatever their case, so "tumbra" registers index 3. The last entry
    // names the same type again with 9 and is ignored.
    app.games = {Game("a", 3, "tumbra"), Game("b", 5, "InfiniteRunnerGame"), Game("c", 7, "NoSuchGame"),
                 Game("d", 9, "Tumbra")};
    GameTypeUtilities::AddGameTypeValues(app);
    EXPECT_EQ(GameTypeUtilities::GetGameTypeIndex(GamesCollection::GameType::Tumbra), 3);  // first keeps it
    EXPECT_EQ(GameTypeUtilities::GetGameTypeIndex(GamesCollection::GameType::InfiniteRunnerGame), 5);
    auto errors = engine::test::LoggedErrors(e);
    // One error came from the early query and one from the unknown command. The repeated type adds
    // none.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1], "Warning: NoSuchGame is not a member of the GamesCollection.GameType enumeration.");
    // A valid type that no listed game launches also gives 0 and logs an error, so 0 alone doesn't
    // prove a match.
    EXPECT_EQ(GameTypeUtilities::GetGameTypeIndex(GamesCollection::GameType::AvatarGame), 0);
    EXPECT_EQ(engine::test::LoggedErrors(e).back(),
              "GetGameTypeIndex : AvatarGame not found in GameTypeUtilities.GameTypeValues.");
}

}  // namespace
}  // namespace backend
