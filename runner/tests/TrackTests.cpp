/*
 * Tests how the track is built, from single cells up to the moving chain of segments. Segments
 * come from an object pool and are filled by Init from a grid of template names, so several tests
 * initialise the same segment twice to see what reuse leaves behind. The weighted pick is checked
 * as plain arithmetic, and the spawner on top of it draws segment data from one queue per kind,
 * places ten segments end to end and replaces those that fall behind. The spawner tests steer it
 * through a fake run, whose level and data they edit before calling Init.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/SimplePool.h"
#include "runner/tests/RunnerTestSupport.h"
#include "runner/track/RunnerPrefabs.h"
#include "runner/track/TrackSegmentsSpawner.h"
#include "runner/track/WeightedPick.h"

namespace runner {
namespace {

using namespace runnertest;
using Theme = DashvaleEnvironmentData::Theme;

// The engine is declared before the data and is running when the constructor registers the
// templates. Names used in a segment's cells must be registered here or in the test before Init
// spawns them.
struct TrackFixture : ::testing::Test {
    engine::Engine engine;
    std::shared_ptr<DashvaleGameplayData> data = std::make_shared<DashvaleGameplayData>();

    TrackFixture() {
        RegisterSegmentTemplate();
        RegisterTrackObject("Rock", Kind::Obstacle);
        RegisterTrackObject("Coins", Kind::Coin, 1, {1}, 3);
        RegisterTrackObject("Life", Kind::Life);
        data->Life = "Life";
    }

    // The segment comes from the pool without content. The caller must Init it before asking for
    // its length or rows, and does not own it.
    TrackSegment* NewSegment() {
        engine::SceneObject* o = core::SimplePool::Spawn(RunnerPrefabs::Get("Segment"), {}, {});
        return o->GetComponent<TrackSegment>();
    }
};

// Length is rows times spacing, 10 * 4 = 40, and row r stands at z = 4 * r, so the last row is at
// 36. An empty cell places nothing, which is why three columns give two objects.
TEST_F(TrackFixture, RowsStandAtTheirSpacingAndTheSegmentKnowsItsLength) {
    data->CoinsSpawnProbability = 1;
    TrackSegment* s = NewSegment();
    s->Init(data, Segment("rows", 10, {"Rock", "Coins", ""}), Theme::AmazingAuntie, 4);
    EXPECT_FLOAT_EQ(s->Length(), 40);
    for (int r = 0; r < 10; ++r) {
        std::vector<TrackObject*> row = s->RowObjects(r);
        ASSERT_EQ(row.size(), 2u);
        EXPECT_FLOAT_EQ(row[0]->GetTransform()->LocalPosition().z, 4.0f * static_cast<float>(r));
        EXPECT_FLOAT_EQ(row[0]->GetTransform()->LocalPosition().x, 1);  // column 0
        EXPECT_FLOAT_EQ(row[1]->GetTransform()->LocalPosition().x, 0);  // column 1
    }
    // With a chance of 0 the coins drop out and the rock stays. A count of 1 also shows that the
    // second Init removed the objects of the first, which would otherwise still be in the rows.
    data->CoinsSpawnProbability = 0;
    s->Init(data, Segment("rows", 10, {"Rock", "Coins", ""}), Theme::AmazingAuntie, 4);
    for (int r = 0; r < 10; ++r) EXPECT_EQ(s->RowObjects(r).size(), 1u);
}

// The rock in the grid is a placeholder that is swapped for one of the theme's templates. LongBus
// is on the theme's list but is registered with a different footprint, so it must not appear.
TEST_F(TrackFixture, ObstaclesAreDressedWithTheThemesTemplatesOfTheSameFootprint) {
    RegisterTrackObject("Crate", Kind::Obstacle);
    RegisterTrackObject("Cart", Kind::Obstacle);
    RegisterTrackObject("LongBus", Kind::Obstacle, 2, {1});
    data->TrackObjects = {{Theme::RickshawRun, {"Crate", "Cart", "LongBus"}}};
    TrackSegment* s = NewSegment();
    std::set<std::string> seen;
    // If both fitting templates are equally likely, 40 draws miss one of them with a chance of
    // about 2 in 2^40, so the exact set can be expected.
    for (int i = 0; i < 40; ++i) {
        s->Init(data, Segment("one", 1, {"Rock", "", ""}), Theme::RickshawRun, 8);
        seen.insert(s->RowObjects(0).at(0)->Name());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Crate", "Cart"}));
    // Without a list for the theme the placeholder itself stands.
    s->Init(data, Segment("one", 1, {"Rock", "", ""}), Theme::VadaVillain, 8);
    EXPECT_EQ(s->RowObjects(0).at(0)->Name(), "Rock");
}

// Init sends the old row to the pool and takes it out again, so changes made to its coins during
// play have to be undone: the hidden coin is active again, and the moved one goes from z 5 back to
// 1.
TEST_F(TrackFixture, AReusedCoinRowShowsAllItsCoinsAgainInPlace) {
    data->CoinsSpawnProbability = 1;
    TrackSegment* s = NewSegment();
    s->Init(data, Segment("coins", 1, {"", "Coins", ""}), Theme::AmazingAuntie, 8);
    TrackObject* coins = s->RowObjects(0).at(0);
    engine::Transform* first = coins->GetTransform()->GetChild(0);
    first->GetSceneObject()->SetActive(false);  // collected
    coins->GetTransform()->GetChild(1)->SetLocalPosition({5, 5, 5});  // pulled by the magnet
    s->Init(data, Segment("coins", 1, {"", "Coins", ""}), Theme::AmazingAuntie, 8);
    TrackObject* again = s->RowObjects(0).at(0);
    EXPECT_EQ(again, coins);  // the pool gave the same row back
    EXPECT_TRUE(first->GetSceneObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(again->GetTransform()->GetChild(1)->LocalPosition().z, 1);
}

// Three lives give no chance, two about half, and one or none certainty. At one half, 200 tries
// average 100 with a standard deviation of about 7, so the band from 70 to 130 leaves more than
// four deviations on each side.
TEST_F(TrackFixture, TheLifeChanceFallsWithTheLivesHeld) {
    data->LivesSpawnProbability = 1;
    struct Case {
        int lives;
        int low, high;  // lives placed out of 200 tries
    };
    for (const Case& c : {Case{3, 0, 0}, Case{2, 70, 130}, Case{1, 200, 200}, Case{0, 200, 200}}) {
        TrackSegment* s = NewSegment();
        int placed = 0;
        for (int i = 0; i < 200; ++i) {
            s->Init(data, Segment("free", 10), Theme::AmazingAuntie, 4);
            EXPECT_FALSE(s->HasSpawnedLife());
            placed += s->SpawnLife(c.lives, 4) ? 1 : 0;
            // Holds for three lives as well, where nothing is ever placed: the flag records that
            // the segment had its try, not that a life stands on it. Init clears it for the next
            // use.
            EXPECT_TRUE(s->HasSpawnedLife());
        }
        EXPECT_GE(placed, c.low) << c.lives;
        EXPECT_LE(placed, c.high) << c.lives;
    }
    // A life stands in the middle of the first free run: row 0, column 1, at local z 0; a full
    // grid takes none.
    TrackSegment* s = NewSegment();
    s->Init(data, Segment("free", 10), Theme::AmazingAuntie, 4);
    ASSERT_TRUE(s->SpawnLife(1, 4));
    EXPECT_EQ(s->RowObjects(0).at(0)->Type, Kind::Life);
    s->Init(data, Segment("full", 10, {"", "", ""}, true), Theme::AmazingAuntie, 4);
    EXPECT_FALSE(s->SpawnLife(1, 4));
}

// Segment a placed the life and then lost it to the pool, which gave it to b. When a is
// initialised again it must not clear away an object that now belongs to b, so the life has to
// stay active and keep b as its parent.
TEST_F(TrackFixture, ALifeTakenByAnotherSegmentSurvivesTheOldSegmentsReuse) {
    data->LivesSpawnProbability = 1;
    TrackSegment* a = NewSegment();
    TrackSegment* b = NewSegment();
    a->Init(data, Segment("free", 2), Theme::AmazingAuntie, 4);
    ASSERT_TRUE(a->SpawnLife(1, 4));
    TrackObject* life = a->RowObjects(0).at(0);
    core::SimplePool::Despawn(life->GetSceneObject());  // picked up
    b->Init(data, Segment("free", 2), Theme::AmazingAuntie, 4);
    ASSERT_TRUE(b->SpawnLife(1, 4));
    ASSERT_EQ(b->RowObjects(0).at(0), life);  // the pool handed the same life over
    a->Init(data, Segment("free", 2), Theme::AmazingAuntie, 4);
    EXPECT_TRUE(life->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(life->GetTransform()->Parent(), b->GetTransform());
}

// The product is taken in float and then cut, not rounded. 0.57f is slightly below 0.57 and would
// give 56 if multiplied in double, while in float it comes to 57. 0.005f gives 0.5 and so 0, and a
// negative chance becomes 0.
TEST(WeightedPick, WeightsAreTheSinglePrecisionPercentTruncated) {
    for (auto [p, w] : {std::pair{0.57f, 57}, {0.357f, 35}, {0.005f, 0}, {0.5f, 50}, {1.0f, 100}, {-0.2f, 0}})
        EXPECT_EQ(TrackSegmentsSpawner::Weight(p), w) << p;
}

// Sorted by weight, the items run 20, 30, 50 after the zeros, with running sums 20, 50 and 100. A
// draw of 1 to 20 picks kind 6, 21 to 50 kind 1 and 51 to 100 kind 0. Draws start at 1, because 0
// would otherwise fall on an item of weight 0.
TEST(WeightedPick, TheDrawTableOfTheSortedRunningSums) {
    // Obstacles 50, coins 30, power-ups 20, the others 0.
    std::vector<std::pair<int, int>> items{{0, 50}, {1, 30}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 20}};
    EXPECT_EQ(TotalWeight(items), 100);
    for (auto [r, kind] : {std::pair{1, 6}, {20, 6}, {21, 1}, {50, 1}, {51, 0}, {100, 0}})
        EXPECT_EQ(PickWeightedAt(items, r), kind) << r;
    EXPECT_EQ(PickWeightedAt(items, 0), std::nullopt);
    EXPECT_EQ(PickWeightedAt(items, 101), std::nullopt);
    engine::Engine engine;
    EXPECT_EQ(PickRandomListWeighted(std::vector<std::pair<int, int>>{}, engine.GetRandom()), std::nullopt);
    EXPECT_EQ(PickRandomListWeighted(std::vector<std::pair<int, int>>{{0, 0}, {1, 0}}, engine.GetRandom()),
              std::nullopt);
}

// The fake run shares the data pointer with the fixture, so a test that changes data changes what
// the spawner reads. The run and the template name must be set before Init.
struct SpawnerFixture : TrackFixture {
    FakeRun* run = nullptr;
    TrackSegmentsSpawner* spawner = nullptr;

    SpawnerFixture() {
        run = engine::SceneObject::Create("Run")->AddComponent<FakeRun>();
        run->data = data;
        engine::SceneObject* o = engine::SceneObject::Create("Spawner");
        spawner = o->AddComponent<TrackSegmentsSpawner>();
        spawner->_gameController = run;
        spawner->_trackSegmentTemplate = "Segment";
        data->ObstaclesTrackSegments = {Segment("o1", 10), Segment("o2", 10)};
        data->CoinsTrackSegments = {Segment("c1", 10)};
        data->PowerupsTrackSegments = {Segment("p1", 10)};
        data->EmptyTrackSegment = Segment("empty", 10);
        data->TutorialTrackSegment = Segment("tutorial", 10);
        run->level = OnlyObstacles();
    }

    // Sets the other kinds to 0 and leaves the obstacles' chance at its default, so each draw is
    // an obstacle unless a test changes the level.
    static DashvaleLevelData OnlyObstacles() {
        DashvaleLevelData l;
        l.CoinsSegmentsSpawnProbability = l.MovingObstaclesSegmentsSpawnProbability =
            l.SpeedLanesSegmentsSpawnProbability = l.CombosSegmentsSpawnProbability =
                l.EasyCombosSegmentsSpawnProbability = l.PowerupsSegmentsSpawnProbability = 0;
        return l;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (TrackSegment* s : spawner->Segments()) names.push_back(s->Name());
        return names;
    }
};

// Ten rows at a spacing of 8 make each segment 80 long, so segment i starts at 80 * i and the
// track measures 800. Without the tutorial its place is taken by a drawn segment, and the count
// stays ten.
TEST_F(SpawnerFixture, ARunStartsWithTheTutorialSegmentAndNineDrawnOnes) {
    spawner->Init(Theme::AmazingAuntie, &run->level, true, true);
    std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[0], "tutorial");
    for (size_t i = 1; i < names.size(); ++i) EXPECT_TRUE(names[i] == "o1" || names[i] == "o2") << names[i];
    std::vector<TrackSegment*> segments = spawner->Segments();
    for (size_t i = 0; i < segments.size(); ++i)
        EXPECT_FLOAT_EQ(segments[i]->GetTransform()->LocalPosition().z, 80.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(spawner->TrackLength(), 800);

    spawner->Init(Theme::AmazingAuntie, &run->level, false, true);
    EXPECT_EQ(Names().size(), 10u);
    EXPECT_NE(Names()[0], "tutorial");
}

// Queue 0 holds the obstacles, two entries, and queue 1 the coins, one entry. Each coin draw
// empties queue 1, so the second has to refill it first. The obstacle queue is not empty and must
// come through that refill unchanged.
TEST_F(SpawnerFixture, DrawnKindsFollowTheWeightsAndOnlyEmptyQueuesRefill) {
    run->level.ObstaclesSegmentsSpawnProbability = 0;
    run->level.CoinsSegmentsSpawnProbability = 0.5f;
    spawner->SetConfigValues(run->level);
    spawner->RandomizeAllTrackSegments();
    EXPECT_EQ(spawner->KindQueue(0).size(), 2u);
    spawner->GetRandomTrackSegmentData();  // the only weighted kind: coins
    EXPECT_EQ(spawner->KindQueue(1).size(), 0u);
    spawner->GetRandomTrackSegmentData();  // coins again: the empty queue refills, obstacles are kept
    EXPECT_EQ(spawner->KindQueue(0).size(), 2u);
    EXPECT_EQ(spawner->KindQueue(1).size(), 0u);
    // Obstacles drawn down to one entry keep it across runs.
    run->level = OnlyObstacles();
    spawner->SetConfigValues(run->level);
    auto drawn = spawner->GetRandomTrackSegmentData();
    ASSERT_EQ(spawner->KindQueue(0).size(), 1u);
    auto kept = spawner->KindQueue(0).front();
    EXPECT_NE(kept, drawn);
    spawner->Init(Theme::AmazingAuntie, &run->level, true, true);
    // Index 0 is the tutorial, which does not come from a queue, so the entry left over from
    // before is the first one drawn.
    EXPECT_EQ(Names()[1], kept->Name());
}

// The chance 0.005 is above zero but truncates to a weight of 0, which leaves nothing to pick. In
// the second case a kind is picked but has no segments. Each Init makes ten failing draws and
// still logs a single error.
TEST_F(SpawnerFixture, ADrawWithNothingToDrawGivesTheEmptySegmentWithOneError) {
    struct Case {
        const char* what;
        float obstacles, coins;
        bool emptyLists;
    };
    for (const Case& c : {Case{"weights are all 0", 0.005f, 0, false}, Case{"empty list", 1, 0.5f, true}}) {
        engine.Log().ClearRecent();
        run->level = OnlyObstacles();
        run->level.ObstaclesSegmentsSpawnProbability = c.obstacles;
        run->level.CoinsSegmentsSpawnProbability = c.coins;
        if (c.emptyLists) data->ObstaclesTrackSegments.clear(), data->CoinsTrackSegments.clear();
        spawner->Init(Theme::AmazingAuntie, &run->level, false, true);
        EXPECT_EQ(Names(), std::vector<std::string>(10, "empty")) << c.what;
        EXPECT_EQ(ErrorsContaining(engine, c.what), 1) << c.what;
    }
    // No segment data at all: nothing spawned, one error.
    engine.Log().ClearRecent();
    // The lists were already emptied by the second case, so without the empty segment there is no
    // fallback left.
    data->EmptyTrackSegment = nullptr;
    spawner->Init(Theme::AmazingAuntie, &run->level, false, true);
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(ErrorsContaining(engine, "no segment data"), 1);
}

// Both obstacle entries are still queued after ten segments, so a villain track makes no draws and
// the next normal run finds its queue untouched.
TEST_F(SpawnerFixture, AVillainTrackIsEmptyAndLeavesTheQueuesAlone) {
    run->level.IsVillainLevel = true;
    spawner->Init(Theme::AmazingAuntie, &run->level, false, true);
    EXPECT_EQ(Names(), std::vector<std::string>(10, "empty"));
    EXPECT_TRUE(spawner->IsVillainTrack());
    EXPECT_EQ(spawner->KindQueue(0).size(), 2u);
}

// What counts is the far end, z plus length: -84 + 80 = -4 stays, while -131 + 80 = -51 and -140 +
// 80 = -60 leave. Two new segments follow the last one, so that no gap opens in the chain.
TEST_F(SpawnerFixture, SegmentsBehindTheBoundAreReplacedAfterTheLastOne) {
    spawner->Init(Theme::AmazingAuntie, &run->level, false, true);
    std::vector<TrackSegment*> s = spawner->Segments();
    s[0]->GetTransform()->SetLocalPosition({0, 0, -84});  // sum -4: stays
    s[1]->GetTransform()->SetLocalPosition({0, 0, -131});           // sum -51: leaves
    s[2]->GetTransform()->SetLocalPosition({0, 0, -140});           // leaves
    const float lastZ = s.back()->GetTransform()->LocalPosition().z;
    spawner->DespawnOutOfBoundsSegments();
    std::vector<TrackSegment*> after = spawner->Segments();
    ASSERT_EQ(after.size(), 10u);
    EXPECT_EQ(after[0], s[0]);
    EXPECT_FLOAT_EQ(after[8]->GetTransform()->LocalPosition().z, lastZ + 80);
    EXPECT_FLOAT_EQ(after[9]->GetTransform()->LocalPosition().z, lastZ + 160);
}

TEST_F(SpawnerFixture, TheOutOfBoundsRuleAtItsEdge) {
    spawner->Init(Theme::AmazingAuntie, &run->level, false, true);
    // A short segment: one row at a spacing of 4 (-45 + 4 = -41 stays) and 5 (-56 + 5 = -51 leaves).
    struct Case {
        float z, spacing;
        bool stays;
    };
    for (const Case& c : {Case{-45, 4, true}, Case{-56, 5, false}}) {
        spawner->ClearExistingSegments();
        // Dividing by the base distance makes the resulting spacing come out as c.spacing,
        // whatever the data's default is.
        run->level.DistanceBetweenObstaclesMultiplier = c.spacing / data->DistanceBetweenObstacles;
        // The ten draws of Init use up a list of two evenly, so the queue is empty and the next
        // draw refills it from this new list.
        data->ObstaclesTrackSegments = {Segment("short", 1)};
        spawner->SpawnInitialSegments(&run->level, false);
        TrackSegment* first = spawner->Segments().front();
        first->GetTransform()->SetLocalPosition({0, 0, c.z});
        spawner->DespawnOutOfBoundsSegments();
        EXPECT_EQ(spawner->Segments().front() == first, c.stays) << c.z;
    }
}

// One life held, a chance of 1 and no waiting interval make the life certain once a segment is in
// reach. Half a second at speed 10 moves the track about 5 units, and the bound of -4 leaves room
// for the frame steps.
TEST_F(SpawnerFixture, SegmentsMoveAtTheTrackSpeedAndLivesComeNearThePlayer) {
    data->LivesSpawnProbability = 1;
    data->MinIntervalBetweenLives = 0;
    run->lives = 1;
    spawner->Init(Theme::AmazingAuntie, &run->level, false, true);
    spawner->SetMoveSpeed(10);
    run->distance = 5;  // every segment within reach
    engine.StepSeconds(0.5);
    std::vector<TrackSegment*> s = spawner->Segments();
    EXPECT_LT(s[0]->GetTransform()->LocalPosition().z, -4.0f);
    EXPECT_TRUE(s[0]->HasSpawnedLife());
    // The chain stays closed.
    EXPECT_NEAR(s[1]->GetTransform()->LocalPosition().z - s[0]->GetTransform()->LocalPosition().z, 80, 1e-3);
}

}  // namespace
}  // namespace runner
