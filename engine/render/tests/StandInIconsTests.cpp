#include <gtest/gtest.h>

#include <vector>

#include "engine/core/tests/TestEngine.h"
#include "engine/render/Sprite.h"
#include "engine/render/StandInIcons.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

const StandInIcon kIcons[] = {StandInIcon::Cart,      StandInIcon::Bag,         StandInIcon::Head,
                              StandInIcon::Help,      StandInIcon::Bars,        StandInIcon::ChevronUp,
                              StandInIcon::ChevronDown, StandInIcon::Coin,      StandInIcon::Crown};

std::vector<uint8_t> Alphas(const Sprite& sprite) {
    std::vector<uint8_t> out;
    for (const Color32& c : sprite.GetTexture()->GetPixels32()) out.push_back(c.a);
    return out;
}

// Each pictogram is a shape of its own, white wherever it draws, so that an image's colour
// tints it and no two buttons look alike.
TEST(StandInIconSprite, EachIsAWhiteShapeOfItsOwn) {
    Engine e(test::QuietOptions());
    std::vector<std::vector<uint8_t>> seen;
    for (StandInIcon icon : kIcons) {
        std::shared_ptr<Sprite> sprite = StandInIconSprite(icon);
        ASSERT_TRUE(sprite);
        int opaque = 0;
        for (const Color32& c : sprite->GetTexture()->GetPixels32()) {
            if (c.a == 255) ++opaque;
            if (c.a > 0) {
                EXPECT_EQ(c.r + c.g + c.b, 3 * 255) << sprite->Name();
            }
        }
        // Neither a speck nor a filled box.
        EXPECT_GT(opaque, 128 * 128 / 10) << sprite->Name();
        EXPECT_LT(opaque, 128 * 128 * 8 / 10) << sprite->Name();
        for (const auto& other : seen) EXPECT_NE(Alphas(*sprite), other) << sprite->Name();
        seen.push_back(Alphas(*sprite));
    }
}

// The chevrons point the way they say (rows count up from the picture's bottom); the coin has
// a groove inside its rim; the crown has its points.
TEST(StandInIconSprite, ShapesFallWhereTheySay) {
    Engine e(test::QuietOptions());
    struct Point {
        StandInIcon icon;
        int x, y;
        bool drawn;
    };
    const Point points[] = {
        {StandInIcon::ChevronUp, 64, 90, true},   {StandInIcon::ChevronUp, 64, 40, false},
        {StandInIcon::ChevronDown, 64, 38, true}, {StandInIcon::ChevronDown, 64, 90, false},
        {StandInIcon::Coin, 64, 64, true},        {StandInIcon::Coin, 64, 64 + 45, false},
        {StandInIcon::Coin, 1, 1, false},
        // The crown: its middle point stands clear of the dips beside it.
        {StandInIcon::Crown, 64, 98, true},       {StandInIcon::Crown, 40, 80, false},
        {StandInIcon::Crown, 64, 28, true},
    };
    for (const Point& p : points) {
        std::shared_ptr<Sprite> sprite = StandInIconSprite(p.icon);
        EXPECT_EQ(sprite->GetTexture()->GetPixel32(p.x, p.y).a, p.drawn ? 255 : 0)
            << sprite->Name() << " at " << p.x << "," << p.y;
    }
}

// The token keeps its colour around a white gem.
TEST(StandInTokenSprite, IsItsColourAroundAWhiteGem) {
    Engine e(test::QuietOptions());
    std::shared_ptr<Sprite> token = StandInTokenSprite(Color(1, 0, 0, 1));
    ASSERT_TRUE(token);
    const Texture2D& t = *token->GetTexture();
    EXPECT_EQ(t.GetPixel32(64, 64), Color32(255, 255, 255, 255));
    EXPECT_EQ(t.GetPixel32(64, 14), Color32(255, 0, 0, 255));
    EXPECT_EQ(t.GetPixel32(0, 0).a, 0);
}

}  // namespace
