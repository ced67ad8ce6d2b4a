/*
 * Drives the map wrapper, its camera, ground and road label parts, the load error rules and the
 * light wrapper inside a real engine instance, with map data parsed from a literal. MapRig wires a
 * whole wrapper by hand and counts its events, Labeller runs the road labeller alone, and the
 * plain tests build just the parts they need. Each test has its Engine before it creates scene
 * objects, and time moves on through Step or StepSeconds. The order the wrapper tests keep is
 * parts first, then Setup, Enable and Init; Disable ends a session, and a later Enable and Init
 * start a new one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/maps/MapData.h"
#include "engine/maps/MapsService.h"
#include "engine/maps/PlayableLocationsService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TextLabel3D.h"
#include "host/log/DeveloperLog.h"
#include "legacymap/map/MapCameraManager.h"
#include "legacymap/map/MapGroundManager.h"
#include "legacymap/map/MapLabel.h"
#include "legacymap/map/MapRoadLabeller.h"
#include "legacymap/map/MapServiceSupport.h"
#include "legacymap/map/MapStyleCollection.h"
#include "legacymap/map/MapWrapper.h"
#include "legacymap/map/MapWrapperLight.h"
#include "legacymap/tests/LegacyTestSupport.h"

namespace legacymap::test {
namespace {

using engine::Vector3;
using engine::maps::MapLoadErrorArgs;
using engine::maps::MapLoadErrorCode;

// Starting coordinate for both the full and the light wrapper. The roads in the map data begin
// here or within 0.0003 degrees of it, so one load around this point covers them.
const core::LatLng kMitte(52.5200, 13.4050);

// Two roads near the coordinate, one of them in two segments, and a building.
const char* kMapData = R"({"roads": [
  {"name": "Lindenweg", "segments": [[[52.5200, 13.4050], [52.5200, 13.4056]], [[52.5200, 13.4056], [52.5200, 13.4062]]]},
  {"name": "Kranichstraße", "segments": [[[52.5203, 13.4050], [52.5207, 13.4050]]]}],
 "structures": [{"name": "Haus", "footprint": [[52.5201, 13.4051], [52.5201, 13.4052], [52.5202, 13.4052]], "height": 9}]})";

// Collects developer log lines so that tests can count and search them. Both handlers capture
// this, so a Logs has to stay where it was built: a copy would receive nothing.
struct Logs {
    std::vector<std::string> warnings, errors;
    Logs() {
        host::DeveloperLog::OnWarning() += [this](const std::string& v, engine::SceneObject*) { warnings.push_back(v); };
        host::DeveloperLog::OnError() += [this](const std::string& v, engine::SceneObject*) { errors.push_back(v); };
    }
};

// Builds a named map segment in which each inner vector becomes one line. An empty outer vector
// gives a segment with no lines at all, which is not the same as a segment holding a line with too
// few points.
engine::maps::Segment MakeSegment(std::string name, std::vector<std::vector<engine::Vector2>> lines) {
    engine::maps::Segment segment{{std::move(name)}, {}};
    for (auto& l : lines) segment.Lines.push_back({std::move(l)});
    return segment;
}

// A label template under an inactive holder, as a map template keeps it.
MapLabel* MakeLabelTemplate() {
    // The holder is switched off while the label keeps its own active flag. The template is
    // therefore hidden only through its parent.
    engine::SceneObject* holder = engine::SceneObject::Create("Templates");
    holder->SetActive(false);
    engine::SceneObject* label = engine::SceneObject::Create("Label");
    label->GetTransform()->SetParent(holder->GetTransform(), false);
    auto* mapLabel = label->AddComponent<MapLabel>();
    // The text component is added after the label and linked by hand, so the label has its text
    // before the template is used.
    mapLabel->_text = label->AddComponent<engine::TextLabel3D>();
    return mapLabel;
}

// A complete map with its parts attached, set up and enabled but not yet initialised. The raw
// pointers refer to components on scene objects created in SetUp, and the fixture does not delete
// them.
struct MapRig : ::testing::Test {
    engine::Engine e{legacytest::Options()};
    Logs logs;
    MapWrapper* wrapper = nullptr;
    MapCameraManager* camera = nullptr;
    MapGroundManager* ground = nullptr;
    MapRoadLabeller* labeller = nullptr;
    // Totals over the whole test, raised by the handlers attached in SetUp. They are not reset
    // between two Init calls, so later expectations include the earlier loads.
    int inits = 0, initsDone = 0, updates = 0, sections = 0, segments = 0, unsupported = 0;

    // Stops short of Init, so a test can check what happens before the services exist or inject
    // load errors first.
    void SetUp() override {
        engine::maps::MapsService::UseMapData(engine::maps::MapData::Parse(kMapData, "fixture"));
        engine::SceneObject* root = engine::SceneObject::Create("Map");
        wrapper = root->AddComponent<MapWrapper>();
        auto child = [root](const char* name) {
            engine::SceneObject* o = engine::SceneObject::Create(name);
            o->GetTransform()->SetParent(root->GetTransform(), false);
            return o;
        };
        wrapper->_mapSegements = child("Segments");
        engine::SceneObject* rig = child("CameraRig");
        // The height of 200 is what the camera move test later expects to survive a move to
        // another height.
        rig->GetTransform()->SetPosition({0, 200, 0});
        camera = rig->AddComponent<MapCameraManager>();
        engine::SceneObject* lens = engine::SceneObject::Create("Camera");
        lens->GetTransform()->SetParent(rig->GetTransform(), false);
        // A pitch of 90 degrees points the lens straight down, so the middle of the screen looks
        // at the ground directly below the rig.
        lens->GetTransform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
        camera->SetCamera(lens->AddComponent<engine::Camera>());
        engine::SceneObject* groundObject = child("Ground");
        ground = groundObject->AddComponent<MapGroundManager>();
        groundObject->AddComponent<engine::BoxCollider>()->SetSize({2000, 0.1f, 2000});
        labeller = child("Roads")->AddComponent<MapRoadLabeller>();
        labeller->_templateLabel = MakeLabelTemplate();
        wrapper->_mapCameraManger = camera;
        wrapper->_groundManager = ground;
        wrapper->_roadLabeler = labeller;
        wrapper->_mapStyleCollection = std::make_shared<MapStyleCollection>();
        wrapper->_mapStyleCollection->roadMaterial = engine::Material::Create("Standard");
        wrapper->OnInit += [this] { ++inits; };
        wrapper->OnInitDone += [this] { ++initsDone; };
        wrapper->OnUpdateMap += [this] { ++updates; };
        wrapper->OnLoadSection += [this] { ++sections; };
        wrapper->OnCreateSegment += [this](engine::SceneObject*) { ++segments; };
        wrapper->OnErrorUnsupportedClientVersion += [this] { ++unsupported; };
        wrapper->SetCoordinates(kMitte);
        // Setup comes after the assignments above because it logs an error for an unset style set,
        // labeller, camera manager or ground manager.
        wrapper->Setup();
        wrapper->Enable();
    }
    // Gives the road names in the labeller's own order. A missing road list and an empty one both
    // come back as an empty vector.
    std::vector<std::string> Labels() const {
        std::vector<std::string> names;
        if (const auto* roads = labeller->Roads())
            for (const auto& road : *roads) names.push_back(road->GetRoadName());
        return names;
    }
};

TEST_F(MapRig, InitLoadsStyledRoadsWithLabelsAndNoBuildings) {
    wrapper->Init();
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(initsDone, 1);
    EXPECT_EQ(sections, 1);
    EXPECT_EQ(updates, 1);
    // Two segments for Lindenweg and one for Kranichstraße make three, yet only two labels follow,
    // because segments of one name share a road.
    EXPECT_EQ(segments, 3);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Lindenweg", "Kranichstraße"}));
    // The map data does hold this building, so its absence shows that structures are left out, not
    // that there was nothing to load.
    EXPECT_EQ(wrapper->_mapSegements->GetTransform()->Find("Haus"), nullptr);
    ASSERT_TRUE(wrapper->GetMapsService());
    EXPECT_FALSE(wrapper->GetMapsService()->ModeledStructuresEnabled());
    EXPECT_TRUE(wrapper->GetPlayableLocationsService());
    // The labels turn with the map camera.
    EXPECT_EQ(labeller->FaceTransform.Get(), camera->GetCamera()->GetTransform());
    EXPECT_TRUE(logs.errors.empty());

    // Round trip through the service's floating origin.
    const core::LatLng back = wrapper->WorldPositionToLatLng(wrapper->LatLngToWorldPosition(core::LatLng(52.521, 13.407)));
    // A billionth of a degree of latitude is about a tenth of a millimetre on the ground, so this
    // checks the conversion closely while allowing for rounding.
    EXPECT_NEAR(back.Lat, 52.521, 1e-9);
    EXPECT_NEAR(back.Lng, 13.407, 1e-9);
}

TEST_F(MapRig, TheFixedStepReloadsOnlyBeyondThreeHundredUnitsHorizontally) {
    wrapper->Init();
    // The rows build on each other. Init has already counted one update at the origin. The move to
    // 300.01 reloads and becomes the new reference, so 600 is only 299.99 away and does nothing,
    // while 600.02 is 300.01 away and reloads again.
    const struct {
        Vector3 center;
        int updates;
    } moves[] = {
        {{300, 0, 0}, 1},       // exactly at the threshold
        {{0, 5000, 0}, 1},      // height alone
        {{0, 0, -300}, 1},
        {{300.01f, 0, 0}, 2},   // farther: reloads, and the load moves with it
        {{600, 0, 0}, 2},
        {{600.02f, 0, 0}, 3},
    };
    for (const auto& m : moves) {
        wrapper->SetCenter(m.center);
        // Two steps rather than one: if a reload did not move the reference point, the second step
        // would reload again and the count would be too high.
        e.Step(2);
        EXPECT_EQ(updates, m.updates) << m.center.x << "," << m.center.y << "," << m.center.z;
    }
}

TEST_F(MapRig, InitAfterDisableMakesFreshServicesAndReportsInitDoneAgain) {
    wrapper->Init();
    // These references turn false once their object is destroyed, so they can be tested after
    // Disable, when a raw pointer would dangle.
    engine::Ref<engine::maps::MapsService> first(wrapper->GetMapsService());
    engine::Ref<engine::SceneObject> firstRoot(wrapper->_mapSegements.Get());
    wrapper->Disable();
    EXPECT_FALSE(first);
    EXPECT_FALSE(firstRoot);  // with everything loaded under it
    // Disable puts a new root of the same name in place of the destroyed one. Without it the next
    // Init would have nowhere to put its services.
    ASSERT_TRUE(wrapper->_mapSegements);
    EXPECT_EQ(wrapper->_mapSegements->Name(), "Segments");
    EXPECT_TRUE(Labels().empty());

    wrapper->Enable();
    wrapper->Init();
    EXPECT_TRUE(wrapper->GetMapsService());
    EXPECT_EQ(inits, 2);
    EXPECT_EQ(initsDone, 2);
    EXPECT_EQ(Labels().size(), 2u);

    // LoadMap raises no OnInit and no second OnInitDone.
    wrapper->LoadMap();
    EXPECT_EQ(inits, 2);
    EXPECT_EQ(initsDone, 2);
    // One section from each of the two Init calls and one from the direct LoadMap.
    EXPECT_EQ(sections, 3);
}

TEST_F(MapRig, TheFixedStepDoesNothingBeforeTheServiceExists) {
    // Well past the 300 unit threshold, so distance alone would call for a reload; only the
    // missing service holds it back.
    wrapper->SetCenter({1000, 0, 0});
    e.Step(3);
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(wrapper->GetMapsService());
}

// A wrapper with no parts must get through its whole life cycle, logging what is missing instead
// of failing.
TEST(MapWrapper, UnsetPartsAreLoggedAndTheirStepsSkipped) {
    engine::Engine e(legacytest::Options());
    Logs logs;
    auto* wrapper = engine::SceneObject::Create("Map")->AddComponent<MapWrapper>();
    int updates = 0;
    wrapper->OnUpdateMap += [&] { ++updates; };
    wrapper->Setup();
    EXPECT_EQ(logs.errors.size(), 4u);  // style set, labeller, camera manager, ground manager
    wrapper->Enable();
    wrapper->Init();
    // The count is cumulative: the four errors from Setup plus one from Init.
    EXPECT_EQ(logs.errors.size(), 5u);  // no root for the services
    EXPECT_FALSE(wrapper->GetMapsService());
    // The update event is still raised although no service was made, so listeners cannot take it
    // as proof that a map was loaded.
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(std::isinf(wrapper->CameraScreenPointToWorldPoint({1, 1}).x));
    // Nothing is checked after these calls; the test is that moving, disabling and stepping
    // without a camera or services return normally.
    wrapper->MoveCamera({1, 0, 1});
    wrapper->Disable();
    e.Step(2);
}

TEST(MapLoadErrors, TheRetryFlagAndTheLogLevelFollowAttemptsAndRetriability) {
    engine::Engine e(legacytest::Options());
    Logs logs;
    // An unsupported client is reported, never retried and not logged. For the other codes, retry
    // holds up to attempt 5 and stops at 6, whether or not the error is retriable. The log level
    // needs both: a warning if the error is retriable and will be retried, otherwise an error. So
    // attempt 1 of a non-retriable error is retried but logged as an error.
    const struct {
        int attempts;
        bool retriable;
        MapLoadErrorCode code;
        bool retry, warning, reported;
    } rows[] = {
        {1, true, MapLoadErrorCode::NetworkError, true, true, false},
        {5, true, MapLoadErrorCode::NetworkError, true, true, false},
        {6, true, MapLoadErrorCode::NetworkError, false, false, false},
        {7, true, MapLoadErrorCode::ServerError, false, false, false},
        {1, false, MapLoadErrorCode::ServerError, true, false, false},
        {5, false, MapLoadErrorCode::Unknown, true, false, false},
        {1, true, MapLoadErrorCode::ClientVersionUnsupported, false, false, true},
    };
    for (const auto& r : rows) {
        logs.warnings.clear();
        logs.errors.clear();
        MapLoadErrorArgs args;
        args.Attempts = r.attempts;
        args.IsRetriable = r.retriable;
        args.DetailedErrorCode = r.code;
        // The message carries a key in its address. The log line must name the attempt and the
        // code but never repeat this text.
        args.Message = "https://maps.example/tiles?key=SECRET";
        EXPECT_EQ(mapservice::HandleLoadError(args, nullptr), r.reported) << r.attempts;
        EXPECT_EQ(args.Retry, r.retry) << r.attempts << r.retriable;
        EXPECT_EQ(logs.warnings.size(), r.warning ? 1u : 0u) << r.attempts << r.retriable;
        EXPECT_EQ(logs.errors.size(), !r.warning && !r.reported ? 1u : 0u) << r.attempts << r.retriable;
        // Takes whichever list received the line. For a reported row both are empty and the loop
        // does not run.
        for (const auto& line : logs.warnings.empty() ? logs.errors : logs.warnings) {
            EXPECT_NE(line.find("attempts " + std::to_string(r.attempts)), std::string::npos) << line;
            EXPECT_NE(line.find(engine::maps::ToString(r.code)), std::string::npos) << line;
            EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
        }
    }
}

TEST_F(MapRig, LoadErrorsRetryUpToTheSixthAttemptAndAnOldClientIsOnlyReported) {
    MapLoadErrorArgs error;
    error.IsRetriable = true;
    error.DetailedErrorCode = MapLoadErrorCode::NetworkError;
    // Three failures stay within the five attempts that are retried, so a single Init gets through
    // them by itself, with one warning for each.
    engine::maps::MapsService::InjectLoadError(error, 3);
    wrapper->Init();
    EXPECT_EQ(logs.warnings.size(), 3u);
    EXPECT_EQ(initsDone, 1);  // the fourth attempt loaded

    logs.warnings.clear();
    // One injected error is enough here, since this code is not retried. It reaches the caller
    // through the event and leaves both logs empty.
    error.DetailedErrorCode = MapLoadErrorCode::ClientVersionUnsupported;
    engine::maps::MapsService::InjectLoadError(error, 1);
    wrapper->LoadMap();
    EXPECT_EQ(unsupported, 1);
    EXPECT_TRUE(logs.warnings.empty());
    EXPECT_TRUE(logs.errors.empty());
}

TEST_F(MapRig, ScreenPointsMeetTheGroundOrGivePositiveInfinity) {
    wrapper->Init();
    e.Step(1);
    const engine::Camera* lens = camera->GetCamera();
    // The rig stands above the origin and looks straight down, so the middle pixel has to land at
    // x 0 and z 0.
    const Vector3 hit = wrapper->CameraScreenPointToWorldPoint({lens->PixelWidth() / 2.0f, lens->PixelHeight() / 2.0f});
    EXPECT_NEAR(hit.x, 0, 0.01);
    EXPECT_NEAR(hit.z, 0, 0.01);
    // Looking up, away from the ground.
    camera->GetCamera()->GetTransform()->SetRotation(engine::Quaternion::Euler(-90, 0, 0));
    // A miss is signalled in the returned point itself, so a caller must test for infinity before
    // using it as a position.
    const Vector3 miss = wrapper->CameraScreenPointToWorldPoint({10, 10});
    EXPECT_TRUE(std::isinf(miss.x) && miss.x > 0 && std::isinf(miss.y) && std::isinf(miss.z));
}

TEST_F(MapRig, CameraMovesRecentreTheViewAndCarryTheGround) {
    wrapper->Init();
    // The requested height of 900 is dropped; only x and z are taken over.
    camera->MoveTo({120, 900, -40});
    EXPECT_EQ(camera->GetPosition().y, 200);  // the rig keeps its height
    EXPECT_NEAR(wrapper->GetCenter().x, 120, 0.01);
    EXPECT_NEAR(wrapper->GetCenter().z, -40, 0.01);
    EXPECT_NEAR(ground->GetTransform()->Position().x, 120, 0.01);
    // The ground takes the rig's full position, including its height of 200.
    EXPECT_NEAR(ground->GetTransform()->Position().y, 200, 0.01);
}

TEST(MapCameraManager, AGlideEndsTwiceAtTheTargetThenCallsBackAndANewOneStartsWhereTheOldStopped) {
    engine::Engine e(legacytest::Options());
    auto* manager = engine::SceneObject::Create("Rig")->AddComponent<MapCameraManager>();
    // Holds the position at each update event, so the order and the repetition of the final
    // updates can be checked.
    std::vector<Vector3> reported;
    manager->OnUpdatePosition += [&] { reported.push_back(manager->GetPosition()); };
    int done = 0;
    // This glide is replaced before it ends, so its callback must not run; the zero count further
    // down confirms that.
    manager->MoveToTween({100, 50, 0}, [&] {
        ++done;
        EXPECT_EQ(reported.size() >= 2 ? reported[reported.size() - 2] : Vector3(), Vector3(100, 0, 0));
    });
    e.StepSeconds(0.3);
    const Vector3 midway = manager->GetPosition();
    EXPECT_GT(midway.x, 50);  // eased out: most of the way after a third of the time
    EXPECT_LT(midway.x, 100);
    // Starts while the first glide is still under way. Two seconds are then enough for it to
    // finish, and it ends on its own target with no pull from the old one.
    manager->MoveToTween({0, 0, 100});
    e.StepSeconds(2);
    EXPECT_EQ(done, 0);  // the first glide was abandoned
    EXPECT_EQ(manager->GetPosition(), Vector3(0, 0, 100));
    ASSERT_GE(reported.size(), 2u);
    // The last two updates carry the same position: the glide reaches the target and then reports
    // it once more.
    EXPECT_EQ(reported[reported.size() - 1], reported[reported.size() - 2]);

    // Cleared so that the last two entries can only come from the glide that follows.
    reported.clear();
    manager->MoveToTween({10, 0, 10}, [&] { ++done; });
    e.StepSeconds(2);
    EXPECT_EQ(done, 1);
    ASSERT_GE(reported.size(), 2u);
    EXPECT_EQ(reported.back(), Vector3(10, 0, 10));
    EXPECT_EQ(reported[reported.size() - 2], Vector3(10, 0, 10));
    EXPECT_FALSE(manager->IsGliding());
}

TEST(MapGroundManager, PointerEventsGoToTheSetCallbacksOnly) {
    engine::Engine e(legacytest::Options());
    auto* ground = engine::SceneObject::Create("Ground")->AddComponent<MapGroundManager>();
    engine::PointerEventData data;
    data.position = {12, 34};
    ground->OnPointerDown(data);  // nothing set: nothing happens
    ground->OnDrag(data);
    std::vector<engine::Vector2> downs, ups, drags;
    ground->onPointerDown += [&](engine::Vector2 p) { downs.push_back(p); };
    ground->onPointerUp += [&](engine::Vector2 p) { ups.push_back(p); };
    ground->onDrag += [&](engine::Vector2 p) { drags.push_back(p); };
    ground->OnPointerDown(data);
    ground->OnDrag(data);
    ground->OnDrag(data);
    ground->OnPointerUp(data);
    // One, not two: the press made before a callback was attached is not kept and delivered later.
    EXPECT_EQ(downs.size(), 1u);
    EXPECT_EQ(drags.size(), 2u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0], engine::Vector2(12, 34));

    int overs = 0;
    ground->onPointerOver += [&](engine::Vector2) { ++overs; };
    ground->OnPointerEnter(data);
    e.Step(3);
    ground->OnPointerExit(data);
    e.Step(3);
    // Hovering repeats once per step between enter and exit. Three steps inside count; the three
    // after the exit add nothing.
    EXPECT_EQ(overs, 3);
}

// The road labeller by itself, without a wrapper or a map service, so segments are fed in by hand
// and their positions are exact.
struct Labeller : ::testing::Test {
    engine::Engine e{legacytest::Options()};
    Logs logs;
    MapRoadLabeller* labeller = nullptr;

    void SetUp() override {
        labeller = engine::SceneObject::Create("Roads")->AddComponent<MapRoadLabeller>();
        labeller->_templateLabel = MakeLabelTemplate();
        labeller->Setup();
        labeller->Enable();
    }
    // Stands in for a loaded segment's object. Line points are relative to it: a point's x is
    // added to the world x and its y to the world z, while the height comes from the object. The
    // point (0, 4) on an object at the origin is therefore (0, 0, 4).
    engine::SceneObject* SegmentAt(Vector3 position) {
        engine::SceneObject* o = engine::SceneObject::Create("Segment");
        o->GetTransform()->SetPosition(position);
        return o;
    }
};

TEST_F(Labeller, PlacesOneLabelPerRoadNearTheMiddleOfItsFirstSegment) {
    // The object sits at (100, 7, 200), so the expected labels are the line's chosen midpoint plus
    // that offset: 5 becomes 105 and 15 becomes 115.
    const struct {
        const char* what;
        std::vector<engine::Vector2> line;
        Vector3 at;
        bool placed;
    } cases[] = {
        {"two vertices: their midpoint", {{0, 0}, {10, 0}}, {105, 7, 200}, true},
        // Midpoints (5,0), (15,0), (30,0): their mean is (16.7,0); the nearest is (15,0).
        {"the piece midpoint nearest the mean", {{0, 0}, {10, 0}, {20, 0}, {40, 0}}, {115, 7, 200}, true},
        {"one vertex: no midpoint", {{3, 3}}, {0, 0, 0}, false},
        {"no line", {}, {0, 0, 0}, false},
    };
    int i = 0;
    for (const auto& c : cases) {
        // The names run from Road 0 to Road 3. The last one is the case without a line, which is
        // used again after the loop.
        const std::string name = "Road " + std::to_string(i++);
        auto segment = c.line.empty() ? MakeSegment(name, {}) : MakeSegment(name, {c.line});
        labeller->AddRoadSegment(SegmentAt({100, 7, 200}), segment);
        MapRoad* road = labeller->GetRoadFromName(name);
        // The road is registered even when its segment offers no place for a label, so callers
        // must check the placed flag before using the position.
        ASSERT_NE(road, nullptr) << c.what;
        EXPECT_EQ(road->isLabelPositionPlaced, c.placed) << c.what;
        if (c.placed) {
            EXPECT_EQ(road->GetLabelPosition(), c.at) << c.what;  // offset by the segment object
        }
        EXPECT_EQ(road->GetLabel()->GetSceneObject()->Name(), "Label - " + name);
        EXPECT_TRUE(road->GetLabel()->GetSceneObject()->ActiveSelf());
    }
    // An unplaced road is placed by its next segment with a line.
    labeller->AddRoadSegment(SegmentAt({0, 0, 0}), MakeSegment("Road 3", {{{0, 0}, {0, 8}}}));
    EXPECT_TRUE(labeller->GetRoadFromName("Road 3")->isLabelPositionPlaced);
    EXPECT_EQ(labeller->GetRoadFromName("Road 3")->GetLabelPosition(), Vector3(0, 0, 4));
    // Still four, because the extra segment joined Road 3 instead of adding a road.
    EXPECT_EQ(labeller->Roads()->size(), 4u);
}

TEST_F(Labeller, SegmentsOfOneNameShareTheFirstPlacedLabelAndAnEmptyNameNeverShows) {
    labeller->AddRoadSegment(SegmentAt({0, 0, 0}), MakeSegment("Lindenweg", {{{0, 0}, {10, 0}}}));
    labeller->AddRoadSegment(SegmentAt({50, 0, 0}), MakeSegment("Lindenweg", {{{0, 0}, {10, 0}}}));
    ASSERT_EQ(labeller->Roads()->size(), 1u);
    // The second segment alone would have put the label at x 55. The first placement wins, so a
    // label does not jump as more of its road loads.
    EXPECT_EQ(labeller->GetRoadFromName("Lindenweg")->GetLabelPosition(), Vector3(5, 0, 0));

    labeller->AddRoadSegment(SegmentAt({0, 0, 0}), MakeSegment("", {{{0, 0}, {2, 0}}}));
    labeller->AddRoadSegment(SegmentAt({9, 0, 0}), MakeSegment("", {{{0, 0}, {2, 0}}}));
    // Both unnamed segments share a road under the empty name. It counts like any other road, but
    // its label object stays inactive.
    EXPECT_EQ(labeller->Roads()->size(), 2u);
    MapLabel* unnamed = labeller->GetRoadFromName("")->GetLabel();
    EXPECT_FALSE(unnamed->GetSceneObject()->ActiveSelf());
    // Enabling again brings the named labels back, and must not switch on the unnamed one along
    // with them. The roads themselves survive the round trip.
    labeller->Disable();
    labeller->Enable();
    EXPECT_FALSE(unnamed->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(labeller->GetRoadFromName("Lindenweg")->GetLabel()->GetSceneObject()->ActiveSelf());
}

TEST_F(Labeller, RoadsBeyondTheRadiusGoAndComeBackAfresh) {
    const struct {
        const char* name;
        Vector3 at;  // the label: the midpoint of (0,0)-(2,0) at the object
        bool stays;
    } roads[] = {
        {"exactly at the radius", {2, 0, 0}, true},
        {"at the radius, high above", {-1, 500, -4}, true},  // (-1,-4) + (1,0) = distance 5 on the ground
        {"just beyond", {4.01f, 0, 0}, false},
    };
    for (const auto& r : roads) labeller->AddRoadSegment(SegmentAt(r.at), MakeSegment(r.name, {{{0, 0}, {2, 0}}}));
    // Taken before the removal, so that the loop below can tell whether each label object was
    // destroyed together with its road.
    std::vector<engine::Ref<engine::SceneObject>> labels;
    for (const auto& r : roads) labels.emplace_back(labeller->GetRoadFromName(r.name)->GetLabel()->GetSceneObject());
    labeller->RemoveRoadsOutside({0, 0, 0}, 5);
    for (size_t i = 0; i < std::size(roads); ++i) {
        EXPECT_EQ(labeller->GetRoadFromName(roads[i].name) != nullptr, roads[i].stays) << roads[i].name;
        EXPECT_EQ(static_cast<bool>(labels[i]), roads[i].stays) << roads[i].name;
    }
    // The name is free again, and the position comes from the new line alone: the midpoint of (0,
    // 0) and (4, 0) at the origin.
    labeller->AddRoadSegment(SegmentAt({0, 0, 0}), MakeSegment("just beyond", {{{0, 0}, {4, 0}}}));
    EXPECT_EQ(labeller->GetRoadFromName("just beyond")->GetLabelPosition(), Vector3(2, 0, 0));

    // With a radius of zero, every label that is not exactly at the centre is outside, which
    // covers the three left here.
    labeller->RemoveRoadsOutside({0, 0, 0}, 0);  // an unloaded map
    EXPECT_TRUE(labeller->Roads()->empty());
}

TEST_F(Labeller, LabelsTurnWithTheFaceTransformsPitchAndYawOnly) {
    engine::SceneObject* face = engine::SceneObject::Create("Camera");
    face->GetTransform()->SetRotation(engine::Quaternion::Euler(30, 45, 20));
    labeller->FaceTransform = face->GetTransform();
    labeller->AddRoadSegment(SegmentAt({0, 0, 0}), MakeSegment("Lindenweg", {{{0, 0}, {2, 0}}}));
    e.Step(1);
    const engine::Quaternion turned = labeller->GetRoadFromName("Lindenweg")->GetLabel()->GetTransform()->Rotation();
    // Compares the rotations as one angle, because different Euler triples can describe the same
    // turn. The 20 degrees of roll must be gone, which keeps the text level.
    EXPECT_NEAR(engine::Quaternion::Angle(turned, engine::Quaternion::Euler(30, 45, 0)), 0, 0.01);
}

TEST(MapWrapperLight, ReportsBadPointsAndRestoresTheServiceObjectsState) {
    engine::Engine e(legacytest::Options());
    auto* light = engine::SceneObject::Create("Light")->AddComponent<MapWrapperLight>();
    light->LatLng = kMitte;
    std::vector<MapStatus> answers;
    // Appends each answer, so a callback that ran twice would show up as a wrong count.
    auto record = [&](const MapStatus& s) { answers.push_back(s); };

    // Without a service the error arrives during the call itself; no step is needed before it is
    // checked.
    light->ReportBadPoint("place-1", "Other", "", record);  // before Init: no service
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsError);

    int inits = 0;
    light->OnInit += [&] { ++inits; };
    light->Init();
    EXPECT_EQ(inits, 1);
    ASSERT_TRUE(light->GetPlayableLocationsService());
    // The all-lowercase key is accepted too. Starting once inactive and once active shows that the
    // object's earlier state is restored, not simply set to one value.
    const struct {
        const char* key;
        bool wasActive;
        bool isError;
    } cases[] = {
        {"permanentlyclosed", false, false},
        {"NotOpenToPublic", true, false},
        {"Closed", true, true},  // names no reason: nothing is sent
    };
    for (const auto& c : cases) {
        answers.clear();
        engine::SceneObject* object = light->GetSceneObject();
        object->SetActive(c.wasActive);
        light->ReportBadPoint("place-2", c.key, "details", record);
        e.Step(1);
        ASSERT_EQ(answers.size(), 1u) << c.key;
        EXPECT_EQ(answers[0].IsError, c.isError) << c.key;
        EXPECT_EQ(object->ActiveSelf(), c.wasActive) << c.key;
    }
    // Only the two rows with a valid reason arrive. The report made before Init and the one with
    // an unknown reason never reach the service.
    EXPECT_EQ(light->GetPlayableLocationsService()->AcceptedReports().size(), 2u);

    // Set explicitly, so the Disable check does not depend on the state the last row of the table
    // left behind.
    light->GetSceneObject()->SetActive(true);
    light->Disable();
    EXPECT_FALSE(light->GetMapsService());
    EXPECT_FALSE(light->GetPlayableLocationsService());
}

}  // namespace
}  // namespace legacymap::test
