/*
 * Works on images of a few texels, so the expected values can be calculated by hand from
 * coordinates, storage order and format. Where an operation is refused, the test keeps an Engine
 * alive and reads the logged errors back from it. The tests reach the stored pixels by three
 * routes that must agree: single pixels, blocks and raw bytes. The render target test also sets
 * the static active target and clears it again.
 */
#include <gtest/gtest.h>

#include "engine/core/tests/TestEngine.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

TEST(Texture2D, PixelsRoundTripAndClampOutOfRange) {
    Engine e(test::QuietOptions());
    Texture2D t(4, 2);
    t.SetPixel32(1, 0, Color32(10, 20, 30, 40));
    // Storage is row by row, so this lands at index 1 * 4 + 3 = 7.
    t.SetPixel32(3, 1, Color32(200, 100, 50, 255));
    EXPECT_EQ(t.GetPixel32(1, 0), Color32(10, 20, 30, 40));
    // Row 0 is the bottom row: (3, 1) is the last pixel in storage order.
    EXPECT_EQ(t.Data()[7], Color32(200, 100, 50, 255));
    // Reads clamp to the edge, writes outside are dropped.
    EXPECT_EQ(t.GetPixel32(9, 5), Color32(200, 100, 50, 255));
    // Each axis clamps on its own and negative coordinates go to 0, so (-3, -1) reads (0, 0).
    EXPECT_EQ(t.GetPixel32(-3, -1), t.GetPixel32(0, 0));
    // x = 4 is one past the last column. If writes clamped as reads do, this would colour (3, 0),
    // which is why that pixel is checked for its initial transparent black.
    t.SetPixel32(4, 0, Color32(1, 1, 1, 1));
    EXPECT_EQ(t.GetPixel32(3, 0), Color32(0, 0, 0, 0));

    // Blocks run left to right, bottom row first: red goes to (2, 0), green to (3, 0), blue to (2,
    // 1) and white to (3, 1).
    std::vector<Color> block{Color::Red(), Color::Green(), Color::Blue(), Color::White()};
    t.SetPixels(2, 0, 2, 2, block);
    EXPECT_EQ(t.GetPixels(2, 0, 2, 2), block);
    // A block that does not fit is refused with an error.
    t.SetPixels(3, 0, 2, 2, block);
    // The refused block starts with red at (3, 0). Finding green there shows that not even the
    // part that fits was written.
    EXPECT_EQ(t.GetPixel(3, 0), Color::Green());
    // One error only: the block logs, while the single pixel dropped at (4, 0) above is silent.
    EXPECT_EQ(test::LoggedErrors(e).size(), 1u);
}

TEST(Texture2D, FormatDropsChannelsItDoesNotStore) {
    Texture2D rgb(1, 1, TextureFormat::RGB24);
    rgb.SetPixel32(0, 0, Color32(1, 2, 3, 4));
    // A format without alpha reads back as opaque, and one with only alpha reads back as white.
    EXPECT_EQ(rgb.GetPixel32(0, 0), Color32(1, 2, 3, 255));
    Texture2D alpha(1, 1, TextureFormat::Alpha8);
    alpha.SetPixel32(0, 0, Color32(1, 2, 3, 4));
    EXPECT_EQ(alpha.GetPixel32(0, 0), Color32(255, 255, 255, 4));
}

TEST(Texture2D, BilinearSamplesBetweenTexelCentres) {
    Texture2D t(2, 1);
    t.SetPixel(0, 0, Color(0, 0, 0, 1));
    t.SetPixel(1, 0, Color(1, 1, 1, 1));
    t.SetWrapMode(TextureWrapMode::Clamp);
    // Texel centres lie at u = 0.25 and 0.75. In between, the weight of the right texel is u * 2 -
    // 0.5, so u = 0.625 gives 0.75; outside that span Clamp holds the edge colour.
    struct Case {
        float u, expected;
    } cases[] = {{0.25f, 0.0f}, {0.5f, 0.5f}, {0.625f, 0.75f}, {0.75f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (auto c : cases) EXPECT_NEAR(t.GetPixelBilinear(c.u, 0.5f).r, c.expected, 1e-5f) << c.u;
    // Repeat wraps the left edge onto the right texel.
    t.SetWrapMode(TextureWrapMode::Repeat);
    // u = 0 is half a texel left of the first centre. Repeat blends black with the white texel
    // wrapped round from the right, giving 0.5 where Clamp gave 0.
    EXPECT_NEAR(t.GetPixelBilinear(0.0f, 0.5f).r, 0.5f, 1e-5f);
}

TEST(Texture2D, RawDataRoundTripsPerFormat) {
    Engine e(test::QuietOptions());
    for (TextureFormat f :
         {TextureFormat::RGBA32, TextureFormat::ARGB32, TextureFormat::RGB24, TextureFormat::R8,
          TextureFormat::Alpha8, TextureFormat::RGBAHalf, TextureFormat::ARGB4444}) {
        Texture2D a(3, 2, f);
        // The factors keep each channel within a byte: x * 80 reaches 160, y * 200 reaches 200 and
        // alpha falls from 255 to 135.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                a.SetPixel32(
                    x, y,
                    Color32(static_cast<uint8_t>(x * 80), static_cast<uint8_t>(y * 200), 17, 255 - x * 60));
        std::vector<uint8_t> raw = a.GetRawTextureData();
        ASSERT_EQ(raw.size(), 6u * static_cast<size_t>(BytesPerPixel(f)));
        Texture2D b(3, 2, f);
        ASSERT_TRUE(b.LoadRawTextureData(raw.data(), raw.size()));
        // Compared with what a stored, not with the colours written: R8 and ARGB4444 cannot hold
        // those exactly.
        EXPECT_EQ(b.Data(), a.Data()) << static_cast<int>(f);
    }
    // The layout of ARGB32 puts alpha first.
    Texture2D argb(1, 1, TextureFormat::ARGB32);
    argb.SetPixel32(0, 0, Color32(1, 2, 3, 4));
    EXPECT_EQ(argb.GetRawTextureData(), (std::vector<uint8_t>{4, 1, 2, 3}));
    // Too little data is refused and leaves the pixels alone.
    uint8_t two[2] = {9, 9};
    // One ARGB32 texel takes four bytes, so two are too few.
    EXPECT_FALSE(argb.LoadRawTextureData(two, 2));
    EXPECT_EQ(argb.GetPixel32(0, 0), Color32(1, 2, 3, 4));
}

TEST(Texture2D, ApplyCanDropReadability) {
    Engine e(test::QuietOptions());
    Texture2D t(2, 2);
    t.Apply(false, true);
    EXPECT_FALSE(t.IsReadable());
    // A refused read still returns a value, the default colour, and logs the error checked next.
    EXPECT_EQ(t.GetPixel32(0, 0), Color32());
    EXPECT_FALSE(test::LoggedErrors(e).empty());
}

// As on a GPU, a texture that is no longer readable still draws its pixels.
TEST(Texture2D, AnUnreadableTextureStillDraws) {
    Engine e(test::QuietOptions());
    Texture2D t(1, 1);
    t.SetPixel32(0, 0, Color32(200, 40, 10, 255));
    t.Apply(false, true);
    // (0.5, 0.5) is the centre of the only texel, so filtering cannot alter the colour.
    EXPECT_EQ(Color32(detail::SampleTexture(&t, {0.5f, 0.5f})), Color32(200, 40, 10, 255));
    t.SetPixel32(0, 0, Color32(1, 1, 1, 255));  // refused
    EXPECT_EQ(Color32(detail::SampleTexture(&t, {0.5f, 0.5f})), Color32(200, 40, 10, 255));
}

TEST(Texture2D, ReadPixelsCopiesFromTheActiveTarget) {
    Engine e(test::QuietOptions());
    RenderTexture rt(4, 4, 24);
    rt.Fill(Color32(9, 8, 7, 255));
    rt.MutableData()[1 * 4 + 2] = Color32(1, 2, 3, 4);  // (2, 1)
    // ReadPixels takes no source argument; it copies from whichever target is active.
    RenderTexture::SetActive(&rt);
    Texture2D t(2, 2);
    // The source corner (2, 1) maps to (0, 0), so (3, 2), still the fill colour, maps to (1, 1).
    t.ReadPixels(Rect(2, 1, 2, 2), 0, 0);
    EXPECT_EQ(t.GetPixel32(0, 0), Color32(1, 2, 3, 4));
    EXPECT_EQ(t.GetPixel32(1, 1), Color32(9, 8, 7, 255));
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(RenderTexture::Active(), nullptr);
}

TEST(RenderTexture, TemporaryPoolReusesReleasedTargets) {
    Engine e(test::QuietOptions());
    RenderTexture* a = RenderTexture::GetTemporary(64, 32, 24);
    RenderTexture* b = RenderTexture::GetTemporary(64, 32, 24);
    // Both are in use at once, so the pool may not hand out the same target twice.
    EXPECT_NE(a, b);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::GetTemporary(64, 32, 24), a);
    EXPECT_NE(RenderTexture::GetTemporary(64, 32, 16), a);
    // a, b and the 16-bit-depth target make three; handing a out again added none.
    EXPECT_EQ(RenderTexture::TemporaryPoolSize(), 3);
    EXPECT_TRUE(a->IsCreated());
    a->Release();
    EXPECT_FALSE(a->IsCreated());
}

TEST(Sprite, WholeTextureWithCentrePivot) {
    Engine e(test::QuietOptions());
    auto tex = Texture2D::Create(200, 100);
    auto s = Sprite::Create(tex, Rect(0, 0, 200, 100), Vector2(0.5f, 0.5f));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetTexture(), tex);
    EXPECT_EQ(s->GetRect(), Rect(0, 0, 200, 100));
    // The pivot is given as a fraction of the rect: 0.5 * 200 = 100 and 0.5 * 100 = 50.
    EXPECT_EQ(s->PivotPixels(), Vector2(100, 50));
    Bounds b = s->GetBounds();
    EXPECT_EQ(b.center, Vector3(0, 0, 0));
    // 200 by 100 pixels become 2 by 1 units, so the default scale is 100 pixels per unit.
    EXPECT_EQ(b.Size(), Vector3(2, 1, 0));
    // A rect beyond the texture is refused.
    EXPECT_EQ(Sprite::Create(tex, Rect(0, 0, 201, 100), Vector2(0.5f, 0.5f)), nullptr);
}

}  // namespace
