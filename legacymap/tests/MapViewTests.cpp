// The map view: its recent places, pindrops, input, pins and compass.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "backend/legacy/DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/maps/MapsService.h"
#include "engine/render/Camera.h"
#include "engine/services/Prefs.h"
#include "legacymap/map/MapFocusPin.h"
#include "legacymap/map/MapPlayerPin.h"
#include "legacymap/map/MapViewManager.h"
#include "legacymap/map/PlayerPinCompass.h"
#include "legacymap/tests/LegacyTestSupport.h"

namespace legacymap::test::mapview {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::InputInjector;
using Clock = std::chrono::system_clock;

// A shown map view of a signed-in player on a settable wall clock, with one pindrop template.
struct MapView {
    // Declared before the engine because the engine's clock reads it, and members are initialised
    // in declaration order.
    Clock::time_point now = Clock::time_point(std::chrono::hours(24 * 365 * 50));
    engine::Engine e{[this] {
        engine::EngineOptions o = legacytest::Options();
        // Reads now at the time of the call, so changing that field moves the wall clock at once.
        // Frame time is separate and advances by 0.01 s per step.
        o.wallClock = [this] { return now; };
        return o;
    }()};
    backend::DatabaseManager* database = nullptr;
    MapViewManager* map = nullptr;
    engine::SceneObject* pindropTemplate = nullptr;
    std::vector<std::string> tapped;

    explicit MapView(bool show = true) {
        database = engine::SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManager>();
        database->SetAuthToken("token");
        // The template must be registered before it can be instantiated by name.
        MapViewManager::RegisterTemplate();
        map = e.GetTemplates().Instantiate(MapViewManager::TemplateName)->GetComponent<MapViewManager>();
        pindropTemplate = MapViewManager::BuildPindropTemplate(nullptr);
        // Stores key and distance as one string, for example "pin 0", so a test can check both
        // with one comparison.
        map->OnPindropTapped += [this](const std::string& key, const std::string& distance, engine::Transform*) {
            tapped.push_back(key + " " + distance);
        };
        e.Step(1);
        if (show) map->ShowMap();
        e.Step(120);  // the glide to the player ends
    }

    // Moves the wall clock without running a frame. Expiry is noticed by the view in its frame
    // update, so tests step afterwards, or leave the step out on purpose.
    void Advance(std::chrono::seconds s) { now += s; }
    // Returns null for an unknown key. ScreenPoint and Active use the result unchecked, so they
    // need a key that has been added.
    engine::SceneObject* Pindrop(const std::string& key) {
        auto it = map->pindrops().find(key);
        return it == map->pindrops().end() ? nullptr : it->second.Get();
    }
    Vector2 ScreenPoint(const std::string& key) {
        const Vector3 p = map->GetMapsCamera()->WorldToScreenPoint(Pindrop(key)->GetTransform()->Position());
        return {p.x, p.y};
    }
    Vector3 Rig() const { return map->mapsCameraRoot.Get()->Position(); }
    bool Active(const std::string& key, const char* child) {
        return Pindrop(key)->GetTransform()->Find(child)->GetSceneObject()->ActiveSelf();
    }
    // Walks through the calls that enter a place, in order: the location is made known, the entry
    // is checked by its id, then the timeout starts. After that the place is in the table of
    // recent ones.
    void Enter(const std::string& placeId) {
        PlayableLocation place;
        place.PlaceId = placeId;
        map->AddPlayableLocation(&place);
        map->CheckEnterPlayableLocation(placeId);
        map->StartPlayableLocationTimeout();
    }
};

TEST(MapViewRecent, TheTableRoundTripsAsAnObjectOfLocalTimesAndUnreadableTextsLeaveItEmpty) {
    engine::Engine e{legacytest::Options()};
    const auto a = engine::compat::DateTime::FromParts(2026, 12, 27, 16, 30, 5, 0, engine::compat::DateTimeKind::Local);
    std::map<std::string, engine::compat::DateTime> table{{"place-a", a}, {"place-b", a.AddMinutes(3)}};
    const std::string json = MapViewManager::RecentToJson(table);
    // The searched text breaks off after the seconds, because what a local time prints behind them
    // is no part of this check.
    EXPECT_NE(json.find("\"place-a\":\"2026-12-27T16:30:05"), std::string::npos) << json;
    std::map<std::string, engine::compat::DateTime> read;
    ASSERT_TRUE(MapViewManager::RecentFromJson(json, read)) << json;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read["place-a"].ticks, a.ticks);
    EXPECT_EQ(read["place-b"].ticks, a.AddMinutes(3).ticks);

    for (const char* bad : {"not json", "[]", R"({"place":5})", R"({"place":"yesterday"})", R"("text")"}) {
        // Filled with two entries before each attempt, so an empty table afterwards shows that a
        // failed read clears its output and does not just leave it untouched.
        read = table;
        EXPECT_FALSE(MapViewManager::RecentFromJson(bad, read)) << bad;
        EXPECT_TRUE(read.empty()) << bad;
    }
}

TEST(MapViewRecent, AnUnreadableStoredTableIsWarnedStartsEmptyAndIsOverwrittenAtTheNextSave) {
    engine::Engine e{legacytest::Options()};
    // Both keys are stored before the view exists, because it loads them while being instantiated;
    // no frame runs before the checks.
    e.GetPrefs().SetString(MapViewManager::recentActivatedPlayableLocationsKey, "{broken");
    e.GetPrefs().SetString(MapViewManager::deprecatedRecentActivatedPlayableLocationsKey, "{}");
    MapViewManager::RegisterTemplate();
    engine::SceneObject* view = e.GetTemplates().Instantiate(MapViewManager::TemplateName);
    auto* map = view->GetComponent<MapViewManager>();
    EXPECT_TRUE(map->recentActivatedPlayableLocations().empty());
    // The old key is removed during loading, even though the current one could not be read.
    EXPECT_FALSE(e.GetPrefs().HasKey(MapViewManager::deprecatedRecentActivatedPlayableLocationsKey));
    bool warned = false;
    for (const std::string& w : engine::test::LoggedWarnings(e))
        warned = warned || w.find("recentPlayableLocations") != std::string::npos;
    EXPECT_TRUE(warned);
    // Deactivating the view saves the table. It is empty, so "{}" replaces the unreadable text.
    view->SetActive(false);
    EXPECT_EQ(e.GetPrefs().GetString(MapViewManager::recentActivatedPlayableLocationsKey), "{}");
}

TEST(MapViewRecent, AnEnteredPlaceDrainsItsPindropAndExpiresOnTheFirstFrameAfterFiveMinutes) {
    MapView t;
    // The pindrop's key equals the place id used by Enter; that is how entering the place can gray
    // this pindrop.
    ASSERT_TRUE(t.map->AddPindrop({52.52, 13.405}, *t.pindropTemplate, "place"));
    t.Enter("place");
    ASSERT_EQ(t.map->recentActivatedPlayableLocations().count("place"), 1u);
    // Exactly 300 because the test's wall clock has not moved since the place was entered.
    EXPECT_DOUBLE_EQ(t.map->GetPlayableLocationTimeToExpire("place"), 300);

    struct Row {
        int seconds;
        bool recent;
        bool gray;
    };
    // The seconds add up: the first row checks at 299, the second at 301, one on either side of
    // the 300 limit. At 299 the gray frame replaces the normal one, and at 301 they swap back
    // while the pindrop itself stays.
    for (const Row& row : {Row{299, true, true}, Row{2, false, false}}) {
        t.Advance(std::chrono::seconds(row.seconds));
        t.e.Step(1);
        EXPECT_EQ(t.map->recentActivatedPlayableLocations().count("place") == 1, row.recent) << row.seconds;
        EXPECT_EQ(t.Active("place", "Pivot/FrameGray"), row.gray) << row.seconds;
        EXPECT_EQ(t.Active("place", "Pivot/Frame"), !row.gray) << row.seconds;
    }
    EXPECT_EQ(t.map->GetPlayableLocationTimeToExpire("place"), 0) << "unknown";
    t.Enter("place");
    // No frame runs after this jump, so the entry is still in the table. The remaining time must
    // read 0 and not -100.
    t.Advance(std::chrono::seconds(400));
    EXPECT_EQ(t.map->recentActivatedPlayableLocations().count("place"), 1u);
    EXPECT_EQ(t.map->GetPlayableLocationTimeToExpire("place"), 0) << "expired, before the frame that drops it";
}

TEST(MapViewPindrops, KeysAreUniqueUnknownKeysAreErrorsAndASecondViewDestroysItself) {
    MapView t;
    EXPECT_TRUE(t.map->AddPindrop({}, *t.pindropTemplate, "a"));
    // A repeated key is refused and the first pindrop kept, so the size stays 1.
    EXPECT_FALSE(t.map->AddPindrop({}, *t.pindropTemplate, "a"));
    EXPECT_EQ(t.map->pindrops().size(), 1u);
    EXPECT_EQ(t.map->GetPlayableLocation("nowhere"), nullptr);
    EXPECT_EQ(t.map->GetPlayableLocationPin("nowhere"), nullptr);
    EXPECT_EQ(engine::test::LoggedErrors(t.e).back(), "MapViewManager: no pindrop \"nowhere\"");

    engine::SceneObject* second = t.e.GetTemplates().Instantiate(MapViewManager::TemplateName);
    // This reference turns false when its object is destroyed, so it can be tested safely where
    // the plain pointer could not. The step lets the destruction take place, and the first view
    // must remain the instance.
    engine::Ref<engine::SceneObject> secondRef(second);
    t.e.Step(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(MapViewManager::Instance(), t.map);
}

TEST(MapViewPindrops, PindropsAreOrderedByDistanceAndTheReloadCheckDropsFarOnes) {
    MapView t;
    engine::SceneObject* root = engine::SceneObject::Create("Map");
    // Makes this coordinate the world origin, so the rows below are placed by their distance north
    // of it.
    root->AddComponent<engine::maps::MapsService>()->InitFloatingOrigin({52.52, 13.405});
    struct Row {
        const char* key;
        core::LatLng at;
    };
    // About 111 m, 22 m and 1,110 m north: the last lies beyond the 1,000 m reach once added.
    for (const Row& row : {Row{"far", {52.521, 13.405}}, Row{"near", {52.5202, 13.405}}})
        ASSERT_TRUE(t.map->AddPindrop(row.at, *t.pindropTemplate, row.key)) << row.key;
    // Refused when it is added, by the reach around the player, and therefore absent from the
    // ordered list. That list must not depend on insertion: "far" went in first and comes out
    // second.
    EXPECT_FALSE(t.map->AddPindrop({52.53, 13.405}, *t.pindropTemplate, "beyond"));
    EXPECT_EQ(t.map->GetAllPindropsOrderedByDistance(), (std::vector<std::string>{"near", "far"}));

    std::vector<std::string> removed;
    t.map->OnPindropRemoved += [&removed](const std::string& key) { removed.push_back(key); };
    // Counting north to south, "far" is about 105 + 111 = 216 m from the camera and goes, while
    // "near" is about 105 + 22 = 127 m away and stays.
    t.map->pindropDistanceThreshold = 200;  // measured from the map camera, 105 m south of the rig
    t.map->MapChunkLoaded();
    EXPECT_EQ(removed, (std::vector<std::string>{"far"}));
    EXPECT_EQ(t.map->pindrops().count("near"), 1u);
}

TEST(MapViewPindrops, ShowingRaisesItsEventAtOnceAndItsDelayedEventTenSecondsLater) {
    // Starts hidden so that the handlers are attached before the first ShowMap.
    MapView t(false);
    int shown = 0, delayed = 0;
    t.map->OnShowMap += [&shown] { ++shown; };
    t.map->OnShowMapDelayed += [&delayed] { ++delayed; };
    t.map->ShowMap();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(t.map->IsShowing());
    EXPECT_TRUE(t.map->mapObjectsRoot.Get()->ActiveSelf());
    // 990 frames are 9.9 s, just short of the delay; the 20 after them bring it to 10.1 s.
    t.e.Step(990);
    EXPECT_EQ(delayed, 0);
    t.e.Step(20);
    EXPECT_EQ(delayed, 1);
    t.map->HideMap();
    EXPECT_FALSE(t.map->IsShowing());
    EXPECT_FALSE(t.map->mapObjectsRoot.Get()->ActiveSelf());
}

TEST(MapViewInput, TapsPickPindropsOnlyWhenShortAndShown) {
    struct Row {
        const char* name;
        int heldFrames;
        bool shown;
        bool picked;
    };
    // One held frame is 0.01 s and 25 are 0.25 s, which is already too long for a tap. Each row
    // gets a fresh view, so no selection carries over.
    for (const Row& row : {Row{"short tap", 1, true, true}, Row{"long press", 25, true, false},
                           Row{"hidden map", 1, false, false}}) {
        MapView t;
        ASSERT_TRUE(t.map->AddPindrop({}, *t.pindropTemplate, "pin"));
        t.e.Step(1);
        // Worked out while the map is still shown, so the hidden row taps the very point that
        // would have hit the pindrop.
        const Vector2 at = t.ScreenPoint("pin");
        if (!row.shown) t.map->HideMap();
        InputInjector::TouchDown(0, at);
        t.e.Step(row.heldFrames);
        InputInjector::TouchUp(0);
        t.e.Step(2);
        EXPECT_EQ(t.tapped.size(), row.picked ? 1u : 0u) << row.name;
        if (!row.picked) continue;
        // The distance is horizontal, whole metres: the pin stands at the player's ground position.
        EXPECT_EQ(t.tapped[0], "pin 0") << row.name;
        EXPECT_EQ(t.map->selectedPindrop(), t.Pindrop("pin"));
        EXPECT_TRUE(t.map->focusedPindrop.Get()->GetSceneObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(t.map->focusedPindrop.Get()->Position().y, t.map->pindropElevation - 18);
    }
}

TEST(MapViewInput, ADragStaysOnTheCircleAroundThePlayerPinAndAHiddenMapDoesNotMove) {
    for (bool shown : {true, false}) {
        MapView t(shown);
        const Vector3 before = t.Rig();
        InputInjector::TouchDown(0, {540, 900});
        t.e.Step(1);
        // Twenty moves of 50 pixels take the finger 1000 pixels to the left, enough to push the
        // view up to its limit. The check below can therefore ask for the radius itself and not
        // merely for a distance within it.
        for (int i = 1; i <= 20; ++i) {
            InputInjector::TouchMove(0, {540.0f - 50.0f * static_cast<float>(i), 900});
            t.e.Step(1);
        }
        InputInjector::TouchUp(0);
        t.e.Step(1);
        if (!shown) {
            // Exact equality: a hidden map must ignore the drag completely.
            EXPECT_EQ(t.Rig(), before);
            continue;
        }
        EXPECT_NEAR(Vector3::Distance(t.Rig(), t.map->GetPlayerPinPosition()), t.map->allowedDragFromPlayerRadius,
                    1e-3f);
        EXPECT_GT(t.Rig().x, before.x) << "a drag to the left moves the view to the right";
    }
}

TEST(MapViewInput, APinchZoomsWithinItsLimitsAndAnUnturnedPinchClearsTheTurn) {
    struct Row {
        float gapFrom, gapTo, fieldOfView;
    };
    // The field of view starts at 60 and grows by 0.1 per pixel the fingers close. 500 to 400
    // gives 60 + 10 = 70. 200 to 2000 would give 60 - 180 and is held at 30; 1000 to 10 would give
    // 60 + 99 = 159 and is held at 130.
    for (const Row& row : {Row{500, 400, 70}, Row{200, 2000, 30}, Row{1000, 10, 130}}) {
        MapView t;
        t.map->GetMapsCamera()->SetFieldOfView(60);
        InputInjector::TouchDown(0, {540, 900});
        InputInjector::TouchDown(1, {540 + row.gapFrom, 900});
        // This frame records the starting gap. Without it the later move would have nothing to be
        // measured against.
        t.e.Step(1);
        InputInjector::TouchMove(1, {540 + row.gapTo, 900});
        t.e.Step(1);
        EXPECT_NEAR(t.map->GetMapsCamera()->FieldOfView(), row.fieldOfView, 1e-3f) << row.gapFrom << " " << row.gapTo;
    }

    MapView t;
    InputInjector::TouchDown(0, {400, 900});
    InputInjector::TouchDown(1, {600, 900});
    t.e.Step(1);
    // The line between the fingers goes from (200, 0) to (200, 200), hence 45.
    InputInjector::TouchMove(1, {600, 1100});  // a turn of 45 degrees
    t.e.Step(1);
    EXPECT_NEAR(t.map->turnAngle(), 45, 1e-3f);
    EXPECT_NEAR(t.map->turnAngleDelta(), 45 * MapViewManager::pinchTurnRatio, 1e-3f);
    InputInjector::TouchMove(0, {450, 900});
    InputInjector::TouchMove(1, {650, 1100});  // both fingers alike: no turn
    t.e.Step(1);
    // The fingers are still (200, 200) apart, so this frame has no turn. Both values must drop to
    // 0, otherwise the view would keep turning from the previous frame.
    EXPECT_EQ(t.map->turnAngle(), 0);
    EXPECT_EQ(t.map->turnAngleDelta(), 0);
}

TEST(MapViewInput, ThePlayerPinFollowsTheDeviceOnlyOnceItHasALocation) {
    MapView t;
    // A place the device location would not produce, so any following would show as a change.
    t.map->playerPin.Get()->SetPosition({5, 1, 5});
    t.e.Step(1);
    EXPECT_EQ(t.map->GetPlayerPinPosition(), Vector3(5, 1, 5)) << "no location service running";
    engine::Input::Location().Start();
    t.e.Step(2);
    // There is no map service in this test, so the device's coordinates convert to the world
    // origin; the height comes from playerPinElevation.
    EXPECT_EQ(t.map->GetPlayerPinPosition(), Vector3(0, t.map->playerPinElevation, 0));
}

TEST(MapViewInput, CoordinatesGoThroughTheLoadedMapServiceElseToTheWorldOrigin) {
    engine::Engine e{legacytest::Options()};
    const core::LatLng north(52.521, 13.405);
    // Without a map service the conversion yields the origin instead of failing.
    EXPECT_EQ(MapViewManager::LatLngToEngineWorldPosition(north), Vector3::Zero());
    engine::SceneObject* root = engine::SceneObject::Create("Map");
    // The service sits on an inactive object and must still be used for the conversion.
    root->SetActive(false);
    root->AddComponent<engine::maps::MapsService>()->InitFloatingOrigin({52.52, 13.405});
    const Vector3 p = MapViewManager::LatLngToEngineWorldPosition(north);
    EXPECT_NEAR(p.x, 0, 0.01f);
    EXPECT_NEAR(p.z, 111.2f, 0.5f) << "a thousandth of a degree north, in metres";
}

TEST(MapPins, PinsKeepTheirHeightTheManualPinStaysAndShowHideAreIdempotent) {
    engine::Engine e{legacytest::Options()};
    auto* focus = engine::SceneObject::Create("Focus")->AddComponent<MapFocusPin>();
    auto* player = engine::SceneObject::Create("Player")->AddComponent<MapPlayerPin>();
    auto* manual = engine::SceneObject::Create("Manual")->AddComponent<MapPlayerPin>();
    manual->_useManualPosition = true;
    for (auto* t : {focus->GetTransform(), player->GetTransform(), manual->GetTransform()}) t->SetPosition({1, 7, 1});
    // The height of 100 is dropped: the pins take x and z and keep their own y of 7. The pin with
    // the manual flag ignores the whole call.
    focus->SetPositon({4, 100, 5});
    player->SetPositon({4, 100, 5});
    manual->SetPositon({4, 100, 5});
    EXPECT_EQ(focus->GetPosition(), Vector3(4, 7, 5));
    EXPECT_EQ(player->GetPosition(), Vector3(4, 7, 5));
    EXPECT_EQ(manual->GetPosition(), Vector3(1, 7, 1));
    // Each state is requested twice in a row, so a second Show or Hide must leave things as they
    // are.
    for (bool show : {true, true, false, false}) {
        show ? focus->Show() : focus->Hide();
        EXPECT_EQ(focus->GetSceneObject()->ActiveSelf(), show);
    }
}

TEST(MapPins, TheCompassTurnsThePinTowardsTheHeadingByTheFrameTime) {
    struct Row {
        float heading;
        float afterOneFrame;  // slerp by 0.01 of the way
    };
    // One frame covers 0.01 of the way: 90 gives 0.9 and 135 gives 1.35. For 270 the shorter way
    // is 90 degrees backwards, so the angle becomes -0.9, read as 359.1.
    for (const Row& row : {Row{90, 0.9f}, Row{135, 1.35f}, Row{270, 359.1f}, Row{0, 0}}) {
        engine::Engine e{legacytest::Options()};
        auto* compass = engine::SceneObject::Create("Pin")->AddComponent<PlayerPinCompass>();
        // Adding the component is enough to switch on the device's compass, and disabling it below
        // switches it off again.
        EXPECT_TRUE(engine::Input::GetCompass().Enabled());
        InputInjector::SetCompassHeading(row.heading, row.heading);
        e.Step(1);
        EXPECT_NEAR(compass->GetTransform()->LocalEulerAngles().y, row.afterOneFrame, 0.05f) << row.heading;
        // Every frame leaves 0.99 of the remaining angle, so after 1500 frames next to nothing is
        // left. DeltaAngle compares across the wrap, where 359.99 and 0 are close.
        e.Step(1500);
        const float y = compass->GetTransform()->LocalEulerAngles().y;
        EXPECT_NEAR(engine::Mathf::DeltaAngle(y, row.heading), 0, 0.05f) << row.heading;
        compass->SetEnabled(false);
        EXPECT_FALSE(engine::Input::GetCompass().Enabled());
    }
}

}  // namespace
}  // namespace legacymap::test::mapview
