/*
 * Checks the scenery around the track, from the theme's data through the placed pieces to the
 * lighting. The data's asset groups decide what an EnvironmentSegment places and how long it is;
 * an EnvironmentSpawner lays segments in a row and moves passed ones to the far end;
 * DashvaleEnvironment places the whole theme and drives its DayNightCycle. Most tests use small
 * templates registered by hand, while the last one uses the runner's own. Templates must be
 * registered before a spawner's Init, and time passes just when a test steps the engine, so
 * positions and colours can be checked against exact numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/input/InputInjector.h"
#include "engine/json/JsonRecord.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "runner/content/RunnerTemplates.h"
#include "runner/data/DashvaleEnvironmentData.h"
#include "runner/player/DashvalePlayer.h"
#include "runner/scenery/DashvaleEnvironment.h"
#include "runner/scenery/DayNightCycle.h"
#include "runner/scenery/EnvironmentDetection.h"
#include "runner/scenery/EnvironmentSegment.h"
#include "runner/scenery/EnvironmentSpawner.h"
#include "runner/tests/RunnerTestSupport.h"
#include "session/data/GameDataManager.h"

namespace {

using runner::DashvaleEnvironmentData;
using runner::EnvironmentSegment;
using runner::EnvironmentSpawner;

// The segment template and two piece templates: a plain piece with one child, and a tagged one
// with a collider.
void RegisterSceneryTemplates() {
    // The registry belongs to the current engine, and each test makes its own, so this has to be
    // called again in each test that needs these templates.
    auto& templates = engine::Engine::Current().GetTemplates();
    templates.Register("EnvSegment", [](engine::SceneObject& root) { root.AddComponent<EnvironmentSegment>(); });
    templates.Register("Piece", [](engine::SceneObject& root) {
        engine::SceneObject* child = engine::SceneObject::Create("Model");
        child->GetTransform()->SetParent(root.GetTransform(), false);
    });
    templates.Register("MarketPiece", [](engine::SceneObject& root) {
        root.SetTag("MarketEnvironment");
        root.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    });
    // An empty template still yields an object, which is enough to count decorations and read
    // their scale.
    templates.Register("Decoration", [](engine::SceneObject&) {});
}

EnvironmentSpawner* MakeSpawner() {
    auto* spawner = engine::SceneObject::Create("Spawner")->AddComponent<EnvironmentSpawner>();
    // Must be set before Init, which builds the segments from this template.
    spawner->_environmentSegmentTemplate = "EnvSegment";
    return spawner;
}

DashvaleEnvironmentData::ThemeAssetsGroup Group(std::vector<std::string> templates, float gap, bool mirror) {
    DashvaleEnvironmentData::ThemeAssetsGroup g;
    g.Templates = std::move(templates);
    // Equal ends turn the random range into a fixed gap, so the tests can work out lengths and
    // piece counts exactly.
    g.DistanceBetweenTemplates = {gap, gap};
    g.Mirror = mirror;
    return g;
}

// Reads the position relative to the spawner's side of the hierarchy, not the world, and needs a
// segment that still exists.
float Z(const engine::Ref<EnvironmentSegment>& s) { return s.Get()->GetTransform()->LocalPosition().z; }

TEST(DashvaleEnvironmentData, ReadsItsGroupsAndMaterialsAndSharesEachMaterial) {
    engine::Engine e(engine::test::QuietOptions());
    DashvaleEnvironmentData data;
    // Stops on a failed read, because the checks below index into the groups. The fog material is
    // left out and the night list is given but empty, to tell the two apart further down.
    ASSERT_TRUE(engine::json::Read(R"({"Template": "DashvaleEnvironment", "AssetsGroups": [{"Templates": ["House"],
        "Mirror": false, "DistanceBetweenTemplates": {"Min": 6, "Max": 8}}],
        "OriginalMaterials": [{"Name": "Walls", "Colors": {"_Color": [1, 0.5, 0.25]}, "Floats": {"_Glossiness": 0.3}}],
        "NightMaterials": [], "OriginalSkyboxMaterial": {"Name": "Sky"}})",
                                   data));
    ASSERT_EQ(data.AssetsGroups.size(), 1u);
    const auto& g = data.AssetsGroups[0];
    EXPECT_FALSE(g.Mirror);
    EXPECT_EQ(g.DistanceBetweenTemplates.Max, 8);
    EXPECT_EQ(g.TemplatePositionX.Min, 4);  // defaults kept
    EXPECT_EQ(g.ChildTemplateProbability, 0.5f);
    const auto live = DashvaleEnvironmentData::Materials(data.OriginalMaterials);
    ASSERT_TRUE(live && live->size() == 1);
    EXPECT_EQ((*live)[0]->Name(), "Walls");
    // The record gives three colour numbers; alpha becomes 1.
    EXPECT_EQ((*live)[0]->GetColor(), engine::Color(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ((*live)[0]->GetFloat("_Glossiness"), 0.3f);
    // Compares pointers: a second call must hand out the same material, so that a colour change
    // made through one holder shows for the others.
    EXPECT_EQ(DashvaleEnvironmentData::Materials(data.OriginalMaterials)->at(0), (*live)[0]);
    // An empty list that was given still counts as present, whereas the fog material that was left
    // out gives null.
    EXPECT_TRUE(DashvaleEnvironmentData::Materials(data.NightMaterials));
    EXPECT_FALSE(DashvaleEnvironmentData::MaterialOf(data.OriginalFogMaterial));
    EXPECT_EQ(DashvaleEnvironmentData::MaterialOf(data.OriginalSkyboxMaterial)->Name(), "Sky");
}

TEST(EnvironmentSpawner, LaysTheSegmentsEndToEndAfterTenMetres) {
    engine::Engine e(engine::test::QuietOptions());
    RegisterSceneryTemplates();
    DashvaleEnvironmentData data;  // 8 segments of 20 m, no groups
    EnvironmentSpawner* spawner = MakeSpawner();
    spawner->Init(data);
    ASSERT_EQ(spawner->Segments().size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        // The first segment starts at 10 and each next one 20 further: 10, 30, 50 and so on to
        // 150.
        EXPECT_FLOAT_EQ(Z(spawner->Segments()[i]), 10 + 20 * static_cast<float>(i));
        EXPECT_EQ(spawner->Segments()[i].Get()->GetSceneObject()->Name(), "environmentSegment-" + std::to_string(i));
    }
    // The total takes in the first ten metres: 10 + 8 * 20 = 170.
    EXPECT_FLOAT_EQ(spawner->TotalLength(), 170);

    // The first group sets the length: gaps of 4.5 in 20 m cover 18 m.
    data.TotalSegments = 2;
    // Four whole gaps of 4.5 fit in 20, so a segment shrinks to 18. The second one then starts at
    // 10 + 18 = 28 and the total is 10 + 2 * 18 = 46.
    data.AssetsGroups = {Group({"Piece"}, 4.5f, false)};
    EnvironmentSpawner* short_ = MakeSpawner();
    short_->Init(data);
    EXPECT_FLOAT_EQ(short_->Segments()[0].Get()->Length, 18);
    EXPECT_FLOAT_EQ(Z(short_->Segments()[1]), 28);
    EXPECT_FLOAT_EQ(short_->TotalLength(), 46);
}

TEST(EnvironmentSegment, MirroredGroupsFlipThePiecesAndZeroGapsPlaceNothing) {
    engine::Engine e(engine::test::QuietOptions());
    RegisterSceneryTemplates();
    DashvaleEnvironmentData data;
    auto group = Group({"Piece"}, 4.5f, true);
    group.TemplatePositionX = {4, 5};
    group.ChildTemplates = {"Decoration"};
    group.ChildTemplateProbability = 2;  // always decorated
    // The second group has a gap of 0 and its template has no children, so a piece of it placed by
    // mistake would also fail the child count below.
    data.AssetsGroups = {group, Group({"MarketPiece"}, 0, false)};
    auto* segment = engine::InstantiateTemplate("EnvSegment")->GetComponent<EnvironmentSegment>();
    segment->Init(data);

    int right = 0, left = 0;
    engine::Transform* t = segment->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        engine::Transform* piece = t->GetChild(i);
        const float x = piece->LocalPosition().x;
        // The template adds its model first and the segment appends the decoration, so child 0 is
        // the model and child 1 the decoration.
        ASSERT_EQ(piece->ChildCount(), 2);  // its model and a decoration
        const float childScale = piece->GetChild(0)->LocalScale().x;
        // The side is judged by x alone, so the scale checks test the flip separately. Mirroring
        // turns the range 4 to 5 into -5 to -4, and the flip is on the children's scale.
        if (x >= 4 && x <= 5) {
            ++right;
            EXPECT_EQ(childScale, 1);
        } else {
            EXPECT_TRUE(x >= -5 && x <= -4) << x;
            EXPECT_EQ(childScale, -1);
            EXPECT_EQ(piece->GetChild(1)->LocalScale().x, -1);
            ++left;
        }
    }
    // The mirrored set runs to the 18 m the first placement covered, so it holds one piece less.
    EXPECT_EQ(right, 4);
    EXPECT_EQ(left, 3);
    // The second group's gap of 0 would never end: it places nothing.
    EXPECT_TRUE(segment->DetectionColliders().empty());
    // The refused group is reported once, not for each piece it might have held.
    EXPECT_EQ(runnertest::ErrorsContaining(e, "smallest gap is 0 or less"), 1);
}

TEST(EnvironmentSpawner, RecyclesOnePassedSegmentPerPassToTheFarEnd) {
    engine::Engine e(engine::test::QuietOptions());
    RegisterSceneryTemplates();
    DashvaleEnvironmentData data;
    data.TotalSegments = 4;
    EnvironmentSpawner* spawner = MakeSpawner();
    spawner->Init(data);
    // A copy, so that an index keeps naming the same segment after the spawner has reordered its
    // own list.
    const auto segments = spawner->Segments();
    // Puts two segments behind the origin at once, to show that a pass takes one of them and
    // leaves the other for the next.
    segments[0].Get()->GetTransform()->SetLocalPosition({0, 0, -1});
    segments[1].Get()->GetTransform()->SetLocalPosition({0, 0, -0.5f});
    e.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Z(segments[0]), -1);  // still: a speed of 0 recycles nothing
    spawner->SetMoveSpeed(1);  // segments without a body keep their places

    // A frame is a thirtieth of a second, so four frames make about 0.13 s, enough for one pass.
    e.Step(4);  // the first pass, after more than 0.1 s
    EXPECT_FLOAT_EQ(Z(segments[0]), 90);  // after the last one, at 70
    EXPECT_FLOAT_EQ(Z(segments[1]), -0.5f);
    e.Step(4);
    // The second pass appends behind the segment just moved: 90 + 20 = 110.
    EXPECT_FLOAT_EQ(Z(segments[1]), 110);
    // The list order follows the track: the moved segments now stand at the back, and the third
    // one made leads.
    EXPECT_EQ(spawner->Segments().front().Get(), segments[2].Get());
    EXPECT_EQ(spawner->Segments().back().Get(), segments[1].Get());
}

TEST(EnvironmentSegment, MarketPiecesAreDetectableForTheFirstFiftyMetresAfterEachPlacement) {
    engine::Engine e(engine::test::QuietOptions());
    RegisterSceneryTemplates();
    DashvaleEnvironmentData data;
    data.TotalSegments = 1;
    data.AssetsGroups = {Group({"MarketPiece"}, 4.5f, false)};
    EnvironmentSpawner* spawner = MakeSpawner();
    spawner->Init(data);
    EnvironmentSegment* segment = spawner->Segments()[0].Get();
    // Gaps of 4.5 over 18 m give four pieces, each with one collider.
    ASSERT_EQ(segment->DetectionColliders().size(), 4u);
    engine::Collider* collider = segment->DetectionColliders()[0].Get();
    EXPECT_TRUE(collider->Enabled());
    engine::Transform* t = segment->GetTransform();
    // The segment was placed at 10, so -39 is 49 m on. Its template has no body and the speed is
    // 0, so the test moves it by hand.
    t->SetLocalPosition({0, 0, -39});  // 49 m travelled
    e.Step(2);
    EXPECT_TRUE(collider->Enabled());
    // 51 m from the place it was put, past the limit of fifty.
    t->SetLocalPosition({0, 0, -41});
    e.Step(2);
    EXPECT_FALSE(collider->Enabled());
    // Recycled to the far end, it is detectable again.
    spawner->SetMoveSpeed(1);
    // Five frames, about 0.17 s, leave room for one pass. The count matters because the segment
    // lands at -23, still behind the origin, and a second pass would move it again.
    e.Step(5);
    // As the sole segment it is also the last one, so it goes one length of 18 beyond itself. The
    // fifty metres are counted anew from there.
    EXPECT_FLOAT_EQ(t->LocalPosition().z, -41 + 18);
    EXPECT_TRUE(collider->Enabled());
}

TEST(EnvironmentDetection, SwitchesOffTaggedPiecesAndRestoresThemWhenDisabled) {
    engine::Engine e(engine::test::QuietOptions());
    auto* detection = engine::SceneObject::Create("Detection")->AddComponent<runner::EnvironmentDetection>();
    engine::SceneObject* market = engine::SceneObject::Create("Market");
    market->SetTag("MarketEnvironment");
    auto* marketCollider = market->AddComponent<engine::BoxCollider>();
    engine::SceneObject* tree = engine::SceneObject::Create("Tree");
    auto* treeCollider = tree->AddComponent<engine::BoxCollider>();
    // Calls the handler directly, so no physics step or real overlap is needed.
    detection->WhenTriggerEntered(*marketCollider);
    detection->WhenTriggerEntered(*treeCollider);
    EXPECT_FALSE(market->ActiveSelf());
    EXPECT_TRUE(tree->ActiveSelf());
    // Disabling brings back what was switched off and empties the list, so a later disable has
    // nothing stale to restore.
    detection->SetEnabled(false);
    EXPECT_TRUE(market->ActiveSelf());
    EXPECT_TRUE(detection->InactiveEnvironment().empty());
}

// --- day-night cycle ---------------------------------------------------------------------------

std::shared_ptr<engine::Material> Colored(float grey) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(engine::Color(grey, grey, grey, 1));
    return m;
}

// Holds an engine, a day and a night material for walls, fog and sky, and the cycle that blends
// them. Each day grey is lighter than its night grey, so a falling value means moving toward
// night. The engine comes first because the cycle's scene object needs it.
struct CycleFixture {
    engine::Engine e{engine::test::QuietOptions()};
    std::shared_ptr<engine::Material> live = Colored(1), night = Colored(0), fog = Colored(0.8f),
                                      fogNight = Colored(0.1f), sky = Colored(0.9f), skyNight = Colored(0.2f);
    runner::DayNightCycle* cycle = engine::SceneObject::Create("Cycle")->AddComponent<runner::DayNightCycle>();

    void Init(bool infinite = true) {
        // The live list has a null second entry and is longer than the night list, so each test
        // that calls this also shows that the cycle copes with the gap.
        cycle->Init(std::vector{live, std::shared_ptr<engine::Material>()}, std::vector{night}, fog, fogNight, sky,
                    skyNight, 10, infinite);
    }
};

TEST(DayNightCycle, APhaseOfDurationTenLastsTwoHundredSecondsAndTurnsBack) {
    CycleFixture f;
    f.Init();
    f.cycle->StartCycle();
    float flippedAt = -1;
    // Allows 210 s at 30 frames a second. If the phase never turns, flippedAt stays -1 and the
    // check below fails instead of the loop running on.
    for (int frame = 0; frame < 30 * 210 && flippedAt < 0; ++frame) {
        f.e.Step();
        if (!f.cycle->IsLerpToNight()) flippedAt = static_cast<float>(f.e.GameTime());
    }
    // A duration of 10 stands for 200 s here. Together the two checks accept a turn from one frame
    // early to about half a second and one frame late.
    EXPECT_NEAR(flippedAt, 200, 0.5f + 1.0f / 30);
    EXPECT_GE(flippedAt, 200 - 1.0f / 30);
    EXPECT_TRUE(f.cycle->IsActive());
    const float grey = f.live->GetColor().r;
    EXPECT_LT(grey, 0.5f);  // well toward night, not all the way
    EXPECT_GT(grey, 0);
    // The scene's fog colour must keep up with the fog material, which is itself changed in place.
    EXPECT_FLOAT_EQ(engine::RenderSettings::FogColor().r, f.fog->GetColor().r);
    EXPECT_LT(f.sky->GetColor().r, 0.9f);

    // Toward day the live material climbs back.
    f.e.StepSeconds(100);
    EXPECT_GT(f.live->GetColor().r, grey);

    // Clear sets everything back to day at once, sky included.
    f.cycle->Clear();
    EXPECT_FALSE(f.cycle->IsActive());
    EXPECT_FLOAT_EQ(f.live->GetColor().r, 1);
    EXPECT_FLOAT_EQ(f.fog->GetColor().r, 0.8f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::FogColor().r, 0.8f);
    EXPECT_EQ(engine::RenderSettings::Skybox(), f.sky);
}

TEST(DayNightCycle, KeysStartPauseResumeAndClear) {
    CycleFixture f;
    // Passes false for `infinite`, which matters at the end of the test, where the cycle stops
    // after one phase.
    f.Init(false);
    // Key 1 starts the cycle toward night, 3 pauses and resumes it, 2 turns it toward day and 4
    // clears it.
    engine::InputInjector::PressKey(engine::KeyCode::Alpha1);
    f.e.Step(2);
    EXPECT_TRUE(f.cycle->IsActive());
    EXPECT_TRUE(f.cycle->IsLerpToNight());
    f.e.StepSeconds(3);
    engine::InputInjector::PressKey(engine::KeyCode::Alpha3);
    f.e.Step(2);
    EXPECT_FALSE(f.cycle->IsActive());
    const float paused = f.cycle->ElapsedTime();
    f.e.StepSeconds(5);
    // Compared exactly: five seconds of paused time must add nothing at all.
    EXPECT_EQ(f.cycle->ElapsedTime(), paused);
    engine::InputInjector::PressKey(engine::KeyCode::Alpha3);
    // Steps one frame, so the elapsed time can be held to within 0.1 s of the pause; a resume that
    // counted the five paused seconds would fail.
    f.e.Step();
    EXPECT_TRUE(f.cycle->IsActive());
    EXPECT_GE(f.cycle->ElapsedTime(), paused);
    EXPECT_LT(f.cycle->ElapsedTime(), paused + 0.1f);
    engine::InputInjector::PressKey(engine::KeyCode::Alpha2);
    f.e.Step(2);
    EXPECT_FALSE(f.cycle->IsLerpToNight());
    engine::InputInjector::PressKey(engine::KeyCode::Alpha4);
    f.e.Step(2);
    EXPECT_FALSE(f.cycle->IsActive());
    EXPECT_FLOAT_EQ(f.live->GetColor().r, 1);

    // Switching the cycle off leaves the shared materials in their day state.
    f.cycle->StartCycle();
    // Thirty of the 200 seconds, enough to darken the walls with the phase still running when the
    // cycle is disabled.
    f.e.StepSeconds(30);
    EXPECT_LT(f.live->GetColor().r, 1);
    f.cycle->SetEnabled(false);
    EXPECT_FLOAT_EQ(f.live->GetColor().r, 1);
    f.cycle->SetEnabled(true);

    // Without a finite cycle the phase ends inactive.
    f.cycle->StartCycle();
    // One second beyond the 200 of a phase; an infinite cycle would have turned toward day and
    // stayed active.
    f.e.StepSeconds(201);
    EXPECT_FALSE(f.cycle->IsActive());
}

TEST(DayNightCycle, MissingListsLeaveEveryMaterialAlone) {
    CycleFixture f;
    // A missing live list keeps the whole cycle from being set up, even though fog and sky are
    // complete.
    f.cycle->Init(std::nullopt, std::vector{f.night}, f.fog, f.fogNight, f.sky, f.skyNight, 10, true);
    EXPECT_FALSE(f.cycle->IsSetUp());
    EXPECT_EQ(runnertest::WarningsContaining(f.e, "Failed to initialize DayNightCycle due to missing materials."), 1);
    // Starting, running and clearing a cycle that is not set up must do nothing: the colours stay
    // as made and no skybox is installed.
    f.cycle->StartCycle();
    f.e.StepSeconds(10);
    f.cycle->Clear();
    EXPECT_FLOAT_EQ(f.live->GetColor().r, 1);
    EXPECT_FLOAT_EQ(f.fog->GetColor().r, 0.8f);
    EXPECT_EQ(engine::RenderSettings::Skybox(), nullptr);

    // Fog with one of its two materials takes no part.
    f.cycle->Init(std::vector{f.live}, std::vector{f.night}, f.fog, nullptr, nullptr, nullptr, 10, true);
    EXPECT_TRUE(f.cycle->IsSetUp());
    EXPECT_FALSE(f.cycle->IsFogUsed());
    EXPECT_FALSE(f.cycle->IsSkyboxUsed());
}

// --- the runner's environment --------------------------------------------------------------------

class FixedEnvironmentManager : public session::GameDataManager {
public:
    std::shared_ptr<session::DataEnvironment> data;
    std::shared_ptr<session::DataEnvironment> GetCurrentCollectibleEnvironmentData() override { return data; }
};

// Runs three cases through one environment: a record of the wrong type, the right record without a
// player, and the right record with one. The wrong type places nothing and logs an error.
TEST(DashvaleEnvironment, PlacesTheThemeBehindThePlayerAndSetsUpItsCycle) {
    engine::Engine e(engine::test::QuietOptions());
    RegisterSceneryTemplates();
    e.GetTemplates().Register("Theme", [](engine::SceneObject& root) {
        // A height of its own, so the test can tell that the template's offset is kept and added
        // to that of Root3d.
        root.GetTransform()->SetLocalPosition({0, 2, 0});
        engine::SceneObject* s = engine::SceneObject::Create("Spawner");
        s->GetTransform()->SetParent(root.GetTransform(), false);
        s->AddComponent<EnvironmentSpawner>()->_environmentSegmentTemplate = "EnvSegment";
        root.AddComponent<runner::DayNightCycle>();
    });
    auto data = std::make_shared<DashvaleEnvironmentData>();
    data->Template = "Theme";
    data->SetName("RickshawRunEnvironment");
    // One default material in each list is enough for the cycle to count as set up; the colours
    // play no part here.
    data->OriginalMaterials = std::vector<runner::ThemeMaterial>(1);
    data->NightMaterials = std::vector<runner::ThemeMaterial>(1);
    auto* manager = engine::SceneObject::Create("Data")->AddComponent<FixedEnvironmentManager>();
    engine::SceneObject* root3d = engine::SceneObject::Create("Root3d");
    root3d->GetTransform()->SetPosition({1, 1, 0});
    auto* environment = engine::SceneObject::Create("Play")->AddComponent<runner::DashvaleEnvironment>();
    environment->Root3d = root3d->GetTransform();
    environment->GameDataManager = manager;

    struct Case {
        std::shared_ptr<session::DataEnvironment> data;
        bool withPlayer;
        bool placed;
        float spawnerZ;
    };
    // With a player at z 5, the spawner goes back by a fifth of its total length: 5 - 0.2 * 170 =
    // -29. The 170 is the lead of 10 m plus eight segments of 20.
    const std::vector<Case> cases = {
        {std::make_shared<session::DataEnvironment>(), true, false, 0},  // not the runner's record
        {data, false, true, 0},                                          // no player: the spawner stays
        {data, true, true, 5 - 0.2f * 170},
    };
    for (const Case& c : cases) {
        manager->data = c.data;
        engine::SceneObject* player = nullptr;
        // The player has to stand in the scene before the environment is placed, since its
        // position decides where the spawner goes.
        if (c.withPlayer) {
            player = engine::SceneObject::Create("Player");
            player->AddComponent<runner::DashvalePlayer>();
            player->GetTransform()->SetPosition({0, 0, 5});
        }
        environment->InstantiateEnvironment();
        engine::SceneObject* placed = environment->EnvironmentObject();
        ASSERT_EQ(placed != nullptr, c.placed);
        if (placed) {
            EXPECT_EQ(placed->Name(), "Theme - RickshawRunEnvironment");
            // Root3d at (1, 1, 0) plus the template's own (0, 2, 0).
            EXPECT_EQ(placed->GetTransform()->Position(), engine::Vector3(1, 3, 0));
            auto* spawner = placed->GetComponentInChildren<EnvironmentSpawner>();
            EXPECT_FLOAT_EQ(spawner->TotalLength(), 170);
            EXPECT_NEAR(spawner->GetTransform()->LocalPosition().z, c.spawnerZ, 1e-4);
            ASSERT_TRUE(environment->Cycle());
            EXPECT_TRUE(environment->Cycle()->IsSetUp());
            environment->StartGame();
            EXPECT_TRUE(environment->Cycle()->IsActive());
            environment->StopGame();
            EXPECT_FALSE(environment->Cycle()->IsActive());
            // Takes the theme down again, after which Cycle() gives null, so the next case starts
            // with nothing placed.
            environment->DestroyEnvironment();
            EXPECT_FALSE(environment->Cycle());
        }
        // Removed at once, because the next case expects a scene without a player and would
        // otherwise find this one.
        if (player) engine::DestroyImmediate(player);
    }
    // One error for three cases: the wrong record is reported and the two right ones are not.
    EXPECT_EQ(runnertest::ErrorsContaining(e, "no runner environment data"), 1);
}

}  // namespace

namespace {

TEST(RunnerContent, TheEnvironmentTemplateLaysItsSceneryWithMirroredStalls) {
    engine::Engine e(engine::test::QuietOptions());
    // Puts the runner's own templates in the registry; the data below names its pieces by their
    // keys, so this comes first.
    runner::RegisterRunnerTemplates();
    DashvaleEnvironmentData data;
    auto houses = Group({"DashvaleSceneryHouse", "DashvaleSceneryTree"}, 4.5f, true);
    houses.ChildTemplates = {"DashvaleSceneryLantern"};
    data.AssetsGroups = {houses, Group({"DashvaleSceneryMarketStall"}, 6, true)};
    engine::SceneObject* o = engine::InstantiateTemplate("DashvaleEnvironment");
    auto* spawner = o->GetComponentInChildren<EnvironmentSpawner>();
    ASSERT_TRUE(spawner);
    ASSERT_TRUE(o->GetComponentInChildren<runner::DayNightCycle>());
    ASSERT_TRUE(o->GetComponentInChildren<runner::EnvironmentDetection>());
    spawner->Init(data);
    ASSERT_EQ(spawner->Segments().size(), 8u);
    // The first group's gap of 4.5 sets each segment to 18 m, so the total is 10 + 8 * 18 = 154;
    // the stalls' gap of 6 does not change it.
    EXPECT_FLOAT_EQ(spawner->TotalLength(), 10 + 8 * 18);
    EnvironmentSegment* first = spawner->Segments()[0].Get();
    // Unlike the small test template, this one gives its segments a body, which the velocity check
    // below relies on.
    ASSERT_TRUE(first->Body());
    EXPECT_EQ(first->DetectionColliders().size(), 4u);  // at 0 and 6 m, on both sides
    spawner->SetMoveSpeed(5);
    // A positive speed moves the scenery toward negative z, and the velocity is set at once,
    // without an engine step.
    EXPECT_NEAR(first->Body()->Velocity().z, -5, 1e-5);
}

}  // namespace
