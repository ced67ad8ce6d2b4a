// Floating map labels: setup, fades, the view factor, group operations and the road labellers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel3D.h"
#include "legacymap/map/Label.h"
#include "legacymap/map/MapViewManager.h"
#include "legacymap/map/RoadLabeller.h"
#include "legacymap/map/ZarvoCoreRoadLabeller.h"
#include "legacymap/map/ZarvoCoreLabel.h"
#include "legacymap/tests/LegacyTestSupport.h"

namespace legacymap::test::labels {
namespace {

using engine::Vector3;

// A label object with a canvas group at alpha 0.5 and, unless told otherwise, a text child.
template <class L = Label>
L* MakeLabel(const char* name, bool withText = true) {
    // The object is active from the start, so the label component is added before its text is
    // assigned. Tests set flags such as StartFadedOut on the returned label and then step the
    // engine, which works because the flag takes effect with the first frame.
    engine::SceneObject* object = engine::SceneObject::Create(name);
    // Half alpha differs from both ends of a fade, so a test can tell an untouched label (0.5)
    // from one set to 0 or 1.
    object->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    auto* label = object->AddComponent<L>();
    if (withText) {
        engine::SceneObject* text = engine::SceneObject::Create("Text");
        text->GetTransform()->SetParent(object->GetTransform(), false);
        // The branch not taken is discarded at compile time for the given L. The two label kinds
        // keep their text in different members of different types, so a plain if would have to
        // compile both assignments.
        if constexpr (std::is_same_v<L, ZarvoCoreLabel>)
            label->TextPro = text->AddComponent<engine::TextLabel3D>();
        else
            label->Text = text->AddComponent<engine::Text>();
    }
    return label;
}

// Reads the canvas group, which is where a label's fade becomes visible. The object must carry
// one, as those from MakeLabel do.
float Alpha(Label* label) {
    return label->GetSceneObject()->GetComponent<engine::CanvasGroup>()->Alpha();
}

TEST(MapLabels, ALabelStartsFadedOutOnlyWhenToldAndTheMapsLabelAlwaysStartsVisible) {
    engine::Engine e{legacytest::Options()};
    Label* plain = MakeLabel("Plain");
    Label* faded = MakeLabel("Faded");
    faded->StartFadedOut = true;
    ZarvoCoreLabel* map = MakeLabel<ZarvoCoreLabel>("Map");
    // Set on purpose although it should have no effect: the map's label must end at 1, neither at
    // 0 as the flag asks nor at the 0.5 it was built with.
    map->StartFadedOut = true;
    e.Step(1);
    EXPECT_FLOAT_EQ(Alpha(plain), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(faded), 0);
    EXPECT_FLOAT_EQ(faded->AlphaMultiplier, 0);
    EXPECT_FLOAT_EQ(Alpha(map), 1);
    // Both kinds of label enter the same shared list, hence 3.
    EXPECT_EQ(Label::AllLabels().size(), 3u);
}

TEST(MapLabels, AFadeEndsExactlyAtItsEndValueOnTheFrameItsTimerPassesTheFadeTime) {
    for (bool fadeIn : {true, false}) {
        engine::Engine e{legacytest::Options()};
        Label* label = MakeLabel("Label");
        // The first frame passes before the fade is asked for, so the label's own start cannot
        // overwrite the alpha of the running fade.
        e.Step(1);
        fadeIn ? label->StartFadingIn() : label->StartFadingOut();
        float before = -1;
        // Keeps the timer value from before the last step. With 0.01 s frames and a fade time of,
        // say, 0.255, the final step would take the timer from 0.25 to 0.26: below the limit
        // before it, at or past it afterwards. A fade that ran one frame too long would fail the
        // first check.
        while (label->IsFading) {
            before = label->FadeTimer;
            e.Step(1);
        }
        EXPECT_LT(before, label->FadeTime);
        EXPECT_GE(label->FadeTimer, label->FadeTime);
        // Compared exactly, not within a tolerance: the timer may overshoot the fade time, but the
        // alpha has to land on 1 or 0.
        EXPECT_EQ(Alpha(label), fadeIn ? 1.0f : 0.0f);
    }
}

TEST(MapLabels, TheViewFactorFollowsTheAngleToTheCamera) {
    struct Row {
        float angle, factor;
    };
    // Up to 45 degrees a value t falls linearly from 1 to 0.1 and the factor is sin(t * pi / 2):
    // at 22.5 degrees t is 0.55 and the factor about 0.76, at 45 degrees t is 0.1 and the factor
    // about 0.156. Past 45 degrees it is a flat 0.1, so there is a small jump between 45 and 46.
    for (const Row& row : {Row{0, 1}, Row{46, 0.1f}, Row{90, 0.1f}, Row{45, std::sin(0.1f * 3.14159274f / 2)},
                           Row{22.5f, std::sin(0.55f * 3.14159274f / 2)}})
        EXPECT_NEAR(Label::ViewFactor(row.angle), row.factor, 1e-5f) << row.angle;

    // Applied: a label straight ahead of the main camera shows its multiplier, one off to the side 0.1 of it.
    engine::Engine e{legacytest::Options()};
    engine::SceneObject* eye = engine::SceneObject::Create("Eye");
    // The tag is what makes this the main camera that the labels measure their angle against. It
    // stays at the origin, looking along +z.
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    Label* ahead = MakeLabel("Ahead");
    ahead->GetTransform()->SetPosition({0, 0, 10});
    Label* aside = MakeLabel("Aside");
    // Seen from the origin this point lies atan(10 / 1), about 84 degrees, off the view axis. That
    // is past 45, so the factor is 0.1 and the alpha becomes 0.8 * 0.1 = 0.08.
    aside->GetTransform()->SetPosition({10, 0, 1});
    for (Label* l : {ahead, aside}) {
        l->FadeWithView = true;
        l->SetAlpha(0.8f);
    }
    e.Step(2);
    EXPECT_NEAR(Alpha(ahead), 0.8f, 1e-5f);
    EXPECT_NEAR(Alpha(aside), 0.08f, 1e-5f);
}

TEST(MapLabels, GroupOperationsSkipDestroyedLabelsAndTheGroupFadeDropsThem) {
    engine::Engine e{legacytest::Options()};
    // With no label in the list the group fade reports an error rather than passing silently.
    Label::StartFadingAllIn();
    EXPECT_EQ(engine::test::LoggedErrors(e).back(),
              "No Label found in the current scene, so cannot start fading them all in.");

    Label* kept = MakeLabel("Kept");
    Label* gone = MakeLabel("Gone");
    e.Step(1);
    // Destruction completes with the following step. The list then still holds an entry whose
    // object is gone, which the calls below must step over.
    engine::Destroy(gone->GetSceneObject());
    e.Step(1);
    Label::ScaleAll(2);
    Label::HideAll(true);
    EXPECT_EQ(kept->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(kept->GetSceneObject()->ActiveSelf());
    Label::ShowAll(true);
    // Scaling, hiding and showing leave the dead entry in place, so the count is still 2; the
    // group fade is the call that removes it and brings the count to 1.
    EXPECT_EQ(Label::AllLabels().size(), 2u);
    Label::StartFadingAllOut();
    EXPECT_EQ(Label::AllLabels().size(), 1u);
    EXPECT_TRUE(kept->IsFading);
}

TEST(MapLabels, ALabelWithoutTextLogsWhatItWasAskedAndChangesNothing) {
    engine::Engine e{legacytest::Options()};
    Label* label = MakeLabel("Bare", false);
    label->SetText("Main Street");
    label->SetAlpha(0.5f);
    label->StartFadingOut();
    // The whole list is compared, so the order counts and an extra error would fail too. Each call
    // logs one message naming the object and its type, and the alpha is printed with two decimals.
    EXPECT_EQ(engine::test::LoggedErrors(e),
              (std::vector<std::string>{
                  "No Text element set for Bare.Label, which requires a UI.Text element to show given text \"Main "
                  "Street\".",
                  "No Text element set for Bare.Label, which requires a UI.Text element to apply new alpha value of "
                  "0.50 to.",
                  "No Text element set for Bare.Label, which requires a UI.Text element to start fading out."}));
    // A successful SetText renames the object to "Label: " plus the text. The unchanged name shows
    // that the call gave up before that.
    EXPECT_EQ(label->GetSceneObject()->Name(), "Bare");
    EXPECT_FALSE(label->IsFading);
    EXPECT_FALSE(label->CanFindText());
}

TEST(MapLabels, TheMapsLabelFindsTheMapCameraASecondAfterItsTextOrWarns) {
    for (bool withMap : {true, false}) {
        engine::Engine e{legacytest::Options()};
        MapViewManager* map = nullptr;
        if (withMap) {
            MapViewManager::RegisterTemplate();
            map = e.GetTemplates().Instantiate(MapViewManager::TemplateName)->GetComponent<MapViewManager>();
            e.Step(1);
            map->ShowMap();
        }
        ZarvoCoreLabel* label = MakeLabel<ZarvoCoreLabel>("Road");
        // Makes the label follow the camera's yaw alone; the checks at the end expect the same y
        // angle as the camera but no pitch.
        label->TurnOnly = true;
        label->SetText("Main Street");
        EXPECT_EQ(label->GetSceneObject()->Name(), "Label: Main Street");
        // Counted from SetText, 90 frames are 0.9 s, just short of the one-second wait, and 20
        // more make 1.1 s. IsTrackingCamera becomes true in both rounds, so it does not by itself
        // say that a camera was found.
        e.Step(90);
        EXPECT_FALSE(label->IsTrackingCamera);
        e.Step(20);
        EXPECT_TRUE(label->IsTrackingCamera);
        if (!withMap) {
            EXPECT_EQ(engine::test::LoggedWarnings(e).back(), "Unable to find MapsCamera for map labels");
            continue;
        }
        // Asserted rather than expected, since the rotation checks mean nothing for a label that
        // holds another camera.
        ASSERT_EQ(label->mapsCamera.Get(), map->GetMapsCamera());
        const float yaw = map->GetMapsCamera()->GetTransform()->Rotation().EulerAngles().y;
        EXPECT_NEAR(label->GetTransform()->Rotation().EulerAngles().y, yaw, 1e-3f);
        EXPECT_NEAR(label->GetTransform()->Rotation().EulerAngles().x, 0, 1e-3f);
    }
}

TEST(MapLabels, ALabelStartedAfterTheMapViewWasReplacedTurnsWithTheNewMapsCamera) {
    engine::Engine e{legacytest::Options()};
    MapViewManager::RegisterTemplate();
    // A view is stepped once before it is shown. The lambda returns it so that the test can
    // compare its camera and destroy it later.
    auto makeMap = [&] {
        auto* map = e.GetTemplates().Instantiate(MapViewManager::TemplateName)->GetComponent<MapViewManager>();
        e.Step(1);
        map->ShowMap();
        return map;
    };
    MapViewManager* first = makeMap();
    ZarvoCoreLabel* early = MakeLabel<ZarvoCoreLabel>("Early");
    early->SetText("Main Street");
    e.StepSeconds(1.5);
    ASSERT_EQ(early->mapsCamera.Get(), first->GetMapsCamera());

    // The replacement is instantiated without a frame in between, so the new view has to take over
    // in the same frame in which the old one goes.
    engine::Destroy(first->GetSceneObject());
    MapViewManager* second = makeMap();
    ZarvoCoreLabel* late = MakeLabel<ZarvoCoreLabel>("Late");
    late->SetText("Side Street");
    e.StepSeconds(1.5);
    // A camera found for an earlier label must not be handed on once its view is gone: the late
    // label has to hold the second view's camera.
    EXPECT_EQ(late->mapsCamera.Get(), second->GetMapsCamera());

    engine::Destroy(second->GetSceneObject());
    e.Step(1);
    ZarvoCoreLabel* orphan = MakeLabel<ZarvoCoreLabel>("Orphan");
    orphan->SetText("Back Lane");
    e.StepSeconds(1.5);
    // With no view left the lookup must yield null and warn, not return the destroyed camera.
    EXPECT_EQ(orphan->mapsCamera.Get(), nullptr);
    EXPECT_EQ(engine::test::LoggedWarnings(e).back(), "Unable to find MapsCamera for map labels");
}

// A road labeller on a canvas with an inactive label template.
struct Labeller {
    // Declared first because the constructor creates scene objects, which need a running engine.
    engine::Engine e{legacytest::Options()};
    ZarvoCoreRoadLabeller* labeller = nullptr;

    Labeller() {
        engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
        auto* c = canvas->AddComponent<engine::Canvas>();
        Label* labelTemplate = MakeLabel("LabelTemplate");
        labelTemplate->GetSceneObject()->SetActive(false);
        engine::SceneObject* object = engine::SceneObject::Create("Roads");
        // The component is added while its object is inactive, so Canvas and LabelTemplate are in
        // place before activation lets it start. Without them it logs errors and makes no roads,
        // as the last test of this file shows.
        object->SetActive(false);
        labeller = object->AddComponent<ZarvoCoreRoadLabeller>();
        labeller->Canvas = c;
        labeller->LabelTemplate = labelTemplate;
        object->SetActive(true);
    }
    // A segment object at `at` with one line.
    void Segment(const std::string& name, Vector3 at, std::vector<engine::Vector2> line) {
        // Every call makes a new piece object, so repeated calls with one name stand for several
        // pieces of the same road. An empty line adds no Line at all, which is a different case
        // from a Line with a single vertex.
        engine::SceneObject* piece = engine::SceneObject::Create(name);
        piece->GetTransform()->SetPosition(at);
        engine::maps::Segment segment;
        segment.Metadata.Name = name;
        if (!line.empty()) segment.Lines.push_back(engine::maps::Line{std::move(line)});
        labeller->NameRoad(piece, segment);
    }
    // Throws if the name has no road yet, so a missing entry ends the test instead of yielding
    // null.
    engine::Transform* LabelOf(const std::string& name) { return labeller->Roads.at(name).Label.Get(); }
};

TEST(RoadLabels, ARoadsLabelStaysWhereItsFirstPlacedPieceLeftIt) {
    Labeller t;
    t.Segment("Main", {100, 0, 0}, {});
    EXPECT_FALSE(t.labeller->Roads.at("Main").isLabelPositionPlaced) << "a piece without lines places nothing";
    t.Segment("Main", {100, 0, 0}, {{5, 5}});
    EXPECT_FALSE(t.labeller->Roads.at("Main").isLabelPositionPlaced) << "nor one of a single vertex";
    // Midpoints (1,0,0), (3,0,0), (5,0,0) + (100,0,0): the mean is nearest the middle one.
    t.Segment("Main", {100, 0, 0}, {{0, 0}, {2, 0}, {4, 0}, {6, 0}});
    EXPECT_EQ(t.LabelOf("Main")->Position(), Vector3(103, 0, 0));
    // A line's second coordinate runs along world z. This piece's midpoint is (200, 0, 5); it
    // joins the list but leaves the label alone.
    t.Segment("Main", {200, 0, 0}, {{0, 0}, {0, 10}});
    EXPECT_EQ(t.LabelOf("Main")->Position(), Vector3(103, 0, 0)) << "later pieces do not move it";
    // Three midpoints from the four-vertex line plus one from the later piece. The pieces without
    // a usable line add none, and all four calls share one road entry.
    EXPECT_EQ(t.labeller->Roads.at("Main").LineMidPoints.size(), 4u);
    EXPECT_EQ(t.labeller->GetRoadsCount(), 1);
    EXPECT_EQ(t.LabelOf("Main")->GetSceneObject()->Name(), "Label: Main");
}

TEST(RoadLabels, AnUnnamedRoadGetsAHiddenLabelAndFarRoadsGoPastTheThreshold) {
    Labeller t;
    // An empty name still gets a road entry and a label; the label is merely switched off.
    t.Segment("", {0, 0, 0}, {{0, 0}, {2, 0}});
    EXPECT_FALSE(t.LabelOf("")->GetSceneObject()->ActiveSelf());
    struct Row {
        const char* name;
        Vector3 at;
        bool stays;
    };
    // The removal radius is 49. A distance of exactly 49 stays, height is ignored, so 500 up at z
    // 49 stays as well, and 50.5 along x goes.
    const std::vector<Row> rows{{"Inside", {10, 0, 0}, true},
                                {"OnTheRadius", {0, 0, 49}, true},
                                {"HighUp", {0, 500, 49}, true},
                                {"Beyond", {50.5f, 0, 0}, false}};
    // The line from 0 to 2 has its midpoint 1 along x, so shifting the piece back by 1 puts the
    // label exactly at row.at.
    for (const Row& row : rows) t.Segment(row.name, row.at - Vector3(1, 0, 0), {{0, 0}, {2, 0}});
    // Taken before the removal, since LabelOf would throw afterwards. The reference turns false
    // once its object is destroyed, which needs the step below.
    engine::Ref<engine::Transform> beyond(t.LabelOf("Beyond"));
    t.labeller->RoadsRemove({0, 0, 0}, 49);
    for (const Row& row : rows) EXPECT_EQ(t.labeller->Roads.count(row.name) == 1, row.stays) << row.name;
    t.e.Step(1);
    EXPECT_FALSE(beyond) << "the removed road's label is destroyed";
}

TEST(RoadLabels, ALabellerWithoutCanvasOrTemplateSaysSoAndMakesNoRoads) {
    engine::Engine e{legacytest::Options()};
    engine::SceneObject* object = engine::SceneObject::Create("Roads");
    // Added to an active object with neither Canvas nor LabelTemplate set, unlike the fixture
    // above, which fills both in before activation.
    auto* labeller = object->AddComponent<RoadLabeller>();
    engine::maps::Segment segment;
    segment.Metadata.Name = "Main";
    labeller->NameRoad(object, segment);
    EXPECT_TRUE(labeller->Roads.empty());
    const auto errors = engine::test::LoggedErrors(e);
    // Guards the two index accesses below. More than two errors are allowed; the first two and
    // their order are fixed.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[0], "No Canvas defined for Roads.RoadLabeller, which needs a Canvas to show road names.");
    EXPECT_EQ(errors[1],
              "No LabelTemplate defined for Roads.RoadLabeller, which needs a Label to use to display names above "
              "roads in scene.");
}

}  // namespace
}  // namespace legacymap::test::labels
