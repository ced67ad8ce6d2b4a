// The scene components: the pathfinder, the path handler and the kinematic agent, frame by frame.
#include <gtest/gtest.h>

#include "engine/core/DebugDraw.h"
#include "pathfinding/GridPathfinder.h"
#include "pathfinding/PathHandler.h"
#include "pathfinding/Pathfinder.h"
#include "pathfinding/agents/KinematicAgent.h"
#include "pathfinding/tests/SceneHelpers.h"

using engine::Vector3;
using pathfinding_test::Box;
using pathfinding_test::Ground;
using pathfinding_test::kObstacleMask;
using pathfinding_test::World;
using Zarvo::Pathfinding::GraphingMode;
using Zarvo::Pathfinding::Pathfinder;
using Zarvo::Pathfinding::PathHandler;
using Zarvo::Pathfinding::PathType;
using Zarvo::Pathfinding::Agents::KinematicAgent;

namespace {

// The position is set before the component is added, so the agent never exists at the default
// position.
KinematicAgent* Agent(const Vector3& at) {
    auto* o = engine::SceneObject::Create("Agent");
    o->GetTransform()->SetPosition(at);
    return o->AddComponent<KinematicAgent>();
}

// Steps frames until `done` holds (at most `limit`); returns the frames stepped.
template <class F>
int StepUntil(engine::Engine& e, F done, int limit = 2000) {
    // The condition is tested before the first step, so a condition that already holds returns 0.
    // The limit keeps a condition that never holds from looping forever. Reaching it is not
    // reported, so callers check the outcome themselves afterwards.
    int frames = 0;
    while (!done() && frames < limit) {
        e.Step();
        ++frames;
    }
    return frames;
}

// A scene with a graphed 10 x 10 ground and a mover at (-3, 0, -3) heading for a target.
struct PathScene {
    // A member, so that the engine already exists when the constructor body creates scene objects.
    // The raw pointers below refer to objects in that scene and are of use only while the world
    // lives.
    World world;
    Pathfinder* pathfinder = nullptr;
    KinematicAgent* agent = nullptr;
    PathHandler* handler = nullptr;
    engine::Transform* target = nullptr;
    int completed = 0;

    explicit PathScene(Vector3 targetAt = {3, 0, 3}, GraphingMode mode = GraphingMode::Start) {
        auto* ground = Ground();
        pathfinder = engine::SceneObject::Create("Pathfinder")->AddComponent<Pathfinder>();
        pathfinder->grounds = {ground};
        // Ten units at 0.5 per step make 21 nodes a side. The agent at -3 and the default target
        // at 3 both stand exactly on nodes, 12 diagonal steps apart.
        pathfinder->nodeSize = 0.5f;
        pathfinder->obstacleLayer = kObstacleMask;
        pathfinder->obstaclePadding = 0;
        // The settings have to be complete before the Step that ends this constructor, because
        // mode Start builds its graph from them there.
        pathfinder->graphingMode = mode;
        target = engine::SceneObject::Create("Target")->GetTransform();
        target->SetPosition(targetAt);
        agent = Agent({-3, 0, -3});
        handler = agent->GetSceneObject()->AddComponent<PathHandler>();
        handler->target = target;
        handler->obstacleLayer = kObstacleMask;
        // The callback keeps the address of this scene, so a PathScene must stay where it was
        // built; a copy would leave the handler counting in the old object.
        handler->onMovementComplete += [this] { ++completed; };
        world.engine.Step();  // the pathfinder starts (and graphs, in mode Start)
    }
};

}  // namespace

TEST(KinematicAgent, ReachesTheEndFrameByFrameAndSettlesThere) {
    World w;
    KinematicAgent* agent = Agent({0, 0, 0});
    auto* t = agent->GetTransform();
    auto task = agent->StartMoving({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_TRUE(agent->IsMoving());
    float lastX = t->Position().x;
    int frames = 0;
    // The cap turns a move that never finishes into a failed assertion below instead of a hang.
    while (!task.IsCompleted() && frames < 1000) {
        w.engine.Step();
        ++frames;
        float x = t->Position().x;
        // Each frame is checked by itself: x may not fall back, and one frame may not cover more
        // than its share of `speed`. Checking only the end would miss a jump or a reversal on the
        // way.
        EXPECT_GE(x, lastX - 1e-5f);
        EXPECT_LE(x - lastX, agent->speed * w.engine.DeltaTime() * 1.05f + 1e-5f);  // about `speed` at most
        lastX = x;
    }
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(task.Result());
    EXPECT_FALSE(agent->IsMoving());
    EXPECT_GT(frames, 30);  // at most 1 unit per second: more than a second of frames
    // Done within look-ahead distance of the extra point 0.4 beyond the end: at about the end.
    EXPECT_LE((t->Position() - Vector3(2.4f, 0, 0)).Magnitude(), 0.4f + 1e-4f);
    EXPECT_GT(t->Forward().x, 0.9f);  // turned along the path
    // Completion must also end the per-frame motion, so ten further frames have to leave the agent
    // exactly here.
    Vector3 rest = t->Position();
    w.engine.Step(10);
    EXPECT_TRUE(t->Position().Equals(rest));
}

TEST(KinematicAgent, MovesOnScaledFrameTime) {
    World w;
    KinematicAgent* agent = Agent({0, 0, 0});
    auto rotation = agent->GetTransform()->Rotation();
    // With a scale of 0, frames still pass but their scaled time is zero. The move must then stay
    // pending: no progress, no completion and no failure after 20 frames.
    w.engine.SetTimeScale(0);
    auto task = agent->StartMoving({{0, 0, 0}, {2, 0, 0}});
    w.engine.Step(20);
    EXPECT_TRUE(agent->GetTransform()->Position().Equals({0, 0, 0}));
    EXPECT_TRUE(agent->GetTransform()->Rotation() == rotation);  // no velocity: no turn
    EXPECT_TRUE(agent->IsMoving());
    // The same task resumes once time runs again; no second StartMoving is needed.
    w.engine.SetTimeScale(1);
    StepUntil(w.engine, [&] { return task.IsCompleted(); });
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST(KinematicAgent, ShortPathsFailAndStoppedMovesNeverComplete) {
    World w;
    KinematicAgent* agent = Agent({5, 0, 5});
    // Zero points and one point both fall short of the two that make a segment. The task is
    // already faulted when StartMoving returns, before any frame is stepped.
    for (auto path : {std::vector<Vector3>{}, std::vector<Vector3>{{1, 0, 1}}}) {
        auto task = agent->StartMoving(path);
        ASSERT_TRUE(task.IsFaulted());
        EXPECT_EQ(task.ErrorMessage(), "Cannot move on path with less than two points");
        EXPECT_FALSE(agent->IsMoving());
    }
    // The one-point path lies at (1, 0, 1), away from the agent, so a rejected move that still
    // placed the agent on its path would show here.
    EXPECT_TRUE(agent->GetTransform()->Position().Equals({5, 0, 5}));

    auto first = agent->StartMoving({{5, 0, 5}, {9, 0, 5}});
    w.engine.Step(5);
    auto second = agent->StartMoving({{5, 0, 5}, {5, 0, 9}});  // replaces the first
    w.engine.Step(5);
    agent->StopMoving();
    Vector3 stopped = agent->GetTransform()->Position();
    w.engine.Step(10);
    EXPECT_TRUE(agent->GetTransform()->Position().Equals(stopped));
    EXPECT_FALSE(agent->IsMoving());
    // Only success is ruled out for the replaced and the stopped move. Whether such a task counts
    // as cancelled or stays pending is left open.
    EXPECT_FALSE(first.IsCompletedSuccessfully());
    EXPECT_FALSE(second.IsCompletedSuccessfully());
}

TEST(PathHandler, PathTypesShapeThePathAndTheAgentFollowsItToTheTarget) {
    // The counts follow from the grid: 6 / 0.5 = 12 diagonal steps, hence 13 nodes. Smoothing
    // gives 10 points per segment, so 12 segments become 120, while the minified path has a single
    // segment and becomes 10.
    struct Case {
        PathType type;
        size_t points;
    } cases[] = {
        {PathType::Default, 13},         // 12 diagonal steps of the grid
        {PathType::Minified, 2},         // nothing in the way
        {PathType::Smooth, 120},         // 12 segments of 10
        {static_cast<PathType>(3), 10},  // minified, then smoothed
    };
    for (const auto& c : cases) {
        // A fresh scene per case, so that neither the completion count nor the agent's end
        // position carries over.
        PathScene s;
        s.handler->pathType = c.type;
        s.handler->ComputePath();
        ASSERT_TRUE(s.handler->Path().has_value());
        EXPECT_EQ(s.handler->Path()->size(), c.points);
        EXPECT_TRUE(s.handler->Path()->back().Equals({3, 0, 3}));
        EXPECT_FALSE(s.agent->IsMoving());  // not before StartMoving

        s.handler->StartMoving();
        StepUntil(s.world.engine, [&] { return s.completed > 0; });
        // The loop above also ends at its frame limit, so this catches a move that never completed
        // as well as one that reported twice in its last frame.
        EXPECT_EQ(s.completed, 1);
        // The handler drops its path on completion; a path that is still set means the move has
        // not run to its end.
        EXPECT_FALSE(s.handler->Path().has_value());
        EXPECT_LE((s.agent->GetTransform()->Position() - Vector3(3, 0, 3)).Magnitude(), 0.5f);
        EXPECT_TRUE(s.world.Errors().empty());
    }
}

TEST(PathHandler, MovesImmediatelyWhenAsked) {
    PathScene s;
    s.handler->moveImmediately = true;
    s.handler->ComputePath();
    // Checked before any frame is stepped: the move has to begin inside ComputePath itself, which
    // reads the flag set above.
    EXPECT_TRUE(s.agent->IsMoving());
    StepUntil(s.world.engine, [&] { return s.completed > 0; });
    EXPECT_EQ(s.completed, 1);
}

TEST(PathHandler, FailuresAreLoggedAndMoveNothing) {
    enum class Setup { NoTarget, NoPathfinder, NotGraphed, SameNode, SameNodeSmooth, NoAgent };
    struct Case {
        // Failures come at two stages. Without a target or a usable graph no path is stored. In
        // the other cases the path is stored first and it is shaping or moving along it that
        // fails, so `pathSet` is true.
        Setup setup;
        std::string error;
        bool pathSet;
    } cases[] = {
        {Setup::NoTarget, "No target assigned", false},
        {Setup::NoPathfinder, "No pathfinder available", false},
        {Setup::NotGraphed, "No pathfinder available", false},
        {Setup::SameNode, "Cannot move on path with less than two points", true},
        {Setup::SameNodeSmooth,
         "Index was out of range. Must be non-negative and less than the size of the collection.", true},
        {Setup::NoAgent, "", true},
    };
    for (const auto& c : cases) {
        // A target at -2.9 is only 0.1 from the node at -3 where the agent stands, so both ends
        // snap to that node and the path has one point. That is too short to move on or to smooth.
        // In mode OnDemand nothing here calls Graph, so the pathfinder exists without a graph.
        PathScene s(c.setup == Setup::SameNode || c.setup == Setup::SameNodeSmooth ? Vector3(-2.9f, 0, -2.9f)
                                                                                   : Vector3(3, 0, 3),
                    c.setup == Setup::NotGraphed ? GraphingMode::OnDemand : GraphingMode::Start);
        PathHandler* handler = s.handler;
        if (c.setup == Setup::NoTarget) handler->target = nullptr;
        // Removed at once, since ComputePath runs below with no frame in between.
        if (c.setup == Setup::NoPathfinder) engine::DestroyImmediate(s.pathfinder->GetSceneObject());
        if (c.setup == Setup::SameNodeSmooth) handler->pathType = PathType::Smooth;
        if (c.setup == Setup::NoAgent) {
            // A handler on an object without an agent.
            auto* bare = engine::SceneObject::Create("Bare");
            bare->GetTransform()->SetPosition({-3, 0, -3});
            // This handler stands where the agent does and gets the same target, so its path is
            // found and only the moving has nothing to act on.
            handler = bare->AddComponent<PathHandler>();
            handler->target = s.target;
        }
        Vector3 before = s.agent->GetTransform()->Position();
        handler->moveImmediately = true;
        handler->ComputePath();
        // Thirty frames give a late error or a late movement time to appear before the checks.
        s.world.engine.Step(30);
        auto errors = s.world.Errors();
        ASSERT_EQ(errors.size(), 1u) << static_cast<int>(c.setup);
        // An empty `error` means that one message is required but its wording is not compared.
        if (!c.error.empty()) {
            EXPECT_EQ(errors[0], c.error);
        }
        EXPECT_EQ(handler->Path().has_value(), c.pathSet) << static_cast<int>(c.setup);
        EXPECT_EQ(s.completed, 0);
        EXPECT_TRUE(s.agent->GetTransform()->Position().Equals(before));
    }
}

TEST(PathHandler, StoppedOrDestroyedAgentRaisesNothing) {
    for (bool destroy : {false, true}) {
        PathScene s;
        s.handler->moveImmediately = true;
        s.handler->ComputePath();
        s.world.engine.Step(5);
        if (destroy) {
            // Only the agent component is destroyed, not its scene object, so the handler can
            // still be examined below.
            engine::Destroy(s.agent);
        } else {
            s.agent->StopMoving();
        }
        s.world.engine.Step(200);
        EXPECT_EQ(s.completed, 0);
        // Completion is what clears the path, so a move cut short leaves it set.
        EXPECT_TRUE(s.handler->Path().has_value());
        EXPECT_TRUE(s.world.Errors().empty());
    }
}

TEST(Pathfinder, GraphsOnStartOrOnDemandAndDrawsItsNodes) {
    for (GraphingMode mode : {GraphingMode::Start, GraphingMode::OnDemand}) {
        PathScene s({3, 0, 3}, mode);
        EXPECT_EQ(s.pathfinder->GetPathfinder() != nullptr, mode == GraphingMode::Start);
        // Added after the constructor's step, so in mode Start the existing graph does not know
        // the block and Graph has to replace it.
        Box("Block", {0, 0.5f, 0}, {1, 1, 1});
        s.pathfinder->Graph();  // rebuilds from the scene as it is now
        auto& draw = engine::DebugDraw::Current();
        // Shapes gather in a shared drawing list, so it is emptied to count those of one
        // DrawGizmos call alone.
        draw.Clear();
        s.pathfinder->DrawGizmos();
        auto shapes = draw.Shapes();
        // One wire box, then a solid box for each node: 10 / 0.5 + 1 = 21 along each side, 442
        // shapes in all.
        ASSERT_EQ(shapes.size(), 1u + 21u * 21u);
        EXPECT_EQ(shapes[0].kind, engine::DebugDraw::Kind::WireBox);
        int blocked = 0;
        for (size_t i = 1; i < shapes.size(); ++i) {
            EXPECT_EQ(shapes[i].kind, engine::DebugDraw::Kind::SolidBox);
            EXPECT_TRUE(shapes[i].b.Equals({0.5f, 0.5f, 0.5f}));
            EXPECT_EQ(shapes[i].color.a, 0.25f);
            // Zero green is what tells a blocked node from a walkable one in the drawing.
            if (shapes[i].color.g == 0) ++blocked;
        }
        // The block reaches from -0.5 to 0.5 and the probing sphere has radius 0.25. Nodes at 0.5
        // touch it, while those at 1 are 0.5 away and stay free, which leaves 3 x 3.
        EXPECT_EQ(blocked, 9);  // x and z in {-0.5, 0, 0.5}
        draw.Clear();
        s.pathfinder->visualizeGraph = false;
        s.pathfinder->DrawGizmos();
        EXPECT_TRUE(draw.Shapes().empty());
    }
}
