#include <gtest/gtest.h>

#include "engine/core/tests/TestEngine.h"
#include "engine/render/Sprite.h"
#include "engine/render/StandInSprite.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

struct Point {
    float innerRadius;
    int x, y;  // a pixel of the 128 x 128 picture
    int alpha;
};

// White on clear throughout: an image's colour tints it, and only the alpha draws the shape.
TEST(StandInRingSprite, IsOpaqueOnItsBandAndClearInItsHoleAndCorners) {
    Engine e(test::QuietOptions());
    const Point points[] = {
        {0.8f, 64, 64, 0},     // the hole
        {0.8f, 64, 122, 255},  // the band, above the centre
        {0.8f, 3, 64, 255},    // and left of it
        {0.8f, 2, 2, 0},       // a corner lies outside the ring
        {0.8f, 64, 40, 0},     // inside the hole, off the centre
        {0.0f, 64, 64, 255},   // a disc has no hole
        {0.0f, 127, 127, 0},
    };
    for (const Point& p : points) {
        std::shared_ptr<Sprite> sprite = StandInRingSprite(p.innerRadius);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->GetRect().width, 128);
        const Color32 c = sprite->GetTexture()->GetPixel32(p.x, p.y);
        EXPECT_EQ(c.a, p.alpha) << p.innerRadius << " at " << p.x << "," << p.y;
        EXPECT_EQ(c.r, 255);
    }
}

// The edge is smoothed: a pixel the circle cuts is partly covered.
TEST(StandInRingSprite, ItsEdgeIsPartlyCovered) {
    Engine e(test::QuietOptions());
    std::shared_ptr<Sprite> disc = StandInRingSprite(0);
    // The centre of pixel (18, 19) lies about 63.6 from the picture's centre, inside the last
    // pixel of the radius of 64.
    const int a = disc->GetTexture()->GetPixel32(18, 19).a;
    EXPECT_GT(a, 0);
    EXPECT_LT(a, 255);
}

// A raised finger over a wider palm, with grey outlines: a hand, not a plate.
TEST(StandInHandSprite, IsAFingerOverAPalmOutlinedInGrey) {
    Engine e(test::QuietOptions());
    std::shared_ptr<Sprite> hand = StandInHandSprite();
    ASSERT_TRUE(hand);
    const Texture2D& t = *hand->GetTexture();
    ASSERT_EQ(t.Width(), 64);
    ASSERT_EQ(t.Height(), 224);
    struct Pixel {
        int x, y;
        int alpha;
    };
    for (const Pixel& p : {
             Pixel{32, 221, 255},  // the fingertip reaches the top
             Pixel{32, 160, 255},  // the finger
             Pixel{6, 160, 0},     // beside the finger is clear
             Pixel{58, 160, 0},
             Pixel{2, 220, 0},    // as are the top corners
             Pixel{10, 30, 255},  // the palm is wider than the finger
             Pixel{54, 30, 255},
         })
        EXPECT_EQ(t.GetPixel32(p.x, p.y).a, p.alpha) << p.x << "," << p.y;
    // White inside, grey at the edge.
    EXPECT_EQ(t.GetPixel32(32, 160).r, 255);
    EXPECT_LT(t.GetPixel32(20, 160).r, 200);
}

}  // namespace
