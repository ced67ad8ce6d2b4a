/*
 * Checks the gameplay records without content files: defaults, lookups by type and theme,
 * resolving keys to shared assets, and the search for free cells in a track segment. Grid builds
 * small segments from an occupation table, and the tests feed these or a short JSON record to the
 * data types. Missing keys, duplicates, short grids and rows out of range are covered too, with
 * the result a caller gets for them.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetTypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/json/JsonRecord.h"
#include "runner/data/DashvaleGameplayData.h"
#include "runner/data/RunnerAssetTypes.h"
#include "runner/data/TrackSegmentData.h"
#include "session/data/DataEnvironment.h"
#include "session/data/DataSpendable.h"

namespace runner {
namespace {

// Three columns are assumed: two rows of occupation give 6 object cells, all empty. An inner row
// may be shorter than that, which one test uses to leave cells out.
std::shared_ptr<TrackSegmentData> Grid(std::vector<std::vector<int>> occupation, std::string name = "grid") {
    auto d = std::make_shared<TrackSegmentData>();
    d->TotalRows = static_cast<int>(occupation.size());
    d->ObjectsGrid.assign(static_cast<size_t>(d->TotalRows * 3), "");
    d->ObstaclesOccupationGrid = std::move(occupation);
    d->SetName(std::move(name));
    return d;
}

TEST(GameplayData, DefaultsOfANewAsset) {
    DashvaleGameplayData g;
    EXPECT_EQ(g.MaxLives, 3);
    EXPECT_FLOAT_EQ(g.LivesSpawnProbability, 0.25f);
    EXPECT_FLOAT_EQ(g.CoinsSpawnProbability, 0.5f);
    EXPECT_FLOAT_EQ(g.PlayerUpwardsJumpDistance + g.PlayerDownwardsJumpDistance, 9);
    EXPECT_FLOAT_EQ(g.PlayerStartRunSpeed, 8);
    EXPECT_FLOAT_EQ(g.DistanceBetweenObstacles, 8);
    DashvaleLevelsGroupData group;
    EXPECT_EQ(group.DistancePerLevel, 200);
    DashvaleLevelData level;
    // All seven weights at their defaults sum to 260 when turned into integer weights.
    const float weights[] = {level.ObstaclesSegmentsSpawnProbability, level.CoinsSegmentsSpawnProbability,
                             level.MovingObstaclesSegmentsSpawnProbability, level.SpeedLanesSegmentsSpawnProbability,
                             level.CombosSegmentsSpawnProbability, level.EasyCombosSegmentsSpawnProbability,
                             level.PowerupsSegmentsSpawnProbability};
    int total = 0;
    // Each weight is cut to an integer before it is added, so 0.25 would count as 25 and any part
    // below 0.01 is lost.
    for (float w : weights) total += static_cast<int>(w * 100.0f);
    EXPECT_EQ(total, 260);
}

TEST(GameplayData, PowerupDataIsTheFirstEntryOfItsType) {
    engine::Engine engine;
    DashvaleGameplayData g;
    // SpeedBoost appears twice, so getting index 1 rather than 2 shows that the first match wins.
    for (auto type : {DashvaleDataSpendable::Type::CoinMagnet, DashvaleDataSpendable::Type::SpeedBoost,
                      DashvaleDataSpendable::Type::SpeedBoost}) {
        g.PowerupsData.push_back(std::make_shared<DashvaleDataSpendable>());
        g.PowerupsData.back()->PowerupType = type;
    }
    EXPECT_EQ(g.GetPowerupData(DashvaleDataSpendable::Type::SpeedBoost), g.PowerupsData[1].get());
    EXPECT_EQ(g.GetPowerupData(DashvaleDataSpendable::Type::IceGem), nullptr);
}

TEST(GameplayData, RecordNamesItsAssetsByKeyAndResolvesThemInOrder) {
    engine::Engine engine;
    DashvaleGameplayData g;
    ASSERT_TRUE(engine::json::Read(R"({"EmptyTrackSegment": "empty", "CoinsTrackSegments": ["c2", "c1", "lost"],
        "PowerupsData": ["magnet"], "LevelsGroups": [{"Levels": [{}, {"IsVillainLevel": true}]}],
        "TrackObjects": [{"Theme": 3, "Templates": ["Rock"]}], "MaxLives": 4})",
                                   g));
    std::map<std::string, std::shared_ptr<TrackSegmentData>> segments{
        {"empty", Grid({{0, 0, 0}}, "empty")}, {"c1", Grid({{0, 0, 0}}, "c1")}, {"c2", Grid({{0, 0, 0}}, "c2")}};
    auto magnet = std::make_shared<DashvaleDataSpendable>();
    DashvaleGameplayData::Lookups lookups;
    lookups.segment = [&](const std::string& k) { return segments.count(k) ? segments[k] : nullptr; };
    lookups.powerup = [&](const std::string& k) { return k == "magnet" ? magnet : nullptr; };
    EXPECT_FALSE(g.Resolve(lookups));  // "lost" is missing
    EXPECT_EQ(g.EmptyTrackSegment, segments["empty"]);
    // The missing key is dropped from the list instead of leaving a null entry, and the other
    // assets are still resolved.
    ASSERT_EQ(g.CoinsTrackSegments.size(), 2u);
    EXPECT_EQ(g.CoinsTrackSegments[0]->Name(), "c2");
    EXPECT_EQ(g.PowerupsData.front(), magnet);
    ASSERT_EQ(g.LevelsGroups.size(), 1u);
    EXPECT_EQ(g.LevelsGroups[0].DistancePerLevel, 200);
    EXPECT_TRUE(g.LevelsGroups[0].Levels[1].IsVillainLevel);
    // Theme 3 in the JSON reads as RickshawRun; a theme without an entry gives null.
    ASSERT_NE(g.GetTrackObjects(DashvaleEnvironmentData::Theme::RickshawRun), nullptr);
    EXPECT_EQ(g.GetTrackObjects(DashvaleEnvironmentData::Theme::VadaVillain), nullptr);
    EXPECT_EQ(g.MaxLives, 4);
}

TEST(GameplayData, DerivedRecordsAreFoundAsTheSessionsBases) {
    engine::Engine engine;
    RegisterRunnerAssetTypes();
    const auto* spendable = engine::content::AssetTypes().Find("DashvaleDataSpendable");
    const auto* environment = engine::content::AssetTypes().Find("DashvaleEnvironmentData");
    ASSERT_TRUE(spendable && environment);
    EXPECT_TRUE(spendable->IsA(typeid(session::DataSpendable)));
    EXPECT_TRUE(spendable->IsA("DataSpendable"));
    EXPECT_TRUE(environment->IsA(typeid(session::DataEnvironment)));
    DashvaleEnvironmentData theme;
    theme.EnvironmentTheme = DashvaleEnvironmentData::Theme::RickshawRun;
    EXPECT_EQ(theme.TypeAsString(), "RickshawRun");
}

TEST(TrackSegmentData, RandomEmptyAreaIsTheMiddleOfTheFirstRunOfThree) {
    engine::Engine engine;
    struct Case {
        std::vector<std::vector<int>> grid;
        std::pair<int, int> expected;
    };
    // Pairs are row and column. The scan goes along the rows, and a run may continue into the next
    // row: in the first case the free cells (0,1), (0,2) and (1,0) form the run, and (0,2) is its
    // middle. In the second, rows 0 to 3 offer only two free cells before an occupied one, so row
    // 4 gives (4,1).
    const Case cases[] = {
        {{{1, 0, 0}, {0, 1, 0}}, {0, 2}},
        {{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 0}}, {4, 1}},
        {{{1, 1, 1}, {0, 1, 0}}, {-1, -1}},
        {{{0, 0, 0}}, {0, 1}},
        // A short occupation grid: the missing cells are occupied.
        {{{0, 0}}, {-1, -1}},
    };
    for (const Case& c : cases) {
        auto d = Grid(c.grid);
        // Only the short grid has two columns; the row added here has no occupation data at all.
        if (c.grid[0].size() == 2) d->TotalRows = 2;
        EXPECT_EQ(d->GetRandomEmptyArea(), c.expected);
    }
}

TEST(TrackSegmentData, RowsOutsideTheSegmentAreEmpty) {
    engine::Engine engine;
    auto d = Grid({{0, 0, 0}, {0, 0, 0}});
    // With three columns row 1 covers indexes 3 to 5, of which only 3 exists, so it reads C and
    // two empty strings.
    d->ObjectsGrid = {"A", "", "B", "C"};  // shorter than the grid: the rest reads empty
    EXPECT_EQ(d->GetTrackObjectsFromRow(0), (std::vector<std::string>{"A", "", "B"}));
    EXPECT_EQ(d->GetTrackObjectsFromRow(1), (std::vector<std::string>{"C", "", ""}));
    EXPECT_EQ(d->GetTrackObjectsFromRow(2), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(d->GetTrackObjectsFromRow(-1), (std::vector<std::string>{"", "", ""}));
    // No columns means no cells to search, which gives the same result as a segment without a free
    // run.
    d->TotalColumns = 0;
    EXPECT_EQ(d->GetRandomEmptyArea(), (std::pair<int, int>{-1, -1}));
}

}  // namespace
}  // namespace runner
