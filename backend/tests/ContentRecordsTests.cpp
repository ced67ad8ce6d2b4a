/*
 * Covers the content records the program reads from JSON or looks up by id: the games collection,
 * tutorial definitions, login settings, item assets and marketplace items. Some tests build small
 * records in memory to pin down matching rules such as case, order and missing entries; others
 * load the built-in data and check it against the app's constants, the translations and the
 * picture files. DatabaseManagerLegacy answers the game lookups from the collection handed to it,
 * and the fixture supplies one in which two ids differ in case alone. The login tests cover both
 * the choice of an account and which settings file is preferred.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "backend/content/DataMarketplaceItem.h"
#include "backend/content/GamesCollection.h"
#include "backend/content/ItemDataAsset.h"
#include "backend/legacy/DatabaseManagerConfig.h"
#include "backend/legacy/DatabaseManagerConfigLogin.h"
#include "backend/legacy/DatabaseManagerLegacy.h"
#include "backend/payloads/TumbraLevelUpTutorialDef.h"
#include "core/AppConstants.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/json/JsonRecord.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"

using backend::DatabaseManagerConfigLogin;
using backend::GameData;
using backend::GamesCollection;
using GameType = GamesCollection::GameType;
using Account = DatabaseManagerConfigLogin::EditorLoginAccount;

namespace {

GameData Game(std::string uuid, std::string name) {
    GameData g;
    g.UUID = std::move(uuid);
    g.DisplayName = std::move(name);
    // The name was moved into DisplayName above, so the derived texts read the field; "Tumbra"
    // gives "TumbraState" and "Tumbra tile".
    g.StateKey = g.DisplayName + "State";
    g.TileData.GameDisplayName = g.DisplayName + " tile";
    return g;
}

// "AbC-1" and "abc-1" are equal when case is ignored, and Tumbra is set first. A lookup that
// ignores case therefore finds Tumbra for either spelling, while an exact one for "abc-1" finds
// Duplicate.
class GamesCollectionTest : public ::testing::Test {
protected:
    GamesCollectionTest() {
        auto collection = std::make_shared<GamesCollection>();
        collection->GameData.Set(GameType::Tumbra, Game("AbC-1", "Tumbra"));
        collection->GameData.Set(GameType::PuzzlesGame, Game("p-3", "Puzzles"));
        collection->GameData.Set(GameType::InfiniteRunnerGame, Game("abc-1", "Duplicate"));
        manager = engine::SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManagerLegacy>();
        manager->SetGamesCollection(collection);
    }
    engine::Engine engine{engine::test::QuietOptions()};
    backend::DatabaseManagerLegacy* manager = nullptr;
};

std::string NameOf(const GameData* g) { return g ? g->DisplayName : "none"; }

}  // namespace

TEST_F(GamesCollectionTest, CommandsNameAGameTypeIgnoringCaseOrByNumber) {
    // A command matches the enum's name or number, after trimming: "0" is Tumbra and "3" is
    // PuzzlesGame. "Puzzles" misses because it is the display name, and AvatarGame is a game type
    // without an entry in this collection.
    const std::pair<const char*, const char*> cases[] = {
        {"tumbra", "Tumbra"}, {"TUMBRA", "Tumbra"}, {"0", "Tumbra"},  {" Tumbra ", "Tumbra"},
        {"3", "Puzzles"},     {"Puzzles", "none"},  {"", "none"},     {"AvatarGame", "none"},
        {"9", "none"},        {"-1", "none"},       {"Tumbra2", "none"},
    };
    for (const auto& [command, expected] : cases) EXPECT_EQ(NameOf(manager->GetGameDataFromCommand(command)), expected) << command;
}

// Two matching rules exist side by side: game data, state key and labels ignore case, display name
// and tile data compare exactly. The same "abc-1" thus gives the state key of Tumbra but the
// display name of Duplicate.
TEST_F(GamesCollectionTest, IdLookupsIgnoreCaseExceptDisplayNameAndTile) {
    EXPECT_EQ(NameOf(manager->GetGameDataFromId("ABC-1")), "Tumbra");  // the earlier of two equal ids
    EXPECT_EQ(manager->GetGameStateKey("abc-1"), "TumbraState");
    // Game leaves the labels unset, so a value here says that the game was found, not that it has
    // labels.
    EXPECT_TRUE(manager->GetGameAssetBundleLabels("ABC-1").has_value());
    EXPECT_FALSE(manager->GetGameRequiredFiles("zzz").has_value());
    EXPECT_EQ(manager->GetGameDisplayName("ABC-1"), std::nullopt);
    EXPECT_EQ(manager->GetGameTileData("ABC-1"), nullptr);
    EXPECT_EQ(manager->GetGameDisplayName("abc-1"), "Duplicate");
    ASSERT_NE(manager->GetGameTileData("AbC-1"), nullptr);
    EXPECT_EQ(manager->GetGameTileData("AbC-1")->GameDisplayName, "Tumbra tile");
}

TEST_F(GamesCollectionTest, WithoutACollectionEveryLookupGivesNone) {
    manager->SetGamesCollection(nullptr);
    EXPECT_EQ(manager->GetGameDataFromCommand("Tumbra"), nullptr);
    EXPECT_EQ(manager->GetGameDataFromId("AbC-1"), nullptr);
    EXPECT_EQ(manager->GetGameStateKey("AbC-1"), std::nullopt);
}

TEST(GamesCollectionJson, KeepsEntryOrderAndLeavesOutUnknownAndEmptyEntries) {
    engine::Engine e(engine::test::QuietOptions());
    // Chess names no game type and Tumbra has a null body, so neither gets an entry. The keys left
    // keep the order of the text: InfiniteRunnerGame before AvatarGame.
    std::optional<GamesCollection> c = GamesCollection::FromJson(R"({
        "GameData": {
            "InfiniteRunnerGame": {"UUID": "r", "AssetBundleLabels": ["Dashvale"], "IsGame": true,
                                   "TileData": {"GameTileBackgroundImage": "GameTiles/Dashvale", "IsNew": true}},
            "Chess": {"UUID": "c"},
            "Tumbra": null,
            "AvatarGame": {"UUID": "a"}
        },
        "LegacyGames": {"Tumbra": {"SplashScreen": "Splash/Tumbra"}}
    })");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->GameData.Keys(), (std::vector<GameType>{GameType::InfiniteRunnerGame, GameType::AvatarGame}));
    const GameData* runner = c->GameData.Find(GameType::InfiniteRunnerGame);
    EXPECT_EQ(runner->AssetBundleLabels, (std::vector<std::string>{"Dashvale"}));
    EXPECT_TRUE(runner->IsGame);
    // The JSON name is GameTileBackgroundImage, without the Key suffix of the member; SplashScreen
    // below follows the same pattern.
    EXPECT_EQ(runner->TileData.GameTileBackgroundImageKey, "GameTiles/Dashvale");
    EXPECT_TRUE(runner->TileData.IsNew);
    EXPECT_EQ(c->LegacyGames.Find(GameType::Tumbra)->SplashScreenKey, "Splash/Tumbra");

    // A section of the wrong type fails the whole read, as does text that is not JSON.
    EXPECT_FALSE(GamesCollection::FromJson(R"({"GameData": []})").has_value());
    EXPECT_FALSE(GamesCollection::FromJson("not json").has_value());
}

TEST(GamesCollectionJson, TheBuiltInCollectionMatchesTheSceneStates) {
    engine::Engine e(engine::test::QuietOptions());
    std::optional<GamesCollection> c = GamesCollection::LoadBuiltIn();
    ASSERT_TRUE(c.has_value());
    using States = core::AppConstants::SceneStates;
    const std::pair<GameType, const char*> expected[] = {
        {GameType::GameSelector, States::GameSelector},
        {GameType::AvatarGame, States::AvatarCreator},
        {GameType::Tumbra, States::Games::Tumbra},
        {GameType::InfiniteRunnerGame, States::Games::Dashvale},
    };
    // Collects the four UUIDs; a repeated one would leave the set smaller than 4. The size check
    // on GameData then rules out a fifth entry that the table does not list.
    std::set<std::string> ids;
    for (const auto& [type, state] : expected) {
        const GameData* g = c->GameData.Find(type);
        ASSERT_NE(g, nullptr) << GamesCollection::GameTypeName(type);
        // A game's state key is also its game type's name.
        EXPECT_EQ(g->StateKey, state);
        EXPECT_EQ(GamesCollection::GameTypeName(type), state);
        EXPECT_FALSE(g->UUID.empty());
        ids.insert(g->UUID);
    }
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(c->GameData.Size(), 4u);
    EXPECT_TRUE(c->GameData.Find(GameType::Tumbra)->IsGame);
    EXPECT_FALSE(c->GameData.Find(GameType::GameSelector)->IsGame);
    EXPECT_FALSE(c->GameData.Find(GameType::Tumbra)->AssetBundleLabels.empty());
}

// Every tile shows translated texts (no layout placeholder) and a picture the loopback content
// host serves.
TEST(GamesCollectionJson, EveryBuiltInTileNamesEnglishTextsAndAServedPicture) {
    engine::Engine e(engine::test::QuietOptions());
    std::optional<GamesCollection> c = GamesCollection::LoadBuiltIn();
    ASSERT_TRUE(c.has_value());
    // The test environment has to define this variable, because the path is built straight from
    // the result of getenv.
    const std::filesystem::path root = std::getenv("GAMELAYER_SOURCE_DIR");
    // With exceptions turned off, a missing or broken file parses to a discarded value, for which
    // contains is false, so the assertion below reports it.
    nlohmann::json english =
        nlohmann::json::parse(engine::File::ReadAllText(root / "content/localization/en.json").value_or(""), nullptr,
                              false);
    ASSERT_TRUE(english.contains("key_to_string"));
    for (const auto& [type, game] : c->GameData) {
        SCOPED_TRACE(GamesCollection::GameTypeName(type));
        for (const std::string* key :
             {&game.TileData.GameDisplayName, &game.TileData.GameStartButtonLabel, &game.TileData.GameDisplayDescription})
            EXPECT_TRUE(!key->empty() && english["key_to_string"].contains(*key)) << '"' << *key << '"';
        EXPECT_TRUE(std::filesystem::is_regular_file(root / "tools/content-data" / game.TileData.GameTileBackgroundImageKey))
            << game.TileData.GameTileBackgroundImageKey;
    }
}

// HighlightedSpendables can arrive under two JSON names and must land in the same member, so the
// whole record is read once with each.
TEST(TumbraLevelUpTutorialDefJson, ReadsItsListsUnderTheCurrentOrTheFormerNameAndItsTexts) {
    engine::Engine e(engine::test::QuietOptions());
    for (const char* key : {"HighlightedSpendables", "HighlightedSpendableDatas"}) {
        SCOPED_TRACE(key);
        const engine::json::Json j = {{"Monsters", {"Tumbra/Monsters/a", "Tumbra/Monsters/b"}},
                                  {key, {"Tumbra/Spendables/s"}},
                                  {"_tutorialTitle", {{"_key", "LEVEL_UP_TITLE"}, {"_placeholderText", "Level up"}}},
                                  {"_tutorialText", {{"_key", "LEVEL_UP_TEXT"}, {"_placeholderText", "New foes"}}}};
        backend::TumbraLevelUpTutorialDef def;
        ASSERT_TRUE(engine::json::FromJson(j, def));
        EXPECT_EQ(def.Monsters, (std::vector<std::string>{"Tumbra/Monsters/a", "Tumbra/Monsters/b"}));
        EXPECT_EQ(def.HighlightedSpendables, std::vector<std::string>{"Tumbra/Spendables/s"});
        EXPECT_EQ(def.TutorialTitle(), "Level up");
        EXPECT_EQ(def.TutorialText(), "New foes");
    }
}

// Guest clears whatever was typed, Custom keeps it, and a numbered or default account takes the
// entry with its name. TestAccount9 has no entry and ends up empty instead of keeping the typed
// values.
TEST(EditorLogin, TheChosenAccountFillsUserNameAndPassword) {
    DatabaseManagerConfigLogin::TestAccounts accounts;
    accounts.Set("Default", {"default-user", "default-pass"});
    accounts.Set("TestAccount2", {"tester2", "pass2"});
    struct Case {
        Account account;
        const char* user;
        const char* password;
    };
    const Case cases[] = {
        {Account::Guest, "", ""},
        {Account::Custom, "typed", "typed-pass"},
        {Account::Default, "default-user", "default-pass"},
        {Account::TestAccount2, "tester2", "pass2"},
        {Account::TestAccount9, "", ""},
    };
    for (const Case& c : cases) {
        DatabaseManagerConfigLogin login;
        // The typed values are in place before validation, so a case that should clear them cannot
        // pass on fields that were empty to begin with.
        login.editorLoginAccount = c.account;
        login.Username = "typed";
        login.Password = "typed-pass";
        login.ValidateEditorLoginAccount(accounts);
        EXPECT_EQ(login.Username, c.user) << DatabaseManagerConfigLogin::AccountName(c.account);
        EXPECT_EQ(login.Password, c.password) << DatabaseManagerConfigLogin::AccountName(c.account);
    }
}

TEST(EditorLogin, TheRepositoryShipsGuestAndEmptyBaseUrls) {
    engine::Engine e(engine::test::QuietOptions());
    std::shared_ptr<backend::DatabaseManagerConfig> config = backend::DatabaseManagerConfig::LoadBuiltIn();
    ASSERT_NE(config->_login, nullptr);
    EXPECT_EQ(config->BaseURL_Dev, "");
    EXPECT_EQ(config->BaseURL_Staging, "");
    EXPECT_EQ(config->BaseURL_Prod, "");
    // The data folder sits beside the streaming assets folder. The read result is dereferenced
    // directly, so the shipped file has to exist.
    auto shipped = DatabaseManagerConfigLogin::FromJson(
        *engine::File::ReadAllText(std::filesystem::path(e.Paths().StreamingAssetsPath()).parent_path() / "data" /
                                   DatabaseManagerConfigLogin::FileName));
    ASSERT_TRUE(shipped.has_value());
    EXPECT_EQ(shipped->editorLoginAccount, Account::Guest);
    EXPECT_EQ(shipped->Username, "");
    EXPECT_EQ(shipped->Password, "");
    EXPECT_EQ(shipped->CustomAuthToken, "");
}

TEST(EditorLogin, ALocalFileTakesPrecedenceOverTheShippedOne) {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "gamelayer-login-test";
    std::filesystem::remove_all(root);
    // LoadBuiltIn looks in a data folder next to the streaming assets path, so both are siblings
    // under root.
    std::filesystem::create_directories(root / "streaming");
    std::filesystem::create_directories(root / "data");
    engine::EngineOptions options = engine::test::QuietOptions();
    options.streamingAssetsPath = root / "streaming";
    engine::Engine e(options);
    engine::File::WriteAllText(root / "data" / DatabaseManagerConfigLogin::FileName,
                               R"({"login": {"editorLoginAccount": 1}})");
    EXPECT_EQ(DatabaseManagerConfigLogin::LoadBuiltIn()->editorLoginAccount, Account::Guest);
    // Number 4 is TestAccount2, as 1 was Guest. Nothing here calls ValidateEditorLoginAccount, so
    // the user name and password show that loading already applies the account from the same file.
    engine::File::WriteAllText(root / "data" / DatabaseManagerConfigLogin::LocalFileName,
                               R"({"login": {"editorLoginAccount": 4},
                                   "testAccounts": {"TestAccount2": {"Username": "me", "Password": "pw"}}})");
    std::shared_ptr<DatabaseManagerConfigLogin> local = DatabaseManagerConfigLogin::LoadBuiltIn();
    EXPECT_EQ(local->editorLoginAccount, Account::TestAccount2);
    EXPECT_EQ(local->Username, "me");
    EXPECT_EQ(local->Password, "pw");
    std::filesystem::remove_all(root);
}

namespace {
// Combines the base record's JSON fields with one of its own, to show that a derived asset reads
// both from one object.
struct DataCollectibleStub : backend::ItemDataAsset {
    std::string extra;
    bool Initialize() override { return !Id.empty(); }
    static constexpr auto JsonFields() {
        return engine::json::Fields<backend::ItemDataAsset>(engine::json::Field("extra", &DataCollectibleStub::extra));
    }
};
}  // namespace

TEST(ContentRecords, ItemDataAssetsReadTheirIdNameAndLocalizedName) {
    engine::Engine e(engine::test::QuietOptions());
    DataCollectibleStub item;
    ASSERT_TRUE(engine::json::Read(
        R"({"Name":"Owl","LocName":{"_key":"PLUMORA_BARNOWL","_placeholderText":"Barn Owl"},"Id":"c-1","extra":"x"})",
        item));
    EXPECT_EQ(item.Name, "Owl");
    EXPECT_EQ(item.LocName.Key(), "PLUMORA_BARNOWL");
    EXPECT_EQ(item.LocName.ToString(), "Barn Owl");
    EXPECT_EQ(item.extra, "x");
    // The stub returns true for a non-empty Id, so this also proves that the Id was read.
    EXPECT_TRUE(item.Initialize());
}

// Find has to step over null entries, returns the first match and compares ids exactly: b is a
// copy of a with the same id, so "pack" gives "first", and "Pack" finds nothing.
TEST(ContentRecords, AMarketplaceIconIsTheFirstItemWithTheId) {
    auto a = std::make_shared<backend::DataMarketplaceItem>();
    a->Id = "pack";
    a->IconKey = "first";
    auto b = std::make_shared<backend::DataMarketplaceItem>(*a);
    b->IconKey = "second";
    std::vector<std::shared_ptr<backend::DataMarketplaceItem>> items{nullptr, a, b};
    ASSERT_NE(backend::DataMarketplaceItem::Find(items, "pack"), nullptr);
    EXPECT_EQ(backend::DataMarketplaceItem::Find(items, "pack")->IconKey, "first");
    EXPECT_EQ(backend::DataMarketplaceItem::Find(items, "Pack"), nullptr);
}
