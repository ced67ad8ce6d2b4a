/*
 * Checks how a camera converts points between world, screen and viewport, which camera is the main
 * one, how it renders to a texture, and which renderers count as visible. Each test creates its
 * own engine before any object, so cameras and renderers do not carry over. The visibility tests
 * place objects and then call `Step`, which runs the pass that updates `IsVisible` and calls the
 * visibility callbacks. A slow corner-by-corner calculation serves as the reference for the box
 * test and the world bounds.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The camera stands off the origin and is turned about two axes, so a conversion that drops the
// position or the rotation does not pass. The tag is what makes it a candidate for `Camera::Main`.
Camera* MakeCamera(bool orthographic) {
    auto* o = SceneObject::Create("Camera");
    o->SetTag("MainCamera");
    auto* c = o->AddComponent<Camera>();
    c->SetOrthographic(orthographic);
    o->GetTransform()->SetPosition(Vector3(1, 2, -10));
    o->GetTransform()->SetEulerAngles(Vector3(10, 20, 0));
    return c;
}

TEST(Camera, CentreAndConventions) {
    Engine e(test::QuietOptions());
    auto* o = SceneObject::Create("Camera");
    auto* c = o->AddComponent<Camera>();
    c->SetFieldOfView(90);
    // Default screen: a portrait phone.
    EXPECT_EQ(c->PixelRect(), Rect(0, 0, 1080, 1920));
    EXPECT_FLOAT_EQ(c->Aspect(), 1080.0f / 1920.0f);
    // A point straight ahead lands at the viewport centre with its distance as z.
    ExpectNear(c->WorldToViewportPoint(Vector3(0, 0, 5)), Vector3(0.5f, 0.5f, 5));
    // Half of 1080 and half of 1920; z stays the distance in world units, not a depth from 0 to 1.
    ExpectNear(c->WorldToScreenPoint(Vector3(0, 0, 5)), Vector3(540, 960, 5));
    // fov 90: at distance 5 the top edge of the view is 5 units up.
    ExpectNear(c->WorldToViewportPoint(Vector3(0, 5, 5)), Vector3(0.5f, 1.0f, 5));
    ExpectNear(c->ViewportToWorldPoint(Vector3(0.5f, 1.0f, 5)), Vector3(0, 5, 5));
}

TEST(Camera, WorldScreenViewportRoundTrips) {
    for (bool ortho : {false, true}) {
        // Made anew for each projection, so the second camera starts in an empty scene.
        Engine e(test::QuietOptions());
        Camera* c = MakeCamera(ortho);
        // A view on part of the screen makes screen and viewport positions differ by an offset as
        // well as a scale.
        c->SetRect(Rect(0.1f, 0.2f, 0.5f, 0.6f));
        // These points lie in front of the camera, where a perspective position has a way back to
        // the world.
        for (Vector3 p : {Vector3(0, 0, 0), Vector3(3, -2, 4), Vector3(-5, 6, 20)}) {
            Vector3 s = c->WorldToScreenPoint(p);
            ExpectNear(c->ScreenToWorldPoint(s), p);
            Vector3 v = c->WorldToViewportPoint(p);
            ExpectNear(c->ViewportToWorldPoint(v), p);
            ExpectNear(c->ScreenToViewportPoint(s), v);
            ExpectNear(c->ViewportToScreenPoint(v), s);
        }
    }
}

TEST(Camera, ScreenPointToRayPassesThroughThePoint) {
    for (bool ortho : {false, true}) {
        Engine e(test::QuietOptions());
        Camera* c = MakeCamera(ortho);
        Vector3 target(2, 1, 5);
        Vector3 s = c->WorldToScreenPoint(target);
        Ray r = c->ScreenPointToRay(s);
        // Starts on the near plane, heads away from the camera and hits the point.
        EXPECT_NEAR(c->WorldToViewportPoint(r.origin).z, c->NearClipPlane(), 1e-3f);
        // The distance along the ray of the point nearest the target; this holds because the
        // direction has unit length.
        float along = Vector3::Dot(target - r.origin, r.direction);
        EXPECT_GT(along, 0);
        ExpectNear(r.GetPoint(along), target, 2e-3f);
        // Orthographic rays run parallel to the view; perspective rays fan out, so this holds for
        // one kind.
        if (ortho) ExpectNear(r.direction, c->GetTransform()->Forward());
    }
}

TEST(Camera, MainIsTheFirstEnabledTaggedCamera) {
    Engine e(test::QuietOptions());
    EXPECT_EQ(Camera::Main(), nullptr);
    // Created first but not tagged, so `Main` passes over it.
    auto* other = SceneObject::Create("Other")->AddComponent<Camera>();
    Camera* main = MakeCamera(false);
    EXPECT_EQ(Camera::Main(), main);
    EXPECT_EQ(Camera::AllCameras().size(), 2u);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main->SetEnabled(true);
    // The component is enabled again here, yet a camera on an inactive object still drops out of
    // both `Main` and `AllCameras`.
    main->GetSceneObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{other});
}

TEST(Camera, TargetTextureSizesThePixelRectAndIsClearedOnRender) {
    Engine e(test::QuietOptions());
    Camera* c = MakeCamera(false);
    auto rt = std::make_shared<RenderTexture>(256, 128, 24);
    c->SetTargetTexture(rt.get());
    EXPECT_EQ(c->PixelWidth(), 256);
    EXPECT_EQ(c->PixelHeight(), 128);
    c->SetClearFlags(CameraClearFlags::SolidColor);
    c->SetBackgroundColor(Color::Red());
    c->SetEnabled(false);  // render once, on demand
    int rendered = 0;
    c->onRendered += [&](Camera&) { ++rendered; };
    c->Render();
    EXPECT_EQ(rendered, 1);
    EXPECT_EQ(rt->GetPixel32(10, 10), Color32(255, 0, 0, 255));
    e.Step(2);
    EXPECT_EQ(c->RenderCount(), 1);  // disabled cameras do not render with the frame
    c->SetEnabled(true);
    e.Step(2);
    // One render on demand plus one for each of the two frames since it was enabled.
    EXPECT_EQ(c->RenderCount(), 3);
    // The texture held weakly: destroying it returns the camera to the screen.
    engine::DestroyImmediate(rt.get());
    // `rt` still owns the memory at this point, so it is the destroying, not the freeing, that the
    // camera responds to.
    EXPECT_EQ(c->GetTargetTexture(), nullptr);
    EXPECT_EQ(c->PixelWidth(), 1080);
}

// Counts changes of visibility, not frames: a renderer that stays in view for many steps adds one
// to `seen`.
struct VisibilityProbe : Component {
    int seen = 0, lost = 0;
    void WhenBecameVisible() override { ++seen; }
    void WhenBecameInvisible() override { ++lost; }
};

TEST(Renderer, VisibilityFollowsTheCamerasView) {
    Engine e(test::QuietOptions());
    auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
    auto* o = SceneObject::Create("Box");
    auto* r = o->AddComponent<MeshRenderer>();
    auto* probe = o->AddComponent<VisibilityProbe>();
    o->GetTransform()->SetPosition(Vector3(0, 0, 10));
    e.Step();
    EXPECT_TRUE(r->IsVisible());
    o->GetTransform()->SetPosition(Vector3(0, 0, -10));  // behind the camera
    e.Step();
    EXPECT_FALSE(r->IsVisible());
    o->GetTransform()->SetPosition(Vector3(0, 0, 10));
    // All layers but 3. The box is back in front of the camera, but the mask is set before the
    // step, so the pass does not see it there.
    cam->SetCullingMask(~(1 << 3));
    o->SetLayer(3);
    e.Step();
    EXPECT_FALSE(r->IsVisible());
    // The last step went from invisible to invisible, which calls nothing.
    EXPECT_EQ(probe->seen, 1);
    EXPECT_EQ(probe->lost, 1);
}

// Bounds follow the mesh filter and every move above; the pass judges each renderer against the
// cameras as they stand after the callbacks before it.
TEST(Renderer, BoundsFollowTheMeshAndTheObjectsAboveAndViewsFollowCallbacks) {
    Engine e(test::QuietOptions());
    auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
    auto* parent = SceneObject::Create("Parent");
    parent->GetTransform()->SetPosition(Vector3(0, 0, 10));
    auto* o = SceneObject::Create("Box");
    // With `false` the local position is kept, so the box sits exactly where its parent is.
    o->GetTransform()->SetParent(parent->GetTransform(), false);
    auto* r = o->AddComponent<MeshRenderer>();
    // Without a mesh the bounds are a unit box.
    ExpectNear(r->GetBounds().Center(), Vector3(0, 0, 10));
    ExpectNear(r->GetBounds().Size(), Vector3(1, 1, 1));
    // No step comes between a move and the next read: the bounds must be right as soon as they are
    // asked for.
    parent->GetTransform()->SetPosition(Vector3(2, 0, 10));
    ExpectNear(r->GetBounds().Center(), Vector3(2, 0, 10));
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-3, -1, -1}, {3, 1, 1}, {0, 0, 0}});
    auto* filter = o->AddComponent<MeshFilter>();
    filter->SetSharedMesh(mesh);
    // The vertices span -3 to 3 in x and -1 to 1 in y and z.
    ExpectNear(r->GetBounds().Size(), Vector3(6, 2, 2));
    parent->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    ExpectNear(r->GetBounds().Size(), Vector3(12, 4, 4));
    Destroy(filter);
    // The unit box again, under the parent's scale of 2.
    ExpectNear(r->GetBounds().Size(), Vector3(2, 2, 2));
    auto* behind = SceneObject::Create("Behind");
    behind->GetTransform()->SetPosition(Vector3(0, 0, -20));
    o->GetTransform()->SetParent(behind->GetTransform(), false);
    // The local position is still zero, so the box takes the place of its new parent, behind a
    // camera that looks along +z.
    ExpectNear(r->GetBounds().Center(), Vector3(0, 0, -20));
    e.Step();
    EXPECT_FALSE(r->IsVisible());

    // The first renderer coming into view turns the camera round, which brings the second (behind
    // it until then) into view in the same pass.
    struct TurnsTheCamera : Component {
        Camera* camera = nullptr;
        void WhenBecameVisible() override { camera->GetTransform()->Rotate(Vector3(0, 180, 0)); }
    };
    auto* front = SceneObject::Create("Front");
    front->GetTransform()->SetPosition(Vector3(0, 0, 10));
    auto* frontRenderer = front->AddComponent<MeshRenderer>();
    front->AddComponent<TurnsTheCamera>()->camera = cam;
    auto* back = SceneObject::Create("Back");
    back->GetTransform()->SetPosition(Vector3(0, 0, -10));
    auto* backRenderer = back->AddComponent<MeshRenderer>();
    // The result rests on Front being judged before Back. Judged first, Back would still be behind
    // the camera and would stay unseen in this pass.
    e.Step();
    // Front was judged before the turn, so it stays visible for this pass although the camera now
    // faces away.
    EXPECT_TRUE(frontRenderer->IsVisible());
    EXPECT_TRUE(backRenderer->IsVisible());
}

}  // namespace

namespace {
// The view test and the world bounds, corner by corner through the whole matrix.
bool BoxInViewCornerByCorner(const Matrix4x4& m, const Vector3& mn, const Vector3& mx) {
    // One count for each side of the clip volume, of the corners beyond it. Comparing with w
    // instead of dividing by it means a corner at w = 0 needs no case of its own.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: i = 5 takes the maximum x, the minimum y and the maximum
        // z.
        Vector4 p = m * Vector4(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z, 1.0f);
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    // A box is out if all eight corners lie beyond the same side. One whose corners are beyond
    // different sides counts as in view, even where it just misses the view.
    for (int n : outside)
        if (n == 8) return false;
    return true;
}

Bounds WorldBoundsCornerByCorner(const Transform& t, const Bounds& local) {
    Vector3 mn = local.Min(), mx = local.Max();
    Matrix4x4 m = t.LocalToWorldMatrix();
    // Starts as a point at corner 0, which is why the loop begins at 1. A box started at the
    // origin would wrongly take the origin in.
    Bounds b(m.MultiplyPoint3x4(mn), Vector3(0, 0, 0));
    for (int i = 1; i < 8; ++i)
        b.Encapsulate(m.MultiplyPoint3x4(Vector3(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z)));
    return b;
}
}  // namespace

// The visibility pass's box test and a renderer's world bounds give exactly what transforming
// each corner gives, for boxes in, across and out of every side of the view, turned and scaled.
TEST(Renderer, BoxTestAndWorldBoundsMatchCornerByCorner) {
    Engine e(test::QuietOptions());
    Camera* perspective = MakeCamera(false);
    Camera* orthographic = MakeCamera(true);
    auto* parent = SceneObject::Create("Parent");
    auto* o = SceneObject::Create("Box");
    o->GetTransform()->SetParent(parent->GetTransform(), false);
    auto* r = o->AddComponent<MeshRenderer>();
    // A fixed seed gives the same numbers on each run, so a failing i can be repeated.
    uint32_t seed = 12345;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits over 2^24 give a fraction from 0 to just below 1, which a float holds
        // exactly.
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    int seen = 0, unseen = 0;
    for (int i = 0; i < 2000; ++i) {
        // Calls inside braces run from left to right, so x, y and z are drawn in a fixed order.
        parent->GetTransform()->SetPosition({next(-30, 30), next(-30, 30), next(-40, 60)});
        parent->GetTransform()->SetEulerAngles({next(0, 360), next(0, 360), next(0, 360)});
        o->GetTransform()->SetLocalScale({next(0.1f, 4), next(0.1f, 4), next(0.1f, 4)});
        r->SetLocalBounds(Bounds({next(-2, 2), next(-2, 2), next(-2, 2)}, {next(0, 5), next(0, 5), next(0, 5)}));
        const Bounds b = r->GetBounds();
        const Bounds expected = WorldBoundsCornerByCorner(*o->GetTransform(), r->LocalBounds());
        for (int k = 0; k < 3; ++k) {
            // Exact equality, not a tolerance: a change to the bounds arithmetic that shifts the
            // last bit fails here.
            ASSERT_EQ(b.center[k], expected.center[k]) << i;
            ASSERT_EQ(b.extents[k], expected.extents[k]) << i;
        }
        for (Camera* c : {perspective, orthographic}) {
            const Matrix4x4 view = c->ProjectionMatrix() * c->WorldToCameraMatrix();
            const bool in = BoxInViewCornerByCorner(view, b.Min(), b.Max());
            ASSERT_EQ(Camera::IsBoxInView(view, b.Min(), b.Max()), in) << i;
            (in ? seen : unseen) += 1;
        }
    }
    // Both answers were met often.
    EXPECT_GT(seen, 200);
    EXPECT_GT(unseen, 200);
}

// Visibility callbacks that change the pass's renderers: one destroyed at once and one disabled
// hear nothing, one made in the callback is judged from the next pass on.
TEST(Renderer, CallbacksChangeTheRenderersOfThePassInPlace) {
    Engine e(test::QuietOptions());
    SceneObject::Create("Camera")->AddComponent<Camera>();
    auto place = [](const char* name, float x) {
        auto* o = SceneObject::Create(name);
        o->GetTransform()->SetPosition(Vector3(x, 0, 10));
        return o;
    };
    struct Reshuffles : Component {
        SceneObject *gone = nullptr, *made = nullptr;
        Renderer* off = nullptr;
        void WhenBecameVisible() override {
            // Runs in the middle of the pass, while Gone and Off are still waiting to be judged.
            DestroyImmediate(gone);
            off->SetEnabled(false);
            made = SceneObject::Create("Made");
            // In front of the camera, so its position is not what keeps it unseen in this pass.
            made->GetTransform()->SetPosition(Vector3(0, 0, 12));
            made->AddComponent<MeshRenderer>();
        }
    };
    SceneObject* first = place("First", 0);
    auto* firstRenderer = first->AddComponent<MeshRenderer>();
    auto* reshuffles = first->AddComponent<Reshuffles>();
    SceneObject* gone = place("Gone", 1);
    gone->AddComponent<MeshRenderer>();
    auto* goneProbe = gone->AddComponent<VisibilityProbe>();
    // Turns false once the probe is destroyed; the raw pointer must not be read after that.
    Ref<VisibilityProbe> goneRef(goneProbe);
    SceneObject* off = place("Off", -1);
    auto* offRenderer = off->AddComponent<MeshRenderer>();
    auto* offProbe = off->AddComponent<VisibilityProbe>();
    SceneObject* last = place("Last", 2);
    auto* lastRenderer = last->AddComponent<MeshRenderer>();
    // Both must be set before the step, since the callback uses them.
    reshuffles->gone = gone;
    reshuffles->off = offRenderer;
    e.Step();
    EXPECT_TRUE(firstRenderer->IsVisible());
    EXPECT_FALSE(goneRef);
    EXPECT_FALSE(offRenderer->IsVisible());
    EXPECT_EQ(offProbe->seen, 0);
    // Shows that the pass went on to the end after its renderers changed under it.
    EXPECT_TRUE(lastRenderer->IsVisible());
    auto* made = reshuffles->made->GetComponent<MeshRenderer>();
    EXPECT_FALSE(made->IsVisible());
    // First is already visible, so its callback does not run again and nothing is destroyed a
    // second time.
    e.Step();
    EXPECT_TRUE(made->IsVisible());
}
