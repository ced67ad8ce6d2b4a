/*
 * Renders labels placed in world space into a small target and judges them by the pixels of their
 * colour. Every test builds its own World, which owns the engine, the target and the camera, then
 * adds labels or a wall, changes them and renders. The counts rest on "-" being five glyph pixels
 * at a scale of one screen pixel each, and on nothing else in the scene being yellow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel3D.h"

namespace engine::test::labels {
namespace {

const Color32 kBlack(0, 0, 0, 255);
// Matches the colour set in World::Label exactly; a pixel blended with the background would not be
// counted.
const Color32 kYellow(255, 255, 0, 255);
constexpr int W = 64, H = 48;

// Renders a 64 x 48 target through an orthographic camera at z = -10 looking down +z, one world
// unit a pixel, the origin at the target's centre.
struct World {
    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // target and the camera made in the constructor, and outlives the target.
    Engine e{QuietOptions()};
    RenderTexture target{W, H, 24};
    Camera* camera = nullptr;
    World() {
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition(Vector3(0, 0, -10));
        camera->SetOrthographic(true);
        // The orthographic size is half the view's height: 24 gives 48 units over 48 pixels.
        camera->SetOrthographicSize(H / 2.0f);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::Black());
        camera->SetTargetTexture(&target);
    }
    // At font size 120 one glyph pixel is one world unit, so one screen pixel here.
    TextLabel3D* Label(const std::string& text, Vector3 at) {
        SceneObject* o = SceneObject::Create("Label");
        o->GetTransform()->SetPosition(at);
        auto* label = o->AddComponent<TextLabel3D>();
        label->SetFontSize(120);
        label->SetColor(Color(1, 1, 0, 1));
        label->SetText(text);
        return label;
    }
    void Wall(Vector3 at) {
        SceneObject* o = SceneObject::Create("Wall");
        o->GetTransform()->SetPosition(at);
        o->GetTransform()->SetLocalScale(Vector3(40, 40, 1));
        o->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateQuad());
        auto material = Material::Create("Unlit/Color");
        material->SetColor(Color::Red());
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    // The label's pixels: how many, and the box around them.
    struct Lit {
        // The box starts inverted, so the first lit pixel sets all four sides; with a count of 0
        // it holds no position.
        int count = 0, x0 = W, y0 = H, x1 = -1, y1 = -1;
    };
    Lit Render() {
        camera->Render();
        Lit lit;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (target.GetPixel32(x, y) != kYellow) continue;
                ++lit.count;
                lit.x0 = std::min(lit.x0, x), lit.x1 = std::max(lit.x1, x);
                lit.y0 = std::min(lit.y0, y), lit.y1 = std::max(lit.y1, y);
            }
        return lit;
    }
};

TEST(TextLabel3D, CamerasDrawTheLabelsGlyphsAroundItsAnchor) {
    // "-" is one row of five glyph pixels; "--" ten. The label at (10.3, 5.3) projects to pixel
    // (42.3, 29.3): centred there, or beside it by its anchor.
    struct Case {
        std::string text;
        TextAnchor anchor;
        int count;
        bool right, left, above, below;  // lit pixels only on these sides of the anchor's pixel
    };
    const Case cases[] = {
        {"-", TextAnchor::MiddleCenter, 5, false, false, false, false},
        {"--", TextAnchor::MiddleCenter, 10, false, false, false, false},
        {"-\n-", TextAnchor::MiddleCenter, 10, false, false, false, false},
        {"<b>-</b>", TextAnchor::MiddleCenter, 5, false, false, false, false},  // rich text is stripped
        {"-", TextAnchor::UpperLeft, 5, true, false, false, true},
        {"-", TextAnchor::LowerRight, 5, false, true, true, false},
        {"", TextAnchor::MiddleCenter, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        World w;
        w.Label(c.text, Vector3(10.3f, 5.3f, 0))->SetAnchor(c.anchor);
        World::Lit lit = w.Render();
        EXPECT_EQ(lit.count, c.count) << c.text;
        // An empty label leaves the box inverted, and the side tests would read it as real.
        if (lit.count == 0) continue;
        const int ax = 42, ay = 29;
        // Which sides of the anchor's pixel the glyphs lie on (both: around it).
        EXPECT_EQ(lit.x0 > ax, c.right) << c.text;
        EXPECT_EQ(lit.x1 < ax, c.left) << c.text;
        // The slack of 2 rows keeps a centred "-", which lies a row off the middle, from counting
        // as above.
        EXPECT_EQ(lit.y0 > ay + 2, c.above) << c.text;  // "-" sits a pixel over its line's middle
        EXPECT_EQ(lit.y1 < ay - 2, c.below) << c.text;
        EXPECT_TRUE(lit.y0 >= ay - 12 && lit.y1 <= ay + 12) << c.text;
    }
}

TEST(TextLabel3D, ALabelSeenFromBehindOrThroughAMirroredViewStillReadsLeftToRight) {
    // Returns the indices of the lit pixels in row order, so comparing two vectors compares the
    // pictures pixel for pixel. Each call has its own World, gone before the next begins.
    auto pixels = [](void (*change)(World&, TextLabel3D&)) {
        World w;
        // The text is not mirror-symmetric, so a flipped rendering would light other pixels.
        TextLabel3D* label = w.Label("L7", Vector3(0.3f, 0.3f, 0));
        change(w, *label);
        w.camera->Render();
        std::vector<int> lit;
        for (int i = 0; i < W * H; ++i)
            if (w.target.GetPixel32(i % W, i / W) == kYellow) lit.push_back(i);
        return lit;
    };
    const std::vector<int> facing = pixels([](World&, TextLabel3D&) {});
    // Guards the comparisons below, which two blank pictures would satisfy.
    EXPECT_GT(facing.size(), 10u);
    EXPECT_EQ(pixels([](World&, TextLabel3D& l) { l.GetTransform()->SetRotation(Quaternion::Euler(0, 180, 0)); }),
              facing);
    EXPECT_EQ(pixels([](World&, TextLabel3D& l) { l.GetTransform()->SetLocalScale(Vector3(-1, 1, 1)); }), facing);
}

TEST(TextLabel3D, HiddenOrFadedLabelsDrawNothing) {
    struct Case {
        const char* what;
        void (*hide)(TextLabel3D&);
        int count;
    };
    // The first row is the control: the same label with nothing changed draws 5 pixels, so the
    // zeros come from the hiding.
    const Case cases[] = {
        {"shown", [](TextLabel3D&) {}, 5},
        {"disabled", [](TextLabel3D& l) { l.SetEnabled(false); }, 0},
        {"inactive", [](TextLabel3D& l) { l.GetSceneObject()->SetActive(false); }, 0},
        {"transparent", [](TextLabel3D& l) { l.SetAlpha(0); }, 0},
        {"faded group", [](TextLabel3D& l) { l.GetSceneObject()->AddComponent<CanvasGroup>()->SetAlpha(0); }, 0},
        {"layer not culled in", [](TextLabel3D& l) { l.GetSceneObject()->SetLayer(5); }, 0},
        {"destroyed", [](TextLabel3D& l) { DestroyImmediate(l.GetSceneObject()); }, 0},
    };
    for (const Case& c : cases) {
        World w;
        // Leaves out layer 5 alone, so the mask affects only the row that moves its label there.
        w.camera->SetCullingMask(~(1 << 5));
        c.hide(*w.Label("-", Vector3(0.3f, 0.3f, 0)));
        EXPECT_EQ(w.Render().count, c.count) << c.what;
    }
}

TEST(TextLabel3D, AMeshInFrontHidesTheLabelButTheGroundItStandsOnDoesNot) {
    struct Case {
        float wallZ;
        int count;
    };
    // The camera is at z = -10, so the walls are 5, 10 and 15 away and the label 10. The wall at
    // the label's own depth must not hide it.
    const Case cases[] = {{-5, 0}, {0, 5}, {5, 5}};  // in front, at the label, behind it
    for (const Case& c : cases) {
        World w;
        w.Wall(Vector3(0, 0, c.wallZ));
        w.Label("-", Vector3(0.3f, 0.3f, 0));
        EXPECT_EQ(w.Render().count, c.count) << c.wallZ;
    }
}

TEST(TextLabel3D, ACopyIsDrawnOnceItsObjectIsActive) {
    World w;
    TextLabel3D* label = w.Label("-", Vector3(-10.3f, 0.3f, 0));
    SceneObject* copy = Instantiate(*label->GetSceneObject());
    // At x = -10.3 and 10.3 the two five-pixel glyphs cannot overlap, so two drawn labels count
    // 10.
    copy->GetTransform()->SetPosition(Vector3(10.3f, 0.3f, 0));
    EXPECT_EQ(w.Render().count, 10);
    EXPECT_EQ(TextLabel3D::EnabledLabels().size(), 2u);
    // Deactivating must also take the copy out of the shared list, not merely stop its drawing.
    copy->SetActive(false);
    EXPECT_EQ(w.Render().count, 5);
    EXPECT_EQ(TextLabel3D::EnabledLabels(), std::vector<TextLabel3D*>{label});
}

}  // namespace
}  // namespace engine::test::labels
