/*
 * Runs a simulated camera against the engine's frame clock. Play only starts it; pictures arrive
 * in later steps, and until the first one the size and orientation are placeholders. The picture
 * is a calculated pattern that depends on the frame number, so the delivered pixels can be
 * compared with PatternPixel.
 */
#include <gtest/gtest.h>

#include "engine/core/tests/TestEngine.h"
#include "engine/render/WebCamTexture.h"

namespace engine::test {
namespace {

TEST(WebCamTexture, IsSixteenSquareUntilTheFirstFrameThenFilmsAMovingPattern) {
    Engine e(QuietOptions());
    ASSERT_EQ(WebCamTexture::Devices().size(), 2u);
    EXPECT_TRUE(WebCamTexture::Devices()[0].IsFrontFacing());
    EXPECT_FALSE(WebCamTexture::Devices()[1].IsFrontFacing());

    WebCamTexture camera(WebCamTexture::BackCameraName, 64, 32, 30);
    EXPECT_EQ(camera.Width(), 16);
    camera.Play();
    EXPECT_TRUE(camera.IsPlaying());
    EXPECT_EQ(camera.Width(), 16);
    // Play by itself delivers nothing, so the size is still 16 and no update is reported.
    EXPECT_FALSE(camera.DidUpdateThisFrame());
    e.Step();
    EXPECT_EQ(camera.Width(), 64);
    EXPECT_EQ(camera.Height(), 32);
    EXPECT_TRUE(camera.DidUpdateThisFrame());
    const std::vector<Color32> first = camera.GetPixels32();
    ASSERT_EQ(first.size(), 64u * 32u);
    e.Step();
    std::vector<Color32> buffer;
    camera.GetPixels32(buffer);
    EXPECT_EQ(camera.FrameCount(), 2);
    EXPECT_NE(buffer, first) << "the pattern moves";
    // Checks two opposite corners and two inner points. The index is y * 64 + x, so (63, 31) is 31
    // * 64 + 63 = 2047, the last pixel. The final argument of PatternPixel is the frame number, 2
    // after two steps; alpha is not compared.
    for (auto [x, y] : {std::pair{0, 0}, {5, 3}, {63, 31}, {20, 10}}) {
        const Color32 expected = WebCamTexture::PatternPixel(x, y, 64, 32, 2);
        const Color32 got = buffer[size_t(y) * 64 + size_t(x)];
        EXPECT_TRUE(got.r == expected.r && got.g == expected.g && got.b == expected.b) << x << "," << y;
    }

    camera.Stop();
    e.Step(2);
    EXPECT_EQ(camera.FrameCount(), 2);
    EXPECT_EQ(camera.Width(), 64);  // a stopped camera keeps its last picture
    EXPECT_TRUE(LoggedErrors(e).empty());
}

TEST(WebCamTexture, DeliversAtTheRequestedRateOnUnscaledTime) {
    Engine e(QuietOptions());
    e.SetTimeScale(0);
    struct Case {
        int fps;
        long long afterSixFrames;
    };
    // Six steps of 1/30 s last 0.2 s: 30 fps gives 6 pictures and 15 fps gives 3. A rate of 0
    // delivers on each step, like 30.
    for (const Case& c : {Case{30, 6}, Case{15, 3}, Case{0, 6}}) {
        WebCamTexture camera("", 32, 32, c.fps);
        camera.Play();
        e.Step(6);
        EXPECT_EQ(camera.FrameCount(), c.afterSixFrames) << c.fps;
    }
}

TEST(WebCamTexture, ReportsItsDevicesOrientationAndRefusesUnknownDevices) {
    Engine e(QuietOptions());
    WebCamTexture::SetDevices({WebCamDevice("Selfie", true, 270, true)});
    WebCamTexture selfie("Selfie");
    selfie.Play();
    EXPECT_EQ(selfie.VideoRotationAngle(), 0);  // nothing before the first frame
    e.Step();
    EXPECT_EQ(selfie.VideoRotationAngle(), 270);
    EXPECT_TRUE(selfie.VideoVerticallyMirrored());
    EXPECT_EQ(selfie.Width(), 640);  // no requested size

    WebCamTexture back(WebCamTexture::BackCameraName);
    back.Play();
    // Play was called on back while only "Selfie" was listed; the camera below finds no device at
    // all.
    WebCamTexture::SetDevices({});
    WebCamTexture any;
    any.Play();
    e.Step(2);
    EXPECT_FALSE(back.IsPlaying());
    EXPECT_FALSE(any.IsPlaying());
    EXPECT_EQ(back.Width(), 16);
    // One error for each refused camera, and the two steps added no repeats.
    EXPECT_EQ(LoggedErrors(e).size(), 2u);
}

}  // namespace
}  // namespace engine::test
