/*
 * Tests the map service, the projection under it and the playable locations service. The fixture
 * feeds the map service a small JSON map laid out in metres around one origin, so expected counts
 * and positions can be worked out by hand, and a recorder subscribed to the service's events
 * collects what each load reports. Other tests cover the projection alone, the reading and refusal
 * of map data, queued answers, and the lookup of a service across engines. Map data and injected
 * errors belong to an engine, so they are set after it is made and before the first load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/maps/MapData.h"
#include "engine/maps/MapsService.h"
#include "engine/maps/PlayableLocationsService.h"
#include "engine/maps/TangentPlane.h"

namespace {

using namespace engine::maps;

constexpr GeoCoordinate kMitte{52.5200, 13.4050};
// Degrees of latitude and longitude per metre near the origin (close enough to place fixtures).
constexpr double kLatPerMetre = 1 / 111250.0;
// A degree of longitude shrinks with the cosine of the latitude, about 0.61 here, so this factor
// holds only near kMitte.
constexpr double kLngPerMetre = 1 / 67879.4;

// Writes a point as a JSON pair, latitude first: At(40, 0) gives [52.520000,13.405589].
// std::to_string keeps six decimals, which shifts a point by up to about 6 cm; position checks on
// loaded objects therefore allow 0.1 m.
std::string At(double east, double north) {
    // Appended, not "[" + a temporary: that makes GCC 12 warn falsely (-Wstringop-overflow).
    return std::string("[")
        .append(std::to_string(kMitte.latitude + north * kLatPerMetre))
        .append(",")
        .append(std::to_string(kMitte.longitude + east * kLngPerMetre))
        .append("]");
}

// A road of two segments near the origin, one far east, a park, a pond and two buildings.
std::string Fixture() {
    // Seven features in all: three road segments, a park, a pond and two structures. Six lie
    // within 200 m of the origin; Fernweg starts at 900 m, so a circle can take in either group
    // alone.
    return R"({"roads": [{"name": "Lindenweg", "segments": [[)" + At(0, 0) + "," + At(40, 0) + "],[" + At(40, 0) +
           "," + At(80, 0) + R"(]]}, {"name": "Fernweg", "segments": [[)" + At(900, 0) + "," + At(950, 0) +
           R"(]]}], "regions": [{"name": "Park", "outline": [)" + At(-20, 20) + "," + At(20, 20) + "," + At(0, 50) +
           R"(]}], "water": [{"name": "Teich", "outline": [)" + At(-30, -30) + "," + At(-10, -30) + "," + At(-20, -10) +
           R"(]}], "structures": [{"name": "Haus", "footprint": [)" + At(5, 5) + "," + At(10, 5) + "," + At(10, 10) +
           R"(], "height": 12}, {"name": "Turm", "footprint": [)" + At(-5, 5) + "," + At(-2, 5) + "," + At(-2, 8) +
           R"(], "height": 40, "modeled": true}]})";
}

// Collects the names, objects and counts carried by a service's events. The handlers capture this
// object's address, so it must stay in place and outlive the last event raised.
struct Recorder {
    std::vector<std::string> segments, regions, water, extruded, modeled;
    // Refs rather than pointers, so a test can ask whether an object was destroyed.
    std::vector<engine::Ref<engine::SceneObject>> objects;
    std::vector<int> loaded;
    std::vector<int> errorAttempts;

    // With the default of 0 the error handler never asks for a retry.
    void Listen(MapsService& service, int retryUpTo = 0) {
        MapEvents& ev = service.Events;
        ev.SegmentCreated += [this](const SegmentCreatedArgs& a) {
            segments.push_back(a.MapFeature.Metadata.Name);
            objects.emplace_back(a.GameObject);
        };
        ev.RegionCreated += [this](const AreaCreatedArgs& a) { regions.push_back(a.MapFeature.Metadata.Name); };
        ev.AreaWaterCreated += [this](const AreaCreatedArgs& a) { water.push_back(a.MapFeature.Metadata.Name); };
        ev.WillCreateExtrudedStructure += [this](WillCreateStructureArgs& a) { extruded.push_back(a.MapFeature.Metadata.Name); };
        ev.WillCreateModeledStructure += [this](WillCreateStructureArgs& a) { modeled.push_back(a.MapFeature.Metadata.Name); };
        ev.Loaded += [this](const MapLoadedArgs& a) { loaded.push_back(a.CreatedFeatures); };
        ev.LoadError += [this, retryUpTo](MapLoadErrorArgs& a) {
            errorAttempts.push_back(a.Attempts);
            // Attempts counts from 1, so retryUpTo is the last attempt made: with 6, failures 1 to
            // 5 ask for another and failure 6 does not.
            a.Retry = a.Attempts < retryUpTo;
        };
    }
};

struct MapsFixture : ::testing::Test {
    engine::Engine e{engine::test::QuietOptions()};
    MapsService* service = nullptr;

    void SetUp() override {
        // Must come before the first load, because a service keeps the data it first loaded.
        MapsService::UseMapData(MapData::Parse(Fixture(), "fixture"));
        service = engine::SceneObject::Create("Map")->AddComponent<MapsService>();
        // Without this the origin would be the coordinate (0, 0) and the whole fixture would lie
        // far outside the circles.
        service->InitFloatingOrigin(kMitte);
    }
    // Loads a circle and then drops what lies outside it, as when a player moves to a new place.
    void Load(engine::Vector3 center, float radius) {
        MapLoadRegion region = service->MakeMapLoadRegion();
        region.AddCircle(center, radius);
        region.Load({});
        region.UnloadOutside();
    }
};

TEST(TangentPlane, ProjectsMetresAroundTheOriginAndInvertsExactly) {
    const TangentPlane plane(kMitte);
    // Starting at 1 shows that ToPlane really writes both zeros.
    double east = 1, north = 1;
    plane.ToPlane(kMitte, east, north);
    EXPECT_NEAR(east, 0, 1e-9);
    EXPECT_NEAR(north, 0, 1e-9);
    // One thousandth of a degree of latitude is about 111.26 m here, of longitude about 67.8 m.
    plane.ToPlane({kMitte.latitude + 0.001, kMitte.longitude}, east, north);
    EXPECT_NEAR(north, 111.26, 0.05);
    EXPECT_NEAR(east, 0, 1e-6);
    plane.ToPlane({kMitte.latitude, kMitte.longitude + 0.001}, east, north);
    EXPECT_NEAR(east, 67.88, 0.05);

    // From one centimetre to 15 km from the origin, with both signs on each axis.
    const struct { double east, north; } points[] = {{0.01, 0}, {300, 300.01}, {-2500, 1800}, {12000, -9000}};
    for (const auto& p : points) {
        const GeoCoordinate c = plane.FromPlane(p.east, p.north);
        // The round trip runs from plane to coordinate and back, so an error in either direction
        // shows up as metres.
        plane.ToPlane(c, east, north);
        EXPECT_NEAR(east, p.east, 1e-6) << p.east;
        EXPECT_NEAR(north, p.north, 1e-6) << p.north;
    }
}

TEST_F(MapsFixture, ALoadCreatesOneStyledObjectPerFeatureInsideItsCircleOnce) {
    Recorder rec;
    rec.Listen(*service);
    Load({0, 0, 0}, 200);
    // The event is per segment, not per road, so the two-segment road appears twice.
    EXPECT_EQ(rec.segments, (std::vector<std::string>{"Lindenweg", "Lindenweg"}));
    EXPECT_EQ(rec.regions, std::vector<std::string>{"Park"});
    EXPECT_EQ(rec.water, std::vector<std::string>{"Teich"});
    // Modelled structures are on by default: the tower asks as a modelled one.
    EXPECT_EQ(rec.extruded, std::vector<std::string>{"Haus"});
    EXPECT_EQ(rec.modeled, std::vector<std::string>{"Turm"});
    // Two segments, one region, one water area and two structures.
    EXPECT_EQ(rec.loaded, std::vector<int>{6});
    EXPECT_EQ(service->LoadedFeatureCount(), 6);

    // The second segment stands at its first vertex; its line is relative to it.
    ASSERT_TRUE(rec.objects[1]);
    EXPECT_NEAR(rec.objects[1]->GetTransform()->Position().x, 40, 0.1);
    EXPECT_EQ(rec.objects[1]->GetTransform()->Parent(), service->GetSceneObject()->GetTransform());

    Load({0, 0, 0}, 200);  // nothing new, still one loaded event
    // An already loaded feature is not created again, so the second count is 0 rather than 6.
    EXPECT_EQ(rec.loaded, (std::vector<int>{6, 0}));
    EXPECT_EQ(rec.segments.size(), 2u);

    Load({900, 0, 0}, 100);  // far east: the near features go
    EXPECT_EQ(rec.segments.back(), "Fernweg");
    // The Ref turns false once UnloadOutside has destroyed the near segment.
    EXPECT_FALSE(rec.objects[0]);
    EXPECT_EQ(service->LoadedFeatureCount(), 1);
}

// A cancelled structure is announced but neither created nor counted, and with modelled structures
// off the tower arrives through the extruded event.
TEST_F(MapsFixture, CancelledStructuresAreNotMadeAndTheSwitchMakesEveryStructureExtruded) {
    Recorder rec;
    rec.Listen(*service);
    service->SetModeledStructuresEnabled(false);
    // Added beside the recorder's handler, which notes the name whatever Cancel says; that is why
    // Haus is still in the recorded list.
    service->Events.WillCreateExtrudedStructure += [](WillCreateStructureArgs& a) { a.Cancel = a.MapFeature.Metadata.Name == "Haus"; };
    Load({0, 0, 0}, 200);
    EXPECT_EQ(rec.extruded, (std::vector<std::string>{"Haus", "Turm"}));
    EXPECT_TRUE(rec.modeled.empty());
    // The six near features less the cancelled Haus.
    EXPECT_EQ(rec.loaded, std::vector<int>{5});
    EXPECT_EQ(service->GetSceneObject()->GetTransform()->Find("Haus"), nullptr);
    EXPECT_NE(service->GetSceneObject()->GetTransform()->Find("Turm"), nullptr);
}

TEST_F(MapsFixture, FailedAttemptsAreRetriedOnlyWhileTheHandlerAsks) {
    // Each case queues a number of failures and gives the attempts the handler should see; Loaded
    // is expected only if an attempt gets past the failures.
    const struct {
        int failures, retryUpTo;
        std::vector<int> attempts;
        bool loaded;
    } cases[] = {
        {0, 0, {}, true},
        {1, 0, {1}, false},         // no retry asked: the load ends
        {2, 6, {1, 2}, true},       // the third attempt succeeds
        {7, 6, {1, 2, 3, 4, 5, 6}, false},
    };
    for (const auto& c : cases) {
        // Injected failures are kept per engine. The last case queues seven and uses six, so
        // sharing an engine would let leftovers reach another load.
        engine::Engine local(engine::test::QuietOptions());
        MapsService::UseMapData(MapData::Parse(Fixture(), "fixture"));
        auto* s = engine::SceneObject::Create("Map")->AddComponent<MapsService>();
        s->InitFloatingOrigin(kMitte);
        Recorder rec;
        rec.Listen(*s, c.retryUpTo);
        MapLoadErrorArgs error;
        error.IsRetriable = true;
        error.DetailedErrorCode = MapLoadErrorCode::NetworkError;
        MapsService::InjectLoadError(error, c.failures);
        s->MakeMapLoadRegion().AddCircle({0, 0, 0}, 200).Load({});
        EXPECT_EQ(rec.errorAttempts, c.attempts) << c.failures;
        EXPECT_EQ(rec.loaded.size(), c.loaded ? 1u : 0u) << c.failures;
    }
}

TEST_F(MapsFixture, UnusedFeaturesAreUnloadedByAgeAndAMovedOriginKeepsLoadedObjects) {
    Load({0, 0, 0}, 200);
    e.StepSeconds(10);
    // The circle reaches from 900 m back past the origin, so it creates Fernweg and renews the
    // last-used time of the six older features.
    Load({900, 0, 0}, 2000);  // covers everything: all used now
    // Without that renewal the six would be 10 seconds old here and would go.
    service->UnloadUnused(5);
    EXPECT_EQ(service->LoadedFeatureCount(), 7);
    e.StepSeconds(10);
    // Ten seconds without a covering load exceeds the limit of 5, so all seven go.
    service->UnloadUnused(5);
    EXPECT_EQ(service->LoadedFeatureCount(), 0);

    Load({0, 0, 0}, 200);
    engine::SceneObject* road = service->GetSceneObject()->GetTransform()->Find("Lindenweg")->GetSceneObject();
    const engine::Vector3 before = road->GetTransform()->Position();
    // Moves the origin 100 m east, which puts the old origin at x = -100 while the road object
    // keeps its position.
    service->MoveFloatingOrigin({kMitte.latitude, kMitte.longitude + 100 * kLngPerMetre});
    EXPECT_EQ(road->GetTransform()->Position(), before);
    EXPECT_NEAR(service->FromLatLngToVector3(kMitte).x, -100, 0.1);
    const GeoCoordinate back = service->FromVector3ToLatLng({-100, 0, 0});
    // 1e-7 degrees of longitude is under a centimetre here.
    EXPECT_NEAR(back.longitude, kMitte.longitude, 1e-7);
}

TEST(MapData, ReadsTheRepositoryMapAndRefusesMalformedData) {
    engine::Engine e(engine::test::QuietOptions());
    auto data = MapData::ReadFile(MapData::DefaultFile());
    ASSERT_TRUE(data);
    EXPECT_GE(data->roads.size(), 5u);
    EXPECT_FALSE(data->regions.empty());
    EXPECT_FALSE(data->water.empty());
    EXPECT_FALSE(data->structures.empty());

    // In turn: cut-off text, a root that is not an object, a list that is a number, and a point
    // with one coordinate.
    for (const char* bad : {"{", "[]", R"({"roads": 3})", R"({"regions": [{"outline": [[1]]}]})"})
        EXPECT_FALSE(MapData::Parse(bad, "bad")) << bad;
    EXPECT_FALSE(MapData::ReadFile("/nonexistent/map.json"));
    int mapDataErrors = 0;
    for (const std::string& line : engine::test::LoggedErrors(e)) mapDataErrors += line.starts_with("Map data");
    // One error for each of the four bad texts and one for the absent file; the valid map above
    // must add none.
    EXPECT_EQ(mapDataErrors, 5);
}

TEST(PlayableLocationsService, AnswersInTheFrameQueueAndOnlyFromAnActiveService) {
    engine::Engine e(engine::test::QuietOptions());
    engine::SceneObject* object = engine::SceneObject::Create("Places");
    auto* service = object->AddComponent<PlayableLocationsService>();
    // The last report is complete, so only the inactive object can make it fail.
    const struct {
        bool active;
        BadLocationReport report;
        bool isError;
    } cases[] = {
        {true, {"place-1", BadLocationReason::PermanentlyClosed, "gone"}, false},
        {true, {"", BadLocationReason::Other, ""}, true},
        {true, {"place-2", BadLocationReason::Unspecified, ""}, true},
        {false, {"place-3", BadLocationReason::Other, ""}, true},
    };
    for (const auto& c : cases) {
        object->SetActive(c.active);
        std::vector<ReportResponse> answers;
        service->ReportBadLocation(c.report, [&](const ReportResponse& r) { answers.push_back(r); });
        // The answer must wait for the queue, which the next step runs.
        EXPECT_TRUE(answers.empty());
        e.Step(1);
        ASSERT_EQ(answers.size(), 1u) << c.report.PlaceId;
        EXPECT_EQ(answers[0].IsError, c.isError) << c.report.PlaceId;
        EXPECT_EQ(answers[0].ErrorText.empty(), !c.isError);
    }
    // Rejected reports are not kept; only place-1 passed.
    EXPECT_EQ(service->AcceptedReports().size(), 1u);

    object->SetActive(true);
    bool called = false;
    service->ReportBadLocation({"place-4", BadLocationReason::Other, ""}, [&](const ReportResponse&) { called = true; });
    // Destroyed while the answer is still queued, which must then be dropped although the report
    // was accepted.
    engine::Destroy(service);
    e.Step(1);
    EXPECT_FALSE(called);
}

}  // namespace

namespace {

// Checks the lookup with no, one and two services, where a shortcut could differ from a full walk
// of the scenes.
TEST(MapsServiceLookup, FindsTheFirstServiceOfTheLoadedScenesThroughReplacementAndDestruction) {
    engine::Engine e{engine::test::QuietOptions()};
    EXPECT_EQ(MapsService::FindInLoadedScenes(), nullptr);
    engine::SceneObject* first = engine::SceneObject::Create("First");
    auto* a = first->AddComponent<MapsService>();
    first->SetActive(false);  // an inactive map root still counts
    EXPECT_EQ(MapsService::FindInLoadedScenes(), a);

    // A second service on an earlier root comes first, as in a walk of the scene.
    engine::SceneObject* second = engine::SceneObject::Create("Second");
    auto* b = second->AddComponent<MapsService>();
    second->GetTransform()->SetSiblingIndex(0);
    EXPECT_EQ(MapsService::FindInLoadedScenes(), b);
    // Compares with the full search, whose answer the lookup must match.
    EXPECT_EQ(MapsService::FindInLoadedScenes(), engine::FindObjectOfType<MapsService>(true));

    engine::Destroy(b);  // a removed component is gone at once
    EXPECT_EQ(MapsService::FindInLoadedScenes(), a);
    engine::Destroy(first);
    EXPECT_EQ(MapsService::FindInLoadedScenes(), nullptr);
    e.Step();
    auto* c = engine::SceneObject::Create("Third")->AddComponent<MapsService>();
    EXPECT_EQ(MapsService::FindInLoadedScenes(), c);
    {
        // An engine made meanwhile searches its own scenes only.
        engine::Engine other{engine::test::QuietOptions()};
        // The newest engine is the current one, so the service in the outer engine is not found.
        EXPECT_EQ(MapsService::FindInLoadedScenes(), nullptr);
        auto* elsewhere = engine::SceneObject::Create("Elsewhere")->AddComponent<MapsService>();
        EXPECT_EQ(MapsService::FindInLoadedScenes(), elsewhere);
    }
    // Once the inner engine is gone, the outer one is current again and its service is still
    // found.
    EXPECT_EQ(MapsService::FindInLoadedScenes(), c);
}

}  // namespace
