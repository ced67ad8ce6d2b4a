#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/StandInLook.h"
#include "engine/render/Texture2D.h"

namespace engine::test {
namespace {

struct Primitive {
    const char* name;
    std::shared_ptr<Mesh> (*make)();
    Vector3 size;
    bool closed;
};

const Primitive kPrimitives[] = {
    {"Sphere", &Mesh::CreateSphere, {1, 1, 1}, true},     {"Capsule", &Mesh::CreateCapsule, {1, 2, 1}, true},
    {"Cylinder", &Mesh::CreateCylinder, {1, 2, 1}, true}, {"Plane", &Mesh::CreatePlane, {10, 0, 10}, false},
    {"Cube", &Mesh::CreateCube, {1, 1, 1}, true},
};

TEST(PrimitiveMeshes, HaveTheirUnitSizeCentredAndEveryFaceOutwards) {
    for (const Primitive& p : kPrimitives) {
        auto mesh = p.make();
        EXPECT_EQ(mesh->Name(), p.name);
        const Bounds b = mesh->GetBounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.Center()[axis], 0, 1e-5f) << p.name << " axis " << axis;
            EXPECT_NEAR(b.Size()[axis], p.size[axis], 1e-5f) << p.name << " axis " << axis;
        }
        EXPECT_EQ(mesh->Uv().size(), mesh->Vertices().size()) << p.name;
        // Every triangle with an area faces away from the centre (the plane: up), and the closed
        // ones hide their inside from every side: their faces' normals, weighted by area, cancel.
        const auto& v = mesh->Vertices();
        const auto& t = mesh->Triangles();
        ASSERT_FALSE(t.empty()) << p.name;
        int inwards = 0;
        Vector3 sum;
        for (size_t i = 0; i < t.size(); i += 3) {
            Vector3 n = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            if (n.SqrMagnitude() < 1e-12f) continue;
            Vector3 out = p.closed ? (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3 : Vector3(0, 1, 0);
            inwards += Vector3::Dot(n, out) <= 0;
            sum += n;
        }
        EXPECT_EQ(inwards, 0) << p.name;
        if (p.closed) {
            EXPECT_LT(sum.Magnitude(), 1e-3f) << p.name;
        }
    }
}

// The box of pixels of `colour` in a w-wide image; {w, h, -1, -1} when there are none.
struct PixelBox {
    int x0, y0, x1, y1;
};
PixelBox BoxOf(const std::vector<Color32>& pixels, int w, Color32 colour) {
    PixelBox box{w, static_cast<int>(pixels.size()) / w, -1, -1};
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] != colour) continue;
        int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
        box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
    }
    return box;
}

TEST(PrimitiveMeshes, DrawTheirNearSideOverWhatIsBehindThem) {
    // One world unit per pixel on 64 x 48, camera at z = -10 looking down +z. A green backdrop
    // at z = 1 cuts each primitive (centred on the origin) in half: only the near half's faces
    // can show red. Faces wound the wrong way would leave the near half culled and the far half
    // hidden behind the backdrop. The red pixels span the primitive's size on screen.
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> (*make)();
        Vector3 scale;
        Vector3 turn;
        int width, height;  // expected on screen, in pixels
    };
    const Case cases[] = {
        {"Sphere", &Mesh::CreateSphere, {16, 16, 16}, {}, 16, 16},
        {"Capsule", &Mesh::CreateCapsule, {16, 16, 16}, {}, 16, 32},
        {"Cylinder", &Mesh::CreateCylinder, {16, 16, 16}, {}, 16, 32},
        // Turned to face the camera: its up becomes -z.
        {"Plane", &Mesh::CreatePlane, {2, 2, 2}, {-90, 0, 0}, 20, 20},
        // Turned the other way it shows its back, which is not drawn.
        {"Plane from behind", &Mesh::CreatePlane, {2, 2, 2}, {90, 0, 0}, 0, 0},
    };
    const Color32 red(255, 0, 0, 255), green(0, 255, 0, 255);
    for (const Case& c : cases) {
        Engine e(QuietOptions());
        Screen::SetResolution(64, 48);
        auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
        cam->GetTransform()->SetPosition(Vector3(0, 0, -10));
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(24);
        cam->SetClearFlags(CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(Color::Black());
        SceneObject* backdrop = SceneObject::Create("Backdrop");
        backdrop->GetTransform()->SetPosition(Vector3(0, 0, 1));
        backdrop->GetTransform()->SetLocalScale(Vector3(64, 48, 1));
        GiveStandInLook(*backdrop, Mesh::CreateQuad(), Color::Green());
        SceneObject* shape = SceneObject::Create(c.name);
        shape->GetTransform()->SetLocalScale(c.scale);
        shape->GetTransform()->SetRotation(Quaternion::Euler(c.turn.x, c.turn.y, c.turn.z));
        MeshRenderer* drawn = GiveStandInLook(*shape, c.make(), Color::Red());
        ASSERT_EQ(drawn, shape->GetComponent<MeshRenderer>());
        auto shot = Screenshot::CaptureTexture();
        ASSERT_TRUE(shot);
        PixelBox box = BoxOf(shot->Data(), 64, red);
        if (c.width == 0) {
            EXPECT_EQ(box.x1, -1) << c.name;
        } else {
            EXPECT_NEAR(box.x1 - box.x0 + 1, c.width, 1) << c.name;
            EXPECT_NEAR(box.y1 - box.y0 + 1, c.height, 1) << c.name;
            EXPECT_EQ(shot->GetPixel32(32, 24), red) << c.name;
        }
        EXPECT_EQ(shot->GetPixel32(1, 1), green) << c.name;
        EXPECT_TRUE(LoggedErrors(e).empty()) << c.name;
    }
}

TEST(PrimitiveMeshes, AFittedStandInTakesTheBoundsItIsGiven) {
    Engine e(QuietOptions());
    const Bounds box(Vector3(0, 1, 0.5f), Vector3(0.6f, 1.8f, 0.4f));
    auto base = Mesh::CreateCapsule();
    auto fitted = FitMeshToBounds(*base, box);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(fitted->GetBounds().Center()[axis], box.Center()[axis], 1e-5f);
        EXPECT_NEAR(fitted->GetBounds().Size()[axis], box.Size()[axis], 1e-5f);
    }
    EXPECT_EQ(fitted->Triangles(), base->Triangles());
    EXPECT_NEAR(base->GetBounds().Size().y, 2, 1e-5f);  // the source is left alone
    // A renderer that already had hand-set bounds keeps them (in world space) with the look.
    SceneObject* o = SceneObject::Create("Body");
    o->GetTransform()->SetPosition(Vector3(3, 0, 0));
    auto* renderer = o->AddComponent<MeshRenderer>();
    renderer->SetLocalBounds(box);
    const Bounds before = renderer->GetBounds();
    EXPECT_EQ(GiveStandInLook(*o, fitted, Color::Blue()), renderer);
    EXPECT_EQ(o->GetComponents<MeshRenderer>().size(), 1u);
    EXPECT_NEAR((renderer->GetBounds().Center() - before.Center()).Magnitude(), 0, 1e-5f);
    EXPECT_NEAR((renderer->GetBounds().Size() - before.Size()).Magnitude(), 0, 1e-5f);
    EXPECT_EQ(renderer->GetSharedMaterial()->GetShader()->Name(), "Unlit/Color");
}

}  // namespace
}  // namespace engine::test
