#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <set>

#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/input/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

const Color32 kBlack(0, 0, 0, 255);

// A fresh engine with a w x h screen and an overlay canvas over it.
struct Overlay {
    Engine e{QuietOptions()};
    SceneObject* canvas = nullptr;
    Overlay(int w, int h) {
        Screen::SetResolution(w, h);
        canvas = SceneObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // An object covering `pixels` of the screen.
    SceneObject* Box(Rect pixels) {
        SceneObject* o = SceneObject::CreateWith<RectTransform>("Box");
        auto* rt = static_cast<RectTransform*>(o->GetTransform());
        rt->SetParent(canvas->GetTransform(), false);
        rt->Set(Vector2::Zero(), Vector2::Zero(), Vector2::Zero(), pixels.Position(), pixels.Size());
        return o;
    }
    std::vector<Color32> Shot() {
        auto t = Screenshot::CaptureTexture();
        return t ? t->Data() : std::vector<Color32>{};
    }
};

// Bottom-left red, bottom-right green, top-left blue, top-right white; point sampled.
std::shared_ptr<Texture2D> Corners() {
    auto t = Texture2D::Create(2, 2);
    t->SetFilterMode(FilterMode::Point);
    t->SetPixels32({{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
    return t;
}

TEST(CanvasPainting, ImagesCoverTheirRectOrTheFilledPart) {
    struct Case {
        Image::Type type;
        float fill;
        int x1;  // the image covers [4, x1) x [2, 6)
    };
    const Case cases[] = {
        {Image::Type::Simple, 1, 12}, {Image::Type::Filled, 0.5f, 8}, {Image::Type::Filled, 0, 4}};
    for (const Case& c : cases) {
        Overlay o(16, 8);
        auto* image = o.Box(Rect(4, 2, 8, 4))->AddComponent<Image>();
        image->SetColor(Color(0, 1, 0, 1));
        image->SetType(c.type);
        image->SetFillMethod(Image::FillMethod::Horizontal);
        image->SetFillAmount(c.fill);
        auto px = o.Shot();
        ASSERT_EQ(px.size(), 16u * 8u);
        int bad = 0;
        for (int i = 0; i < 128; ++i) {
            int x = i % 16, y = i / 16;
            bool in = x >= 4 && x < c.x1 && y >= 2 && y < 6;
            bad += px[static_cast<size_t>(i)] != (in ? Color32(0, 255, 0, 255) : kBlack);
        }
        EXPECT_EQ(bad, 0) << "fill " << c.fill;
    }
}

TEST(CanvasPainting, CanvasGroupAlphaBlendsOverWhatIsBehind) {
    Overlay o(4, 4);
    o.Box(Rect(0, 0, 4, 4))->AddComponent<Image>()->SetColor(Color(0, 0, 1, 1));
    SceneObject* top = o.Box(Rect(0, 0, 4, 4));
    top->AddComponent<Image>()->SetColor(Color(1, 0, 0, 1));
    top->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Color32 c = o.Shot().at(5);
    EXPECT_NEAR(c.r, 128, 1);
    EXPECT_NEAR(c.b, 128, 1);
}

// Screen quadrants (bottom-left, bottom-right, top-left, top-right) of a raw image over a 2 x 2
// screen, by uv rect and camera-feed material.
TEST(CanvasPainting, RawImageUvRectAndCameraFeedOrientation) {
    const Color32 R(255, 0, 0, 255), G(0, 255, 0, 255), B(0, 0, 255, 255), W(255, 255, 255, 255);
    struct Case {
        Rect uv;
        bool feed;
        float rotation, scale;
        std::vector<Color32> quadrants;
    };
    const float quarter = std::numbers::pi_v<float> / 2;
    const Case cases[] = {
        {Rect(0, 0, 1, 1), false, 0, 0, {R, G, B, W}},
        {Rect(1, 0, -1, 1), false, 0, 0, {G, R, W, B}},  // mirrored left to right
        {Rect(0, 1, 1, -1), false, 0, 0, {B, W, R, G}},
        {Rect(0, 0, 1, 1), true, 0, -1, {R, G, B, W}},        // as delivered
        {Rect(0, 0, 1, 1), true, 0, 1, {B, W, R, G}},         // reported mirrored: flipped upright
        {Rect(0, 0, 1, 1), true, quarter, -1, {G, W, R, B}},  // turned a quarter clockwise
    };
    for (const Case& c : cases) {
        Overlay o(2, 2);
        auto* raw = o.Box(Rect(0, 0, 2, 2))->AddComponent<RawImage>();
        raw->SetTexture(Corners());
        raw->SetUvRect(c.uv);
        if (c.feed) {
            auto m = Material::Create("UI/CameraFeed");
            m->SetFloat("_Rotation", c.rotation);
            m->SetFloat("_Scale", c.scale);
            raw->SetMaterial(m);
        }
        EXPECT_EQ(o.Shot(), c.quadrants)
            << c.uv.x << "," << c.uv.y << " feed " << c.feed << " " << c.rotation;
        EXPECT_TRUE(LoggedErrors(o.e).empty());
    }
}

TEST(CanvasPainting, TextDrawsTheBuiltInFontInItsColour) {
    // At font size 12 a glyph pixel is one screen pixel: "-" is one row of five.
    struct Case {
        std::string text;
        int lit, rows;
    };
    const Case cases[] = {{"", 0, 0}, {"-", 5, 1}, {"--", 10, 1}, {"- -", 10, 1}, {"-\n-", 10, 2}};
    for (const Case& c : cases) {
        Overlay o(40, 40);
        auto* label = o.Box(Rect(2, 2, 36, 36))->AddComponent<Text>();
        label->SetFontSize(12);
        label->SetColor(Color(1, 1, 0, 1));
        label->SetText(c.text);
        auto px = o.Shot();
        int lit = 0;
        std::set<int> rows;
        for (size_t i = 0; i < px.size(); ++i) {
            if (px[i] == kBlack) continue;
            EXPECT_EQ(px[i], Color32(255, 255, 0, 255));
            ++lit;
            rows.insert(static_cast<int>(i) / 40);
        }
        EXPECT_EQ(lit, c.lit) << c.text;
        EXPECT_EQ(static_cast<int>(rows.size()), c.rows) << c.text;
    }
}

TEST(CanvasPainting, TextOutlineSurroundsTheGlyphsInItsColour) {
    // "-" at font size 48: one row of five glyph pixels, 20 x 4 screen pixels; each 0.1 of width
    // reaches a quarter glyph pixel (one screen pixel) further round it.
    const Color32 kYellow(255, 255, 0, 255), kWhite(255, 255, 255, 255);
    struct Case {
        float width;
        float alpha;
        float keptWidth;
        int glyph, outline;
    };
    const Case cases[] = {
        {0, 1, 0, 80, 0},
        {0.1f, 1, 0.1f, 80, 22 * 6 - 80},
        {0.2f, 1, 0.2f, 80, 24 * 8 - 80},
        {0.4f, 1, 0.4f, 80, 28 * 12 - 80},  // a whole glyph pixel
        {0.1f, 0, 0.1f, 80, 0},             // a transparent outline draws nothing
        {-3, 1, 0, 80, 0},                  // widths are clamped to 0..1
    };
    for (const Case& c : cases) {
        Overlay o(80, 80);
        auto* label = o.Box(Rect(4, 4, 72, 72))->AddComponent<Text>();
        label->SetFontSize(48);
        label->SetColor(Color(1, 1, 0, 1));
        label->SetOutlineWidth(c.width);
        label->SetOutlineColor(Color(1, 1, 1, c.alpha));
        label->SetText("-");
        EXPECT_FLOAT_EQ(label->OutlineWidth(), c.keptWidth);
        int glyph = 0, outline = 0;
        for (const Color32& px : o.Shot()) {
            if (px == kYellow) ++glyph;
            else if (px == kWhite) ++outline;
            else EXPECT_EQ(px, kBlack);
        }
        EXPECT_EQ(glyph, c.glyph) << c.width << " " << c.alpha;
        EXPECT_EQ(outline, c.outline) << c.width << " " << c.alpha;
    }
    Text wide;
    wide.SetOutlineWidth(7);
    EXPECT_FLOAT_EQ(wide.OutlineWidth(), 1);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST(CanvasPainting, AnImageWhosePictureIsMissingLeavesItsLabelVisibleAndSaysSoOnce) {
    // A white picture box over a green label box: given a picture it shows it, given none (its
    // picture could not be loaded) it draws nothing and warns once; never given one it draws its
    // colour. Sprite images and texture images alike.
    struct Case {
        const char* name;
        bool asked;
        bool loaded;
        Color32 centre;
        size_t warnings;
    };
    const Case cases[] = {
        {"a colour box", false, false, Color32(255, 255, 255, 255), 0},
        {"a loaded picture", true, true, Color32(255, 0, 0, 255), 0},
        {"a missing picture", true, false, Color32(0, 255, 0, 255), 1},
    };
    for (bool raw : {false, true})
        for (const Case& c : cases) {
            Overlay o(8, 8);
            o.Box(Rect(0, 0, 8, 8))->AddComponent<Image>()->SetColor(Color::Green());
            SceneObject* box = o.Box(Rect(2, 2, 4, 4));
            auto red = Texture2D::Create(1, 1);
            red->SetPixels32({{255, 0, 0, 255}});
            if (raw) {
                auto* picture = box->AddComponent<RawImage>();
                if (c.asked) picture->SetTexture(c.loaded ? red : nullptr);
            } else {
                auto* picture = box->AddComponent<Image>();
                if (c.asked) picture->SetSprite(c.loaded ? Sprite::Create(red, Rect(0, 0, 1, 1), {0.5f, 0.5f}) : nullptr);
            }
            for (int shot = 0; shot < 2; ++shot) {
                auto px = o.Shot();
                ASSERT_EQ(px.size(), 64u);
                EXPECT_EQ(px[4 * 8 + 4], c.centre) << c.name << " raw " << raw;
                EXPECT_EQ(px[0], Color32(0, 255, 0, 255)) << c.name << " raw " << raw;
            }
            EXPECT_EQ(LoggedWarnings(o.e).size(), c.warnings) << c.name << " raw " << raw;
        }
}

// A nested canvas that overrides the sorting is drawn in its own place among the root canvases;
// one that does not is drawn with its root.
TEST(CanvasPainting, ANestedCanvasThatOverridesTheSortingIsDrawnInItsOwnPlace) {
    for (bool overrides : {true, false}) {
        Overlay o(4, 4);
        o.canvas->GetComponent<Canvas>()->SetSortingOrder(0);
        SceneObject* nested = o.Box(Rect(0, 0, 4, 4));
        nested->AddComponent<Image>()->SetColor(Color(1, 0, 0, 1));
        auto* own = nested->AddComponent<Canvas>();
        own->SetOverrideSorting(overrides);
        own->SetSortingOrder(2);
        SceneObject* other = SceneObject::CreateWith<RectTransform>("Other");
        other->AddComponent<Canvas>()->SetSortingOrder(1);
        SceneObject* cover = SceneObject::CreateWith<RectTransform>("Cover");
        auto* rt = static_cast<RectTransform*>(cover->GetTransform());
        rt->SetParent(other->GetTransform(), false);
        rt->Set(Vector2::Zero(), Vector2::Zero(), Vector2::Zero(), Vector2::Zero(), Vector2(4, 4));
        cover->AddComponent<Image>()->SetColor(Color(0, 0, 1, 1));
        const Color32 c = o.Shot().at(5);
        EXPECT_EQ(c, overrides ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255)) << overrides;
    }
}

}  // namespace
}  // namespace engine::test
