/*
 * Checks the fixed ability table and the per-location game record through their public calls. Each
 * test creates an engine first, because the expected warnings are read back from that engine's
 * log. The record tests also need a selected game, which GameDataFixture provides through a fake
 * controller registered with the backend services. Updates are counted through OnUpdate, so a test
 * installs its handler just before the calls it wants counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/web/BackendServices.h"
#include "chapters/data/ForestConstants.h"
#include "chapters/data/LocationGameData.h"
#include "chapters/data/NiraConstants.h"
#include "chapters/data/TrainingConstants.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"

namespace chapters {
namespace {

using Abilities = NiraConstants::SpendableAbilities;

// Keeps the log's order and drops other message types, so a test can compare the exact list of
// warnings.
std::vector<std::string> Warnings(engine::Engine& e) {
    std::vector<std::string> out;
    for (auto& [type, message] : e.Log().Recent())
        if (type == engine::LogType::Warning) out.push_back(message);
    return out;
}

TEST(NiraConstantsTest, EveryIdAndTypeOfTheTableMapBothWays) {
    engine::Engine e(engine::test::QuietOptions());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", "Fireball"},
        {"108fc22f-f1a0-408c-b394-1debe1078661", "Shield"},
        {"4add3a2f-793d-4135-9216-d3c093af9e25", "Lens"},
        {"47d4245b-fab2-4643-8282-e2c7cfdaca8f", "BowArrow"},
        {"a97b8370-c547-448d-8983-cc6b3dffe0a5", "Chakra"},
        {"61983326-4221-46e7-8095-ec17abb97d71", "LightningBolt"},
        {"0a25c64a-a3ae-4cf9-84ca-7076d5c27121", "Iceball"},
    };
    // Compares the order of the rows as well as their content, so moving a row in the table fails
    // here.
    EXPECT_EQ(Abilities::ReferenceTable(), expected);
    for (const auto& [id, type] : expected) {
        EXPECT_EQ(Abilities::GetSpendableTypeFromSpendableId(id), type);
        EXPECT_EQ(Abilities::GetSpendableIdFromSpendableType(type), id);
    }
    // A successful lookup in either direction has to stay silent.
    EXPECT_TRUE(Warnings(e).empty());
}

TEST(NiraConstantsTest, NamesAndIdsOutsideTheTableGiveEmptyWithOneWarningEach) {
    struct Case {
        std::string input;
        bool byType;
        std::string warning;
    };
    // Lookups are exact: a lower-case type name and an upper-case id both miss, though their usual
    // spellings are in the table. The health potion misses by type and by id, as it is not one of
    // the table's abilities.
    const std::vector<Case> cases = {
        {"PotionHealth", true, "NiraConstants does not contain spendable ability type: PotionHealth"},
        {"fireball", true, "NiraConstants does not contain spendable ability type: fireball"},
        {"", false, "NiraConstants does not contain spendable ability id: "},
        {"09249828-5a24-42d7-88ba-6b93c8ee59c5", false,
         "NiraConstants does not contain spendable ability id: 09249828-5a24-42d7-88ba-6b93c8ee59c5"},
        {"FDA20A7E-4811-4AE5-8CC0-E8BF126C1989", false,
         "NiraConstants does not contain spendable ability id: FDA20A7E-4811-4AE5-8CC0-E8BF126C1989"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // A new engine for each case starts a new log, so the comparison below sees that case's
        // warning alone.
        engine::Engine e(engine::test::QuietOptions());
        const std::string answer = c.byType ? Abilities::GetSpendableIdFromSpendableType(c.input)
                                            : Abilities::GetSpendableTypeFromSpendableId(c.input);
        EXPECT_EQ(answer, "");
        EXPECT_EQ(Warnings(e), std::vector<std::string>{c.warning});
    }
}

TEST(NiraConstantsTest, TypeNamesAndFactoryKeys) {
    EXPECT_STREQ(Abilities::Potions::Health, "PotionHealth");
    EXPECT_STREQ(NiraConstants::FactoryTypes::Particles::DemonDeath, "DemonDeathFX");
    EXPECT_STREQ(NiraConstants::FactoryTypes::Particles::FireballDeath, "FireballDeathFX");
    EXPECT_STREQ(TrainingConstants::Id, "73ea5d02-acb4-451e-b86b-a8cf83e3a3e3");
    EXPECT_STREQ(ForestConstants::Id, "304160a5-b623-4f29-9da1-e8aaa1a08b6b");
}

// A fresh engine whose app data manager has the chapter game selected.
struct GameDataFixture {
    // Declared first, so it is built before the constructor body creates a scene object and
    // destroyed after the other members.
    engine::Engine engine{engine::test::QuietOptions()};
    core::FakeAppController controller;
    core::FakeAppDataManager* appData = nullptr;
    int updates = 0;

    GameDataFixture() {
        appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        appData->SetGameIdSelected("5f3566f7-d7d2-4714-9402-a5afccb4790e");
        controller.appDataManager = appData;
        // The services receive a pointer to a member of this fixture, which is why the destructor
        // clears it; otherwise later tests could reach a destroyed controller.
        backend::BackendServices::SetAppController(&controller);
    }
    ~GameDataFixture() { backend::BackendServices::SetAppController(nullptr); }

    void Count(location::ILocationGameData& data) {
        // The handler captures the fixture, so the fixture has to outlive the data; the tests
        // declare it first for that reason.
        data.OnUpdate = [this](location::ILocationGameData*) { ++updates; };
    }
    // Distinct marker texts tell a record without a map from a missing id or context, so a failed
    // comparison shows which one it was.
    static std::string Text(location::ILocationGameData& data, const std::string& id, const std::string& context) {
        const auto& map = data.GetAccomplishmentPayload().Accomplishments;
        if (!map) return "<no record>";
        const auto* contexts = map->Find(id);
        const std::string* text = contexts ? contexts->Find(context) : nullptr;
        return text ? *text : "<missing>";
    }
};

TEST(LocationGameDataTest, StartsAnEmptyRecordForTheSelectedGame) {
    GameDataFixture f;
    location::LocationGameData data(nullptr);
    const auto& record = data.GetAccomplishmentPayload();
    EXPECT_EQ(record.GameId, "5f3566f7-d7d2-4714-9402-a5afccb4790e");
    ASSERT_TRUE(record.Accomplishments.has_value());
    EXPECT_TRUE(record.Accomplishments->Empty());
    EXPECT_EQ(data.GetScore(), 0);
    EXPECT_EQ(data.GetHealth(), 0);

    // Setting up again starts a new record and announces it.
    data.IncrementAccomplishmentValue("demon", "killed", 1);
    data.SetAccomplishmentDuration(12.5f);
    data.SetScore(40);
    // Counting starts after the values are set, so the updates checked at the end come from Setup
    // alone.
    f.Count(data);
    data.Setup();
    EXPECT_TRUE(data.GetAccomplishmentPayload().Accomplishments->Empty());
    EXPECT_EQ(data.GetAccomplishmentPayload().Duration, 0);
    EXPECT_EQ(data.GetScore(), 0);
    EXPECT_GT(f.updates, 0);
}

TEST(LocationGameDataTest, EverySetterStoresUnboundedAndAnnounces) {
    GameDataFixture f;
    location::LocationGameData data(nullptr);
    location::ILocationGameData* seen = nullptr;
    data.OnUpdate = [&](location::ILocationGameData* d) {
        seen = d;
        ++f.updates;
    };
    // Neither end is clamped: health goes 10 - 15 = -5 and score 7 - 10 = -3, both below zero. The
    // six calls that change a value, totals included, give exactly six updates.
    data.SetHealth(10);
    data.AddHealth(-15);
    EXPECT_EQ(data.GetHealth(), -5);
    EXPECT_EQ(seen, &data);
    data.SetTotalHealth(100);
    data.SetScore(7);
    data.AddScore(-10);
    data.SetTotalScore(50);
    EXPECT_EQ(data.GetTotalHealth(), 100);
    EXPECT_EQ(data.GetScore(), -3);
    EXPECT_EQ(data.GetTotalScore(), 50);
    EXPECT_EQ(f.updates, 6);
}

TEST(LocationGameDataTest, AccomplishmentValuesKeepTheShortestText) {
    GameDataFixture f;
    location::LocationGameData data(nullptr);
    // Three steps of 1 read "3", not "3.0": whole numbers carry no decimal part.
    for (int i = 0; i < 3; ++i) data.IncrementAccomplishmentValue("demon", "killed", 1);
    EXPECT_EQ(f.Text(data, "demon", "killed"), "3");

    data.IncrementAccomplishmentValue("demon", "spawned", 7.5f);
    EXPECT_EQ(f.Text(data, "demon", "spawned"), "7.5");
    // Setting replaces the stored 7.5 instead of adding to it, so the next increment gives 2 +
    // 0.25 = 2.25. These fractions are exact in binary, which keeps the text free of rounding
    // digits.
    data.SetAccomplishmentValue("demon", "spawned", 2);
    EXPECT_EQ(f.Text(data, "demon", "spawned"), "2");
    data.IncrementAccomplishmentValue("demon", "spawned", 0.25f);
    EXPECT_EQ(f.Text(data, "demon", "spawned"), "2.25");
    // Contexts stay in the order they were first written.
    EXPECT_EQ(data.GetAccomplishmentPayload().Accomplishments->Find("demon")->Keys(),
              (std::vector<std::string>{"killed", "spawned"}));
    EXPECT_TRUE(Warnings(f.engine).empty());
}

TEST(LocationGameDataTest, AnUnreadableValueCountsZeroWithAWarning) {
    GameDataFixture f;
    location::LocationGameData data(nullptr);
    (*data.GetAccomplishmentPayload().Accomplishments)["prop"]["hit"] = "many";
    // The stored text is no number, so the sum is 0 + 1 and the result overwrites "many" with "1".
    data.IncrementAccomplishmentValue("prop", "hit", 1);
    EXPECT_EQ(f.Text(data, "prop", "hit"), "1");
    EXPECT_EQ(Warnings(f.engine).size(), 1u);
}

}  // namespace
}  // namespace chapters
