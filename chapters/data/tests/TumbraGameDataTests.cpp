// The chapter game's data: the unlock rules of chapters and spendables, the player's chapter
// experience, the data manager's groups and the served content records.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "backend/payloads/PayloadGameData.h"
#include "backend/payloads/PayloadTransactionCollectible.h"
#include "backend/payloads/PayloadUserGameData.h"
#include "backend/web/BackendServices.h"
#include "chapters/data/ForestConstants.h"
#include "chapters/data/ListTumbraLevelUpTutorialDef.h"
#include "chapters/data/Monster.h"
#include "chapters/data/NiraConstants.h"
#include "chapters/data/TrainingConstants.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/data/TumbraDataEnvironment.h"
#include "chapters/data/TumbraDataManager.h"
#include "chapters/data/TumbraDataSpendable.h"
#include "chapters/data/TumbraUserGameDataManager.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/json/JsonRecord.h"
#include "session/data/ListDataSpendable.h"
#include "tools/ContentHost.h"

namespace chapters {
namespace {

using Experience = TumbraUserGameDataManager::ExperienceTable;

// Six ids, so that each place the unlock rule tells apart has a chapter: c0 and c1 are open from
// the start, c2 and c3 need two wins of the chapter before, c4 needs one, and c5 stays shut
// whatever was won.
const std::vector<std::string> kOrder = {"c0", "c1", "c2", "c3", "c4", "c5"};

// Both next-level fields get the same threshold. A `next` of 0 stands for a chapter that has no
// further level to reach.
backend::PayloadExperienceInfo Xp(int level, int current, int next = 100) {
    backend::PayloadExperienceInfo xp;
    xp.level = level;
    xp.currentXP = current;
    xp.nextLevelXP = next;
    xp.newNextLevelXP = next;
    return xp;
}

// The engine is a member, so it is running before the constructor body creates the scene object
// that carries the manager. Each test gets a fresh pair, with no order, unlock levels or player
// state set.
struct TumbraUserDataTest : ::testing::Test {
    engine::Engine e{engine::test::QuietOptions()};
    TumbraUserGameDataManager* user = nullptr;

    TumbraUserDataTest() {
        user = engine::SceneObject::Create("UserData")->AddComponent<TumbraUserGameDataManager>();
    }
    // A player state with these wins and spendables, and the chapter experience when given.
    void Player(backend::IdCounts wins, std::optional<backend::IdCounts> held = {},
                std::optional<Experience> chapters = Experience{}) {
        // Every call sends a new state. A missing `held` leaves the spendables unset rather than
        // empty, and a `chapters` of nullopt leaves out the whole experience part, which is not
        // the same as the default empty table.
        auto state = std::make_shared<backend::PayloadUserGameData>();
        state->collectibles = std::move(wins);
        if (held) state->spendables = *held;
        if (chapters) state->experience.emplace().chapters = *chapters;
        user->ProcessPayloadUserGameData(state);
    }
    // Counts over the whole recent log, so a test takes the number before its step and compares
    // the difference.
    int Warnings() {
        int n = 0;
        for (auto& [type, message] : e.Log().Recent()) n += type == engine::LogType::Warning;
        return n;
    }
};

TEST_F(TumbraUserDataTest, ChaptersUnlockByTheirPlaceAndTheWinsOfTheOneBefore) {
    struct Case {
        const char* name;
        std::string chapter;
        backend::IdCounts wins;
        bool unlocked;
    };
    // The wins are always those of the chapter one place earlier. A count of 0 and a missing entry
    // are separate cases because both must read as no win, and nine wins of c4 show that neither
    // c5 nor an id outside the order can be won open.
    const Case cases[] = {
        {"first", "c0", {}, true},
        {"second", "c1", {}, true},
        {"third after one win", "c2", {{"c1", 1}}, false},
        {"third after two wins", "c2", {{"c1", 2}}, true},
        {"fourth after one win", "c3", {{"c2", 1}}, false},
        {"fourth after two wins", "c3", {{"c2", 2}}, true},
        {"fifth after one win", "c4", {{"c3", 1}}, true},
        {"fifth without a win", "c4", {{"c3", 0}}, false},
        {"fifth with the predecessor missing", "c4", {}, false},
        {"sixth despite wins", "c5", {{"c4", 9}}, false},
        {"not in the order", "other", {{"c4", 9}}, false},
    };
    // Set once for all cases: the order belongs to the manager and outlasts the player states sent
    // after it.
    user->SetChapterIdsInUnlockOrder(kOrder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The experience table is empty here, so only place and wins can decide the result.
        Player(c.wins);
        EXPECT_EQ(user->IsCollectibleUnlocked(c.chapter), c.unlocked);
    }
}

TEST_F(TumbraUserDataTest, AChapterLockedByItsPlaceUnlocksThroughItsOwnExperience) {
    user->SetChapterIdsInUnlockOrder(kOrder);
    EXPECT_FALSE(user->IsCollectibleUnlocked("c0"));  // no player state yet
    // A record alone is not enough: level 0 with 0 XP keeps the chapter locked. Either 5 XP at
    // level 0 or level 1 with 0 XP opens it.
    for (const auto& [record, unlocked] :
         {std::pair{Xp(0, 0), false}, std::pair{Xp(0, 5), true}, std::pair{Xp(1, 0), true}}) {
        // Each of the three is locked for another reason: c2 has one of the two wins it needs, c5
        // is shut by its place, and "other" is not in the order at all.
        for (const char* chapter : {"c2", "c5", "other"}) {
            SCOPED_TRACE(std::string(chapter) + " at level " + std::to_string(record.level));
            Player({{"c1", 1}}, {}, Experience{{chapter, record}});
            EXPECT_EQ(user->IsCollectibleUnlocked(chapter), unlocked);
        }
    }
}

TEST_F(TumbraUserDataTest, SpendablesUnlockAtTheBestChapterLevelAndTheLensAfterAForestWin) {
    const std::string lens = NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType("Lens");
    // "unlisted" is held but gets no unlock level below, so it must never show up among the
    // unlocked ones.
    const backend::IdCounts held = {{"early", 1}, {"late", 1}, {"unlisted", 1}, {lens, 1}};
    // The lens gets level 9, which no chapter here reaches, so it can only open through the Forest
    // win. "unheld" has a level but is missing from the player's spendables.
    user->SetSpendablesUnlockLevels(
        engine::OrderedMap<std::string, int>{{"early", 0}, {"late", 2}, {lens, 9}, {"unheld", 0}});
    Player({}, held);
    EXPECT_FALSE(user->IsSpendableUnlocked("early"));  // no unlock order yet

    user->SetChapterIdsInUnlockOrder(kOrder);
    // The level 5 of "elsewhere" must not count, as that chapter is not in the order. The best
    // level is therefore 1: "early" at 0 is open, "late" at 2 is not, and the lens has no Forest
    // win yet.
    Player({}, held, Experience{{"c0", Xp(1, 0)}, {"elsewhere", Xp(5, 0)}});
    EXPECT_EQ(user->GetUnlockedSpendables(), std::vector<std::string>{"early"});

    // The best level is now the 2 of c3, not the 1 of c0, which opens "late". The single Forest
    // win opens the lens although its level 9 is still out of reach.
    Player({{ForestConstants::Id, 1}}, held, Experience{{"c0", Xp(1, 0)}, {"c3", Xp(2, 0)}});
    EXPECT_EQ(user->GetUnlockedSpendables(), (std::vector<std::string>{"early", "late", lens}));
    EXPECT_TRUE(user->IsSpendableUnlocked("unheld"));  // reached, but the player holds none
}

TEST_F(TumbraUserDataTest, UserDataGraduatesEachChapterAndWithoutChapterExperienceLeavesItUnset) {
    // c0 holds 120 XP where 100 are needed, so it moves from level 0 to level 1 and keeps the 20
    // left over. c1 has a threshold of 0 and must stay at level 3 instead of graduating on its 40
    // XP.
    Player({}, {}, Experience{{"c0", Xp(0, 120, 100)}, {"c1", Xp(3, 40, 0)}});
    ASSERT_TRUE(user->Experience());
    EXPECT_EQ(user->Experience()->Find("c0")->level, 1);
    EXPECT_EQ(user->Experience()->Find("c0")->currentXP, 20);
    EXPECT_EQ(user->Experience()->Find("c1")->level, 3);  // past the last level
    EXPECT_EQ(user->CreatePayloadUserGameData()->experience->chapters.Keys(), (std::vector<std::string>{"c0", "c1"}));

    const int before = Warnings();
    // Without the experience part the table must be unset, not empty, even though the state before
    // had one, and exactly one warning is logged.
    Player({}, {}, std::nullopt);
    EXPECT_FALSE(user->Experience());
    EXPECT_EQ(Warnings(), before + 1);
}

// A chapter at a level the game's ladder does not have reads as never played, with an error,
// and is gone from the state kept; without a ladder nothing is checked.
TEST_F(TumbraUserDataTest, AChapterLevelOutsideTheLadderLeavesItsExperienceOut) {
    core::FakeAppController controller;
    auto* appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
    backend::PayloadGameData game;
    // A ladder of three steps, levels 0, 1 and 2, at 0, 100 and 200.
    for (int level : {0, 1, 2}) game.chapterLevels.push_back({level * 100, level, "g"});
    appData->payloadGameData = &game;
    controller.appDataManager = appData;
    backend::BackendServices::SetAppController(&controller);

    // c0 lies one above the top of the ladder, c1 exactly on the top, and c2 below the bottom, so
    // only c1 may remain.
    Player({}, {}, Experience{{"c0", Xp(3, 10)}, {"c1", Xp(2, 10)}, {"c2", Xp(-1, 10)}});
    // The controller is a local of this test, so the global pointer to it is cleared before the
    // first ASSERT, which could leave the function early and keep a dangling pointer for later
    // tests.
    backend::BackendServices::SetAppController(nullptr);
    ASSERT_TRUE(user->Experience());
    EXPECT_EQ(user->Experience()->Keys(), std::vector<std::string>{"c1"});
    EXPECT_EQ(user->CreatePayloadUserGameData()->experience->chapters.Keys(), std::vector<std::string>{"c1"});
    const auto errors = engine::test::LoggedErrors(e);
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("chapter c0 is at level 3, outside the ladder's 0 to 2"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("chapter c2 is at level -1"), std::string::npos) << errors[1];
}

TEST_F(TumbraUserDataTest, ATransactionAnswerAddsWinsAndAnAnswerWithoutSpendablesKeepsThem) {
    Player({{"c0", 1}}, backend::IdCounts{{"s", 4}});
    auto answer = std::make_shared<backend::PayloadTransactionCollectible>();
    // Received collectibles are added to those held: c0 goes from 1 to 2, and c1, not held before,
    // starts at 1. The answer names no spendables, so the 4 of "s" must survive.
    answer->collectiblesReceived = backend::IdCounts{{"c0", 1}, {"c1", 1}};
    user->ProcessPayloadTransactionCollectible(answer);
    EXPECT_EQ(user->GetUserCollectibleAmount("c0"), 2);
    EXPECT_EQ(user->GetUserCollectibleAmount("c1"), 1);
    EXPECT_EQ(user->GetUserSpendableAmount("s"), 4);

    answer = std::make_shared<backend::PayloadTransactionCollectible>();
    // Spendables in an answer are the new totals, not a gain: "s" drops from 4 to 1 and does not
    // become 5.
    answer->spendables = backend::IdCounts{{"s", 1}};
    user->ProcessPayloadTransactionCollectible(answer);
    EXPECT_EQ(user->GetUserSpendableAmount("s"), 1);
    EXPECT_TRUE(user->IsChapterGameManager());
}

TEST_F(TumbraUserDataTest, AnXPOverrideCopiesOnlyKnownChapters) {
    Player({}, {}, Experience{{"c0", Xp(0, 10)}});
    backend::PayloadExperienceInfo update;
    update.chapters["c0"] = Xp(2, 30);
    // The player has no record for "new", so the override must drop it. For c0 the record is
    // replaced, taking it from level 0 to level 2.
    update.chapters["new"] = Xp(4, 0);
    user->ProcessXPOverride(update);
    EXPECT_EQ(user->Experience()->Find("c0")->level, 2);
    EXPECT_EQ(user->Experience()->Keys(), std::vector<std::string>{"c0"});
}

TEST(TumbraDataManagerTest, MultiSpendableGroupsAreSearchedFromTheSecondAndLocalSpendablesStayInTheirGroups) {
    engine::Engine e(engine::test::QuietOptions());
    auto* data = engine::SceneObject::Create("GameData")->AddComponent<TumbraDataManager>();
    auto spendable = std::make_shared<TumbraDataSpendable>();
    spendable->Id = "s";
    // Every group made here holds the same shared spendable "s", so the list of spendables after
    // loading can be checked for duplicates.
    auto group = [&](const char* id) {
        session::GameDataManager::InventorySpendablesGroups g;
        g.Id = id;
        g.spendables = session::ListDataSpendable::FromList<session::ListDataSpendable>({spendable});
        return g;
    };
    // The only group sits at index 0, which the search skips, so it is not found even by its right
    // id. Once "pair" follows at index 1, that one is found.
    data->localSpendablesGroups = {group("singles")};
    EXPECT_EQ(data->GetMultiSpendableTypeDefinitionById("singles"), nullptr);
    data->localSpendablesGroups.push_back(group("pair"));
    ASSERT_NE(data->GetMultiSpendableTypeDefinitionById("pair"), nullptr);
    EXPECT_EQ(data->GetMultiSpendableTypeDefinitionById("pair")->size(), 1u);

    backend::PayloadGameData game;
    game.spendables.push_back(backend::PayloadGameSpendable{"s", "S", ""});
    data->Setup();
    data->Load(&game);
    // The served "s" is listed once although two local groups hold it too, and loading must not
    // empty or extend those groups.
    EXPECT_EQ(data->Spendables().size(), 1u);
    for (const auto& g : data->localSpendablesGroups) EXPECT_EQ(g.Spendables()->size(), 1u);
    EXPECT_EQ(data->_tutorialPindropPreferencesKey(), "TumbraPindropTutorial");
}

// The chapter game's content as the content host serves it.
std::filesystem::path ContentFolder() { return tools::DefaultContentDataFolder(); }

// A record that fails to read is reported with its file name but does not stop the test, so one
// run names every bad file. The caller then goes on with whatever the record holds.
template <class T>
T ReadRecord(const std::filesystem::path& file) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    T record;
    EXPECT_TRUE(engine::json::Read(text, record)) << file;
    return record;
}

TEST(TumbraContentTest, TheServedRecordsReadAsTheChapterGamesKinds) {
    engine::Engine e(engine::test::QuietOptions());
    std::ifstream in(ContentFolder() / "catalog.json");
    // Parsing without exceptions: a missing or malformed catalog gives a discarded value, which
    // the next check turns into a plain test failure.
    const nlohmann::json catalog = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(catalog.is_object());
    // The index comes first in the pair, so sorting puts the chapters in order of their index
    // whatever order the catalog lists them in.
    std::vector<std::pair<int, std::string>> chapters;
    std::vector<std::string> spendables;
    int environments = 0, monsters = 0, tutorials = 0;
    for (const auto& entry : catalog["entries"]) {
        const std::string type = entry["type"];
        const auto file = ContentFolder() / "bundles" / "tumbra-data" / entry["file"].get<std::string>();
        if (type == "TumbraDataCollectible") {
            auto chapter = ReadRecord<TumbraDataCollectible>(file);
            chapters.emplace_back(chapter.ChapterIndex, chapter.Id);
            EXPECT_EQ(chapter.RostersPerLevel.empty(), false) << chapter.Id;
        } else if (type == "TumbraDataSpendable") {
            spendables.push_back(ReadRecord<TumbraDataSpendable>(file).Id);
        } else if (type == "TumbraDataEnvironment") {
            // The record itself is not needed; the check inside ReadRecord is the test.
            ReadRecord<TumbraDataEnvironment>(file);
            ++environments;
        } else if (type == "Monster") {
            EXPECT_FALSE(ReadRecord<Monster>(file).Id.empty());
            ++monsters;
        } else if (type == "ListTumbraLevelUpTutorialDef") {
            EXPECT_FALSE(ReadRecord<std::vector<backend::TumbraLevelUpTutorialDef>>(file).empty());
            ++tutorials;
        }
    }
    std::sort(chapters.begin(), chapters.end());
    // Comparing the whole list catches a missing chapter, an extra one, a doubled index and a
    // changed id at once. The indexes must run from 0 to 4 without a gap.
    EXPECT_EQ(chapters, (std::vector<std::pair<int, std::string>>{{0, TrainingConstants::Id},
                                                                   {1, "b660c8f3-af9c-4633-abe8-834682972fc9"},
                                                                   {2, ForestConstants::Id},
                                                                   {3, "09a13c2e-7f84-45aa-8682-6ce2e093d075"},
                                                                   {4, "e249fc6c-d1c4-4c76-bc7c-b9a56d1021bd"}}));
    EXPECT_EQ(spendables.size(), 8u);
    // Every ability the code knows by id must have a served spendable, or looking it up by type
    // would lead to an id without content.
    for (const auto& [id, type] : NiraConstants::SpendableAbilities::ReferenceTable())
        EXPECT_NE(std::find(spendables.begin(), spendables.end(), id), spendables.end()) << type;
    EXPECT_EQ(environments, 5);
    EXPECT_GE(monsters, 1);
    EXPECT_EQ(tutorials, 1);
}

}  // namespace
}  // namespace chapters
