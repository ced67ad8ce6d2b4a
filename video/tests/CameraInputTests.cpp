/*
 * Checks the camera, webcam and canvas capture classes by stepping a quiet engine and looking at
 * what reaches a recording sink or the canvas. Solid-colour cameras make the expected pixels known
 * in advance, and fixed-interval clocks make the timestamps repeatable. The camera-input tests
 * choose the readback mode themselves, because an asynchronous readback delivers its frame one
 * step later and so changes how many frames have arrived.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/input/Screen.h"
#include "engine/media/FixedIntervalClock.h"
#include "engine/render/Camera.h"
#include "engine/render/SystemInfo.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WebCamTexture.h"
#include "engine/ui/Canvas.h"
#include "video/capture/CameraCapture.h"
#include "video/capture/HookCameraInput.h"
#include "video/capture/RecordableCanvasScaler.h"
#include "video/capture/WatermarkCameraInput.h"
#include "video/capture/WebCamTextureInput.h"
#include "video/tests/VideoTestUtil.h"

namespace video {
namespace {

constexpr int kW = 64, kH = 32;

// A culling mask of 0 keeps scene objects out of the picture, so the camera contributes nothing
// but its clear colour.
engine::Camera* SolidCamera(const char* name, float depth, engine::Color colour) {
    engine::Camera* c = engine::SceneObject::Create(name)->AddComponent<engine::Camera>();
    c->SetDepth(depth);
    c->SetClearFlags(engine::CameraClearFlags::SolidColor);
    c->SetBackgroundColor(colour);
    c->SetCullingMask(0);
    return c;
}

// RGBA of pixel (x, y) of a bottom-up frame.
std::vector<int> PixelAt(const std::vector<uint8_t>& frame, int x, int y) {
    // Rows are kW pixels wide at four bytes each, so this fits only frames of that width: pixel
    // (10, 10) starts at byte (10 * 64 + 10) * 4 = 2600.
    const size_t i = (size_t(y) * kW + size_t(x)) * 4;
    return {frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
}

// Depths -0.95 and -1 differ by only 0.05, which a comparison cut down to whole numbers would take
// for equal, leaving b ahead of c as in the input. The two cameras at depth 0 check that equals
// keep their input order.
TEST(CameraCaptureTest, SortsByExactDepthKeepingTheOrderOfEquals) {
    engine::Engine e(engine::test::QuietOptions());
    engine::Camera* a = SolidCamera("a", 1, {});
    engine::Camera* b = SolidCamera("b", -0.95f, {});
    engine::Camera* c = SolidCamera("c", -1, {});
    engine::Camera* d = SolidCamera("d", 0, {});
    engine::Camera* d2 = SolidCamera("d2", 0, {});
    std::vector<engine::Camera*> cameras{a, d, b, d2, c};
    CameraCapture::SortCameras(cameras);
    EXPECT_EQ(cameras, (std::vector<engine::Camera*>{c, b, d, d2, a}));
}

TEST(HookCameraInputTest, CommitsEveryFrameRaisingTheHookInDepthOrder) {
    for (bool async : {true, false}) {
        engine::Engine e(engine::test::QuietOptions());
        engine::SystemInfo::SetSupportsAsyncGPUReadback(async);
        engine::Camera* back = SolidCamera("back", 5, engine::Color(1, 0, 0, 1));
        engine::Camera* front = SolidCamera("front", -1, engine::Color(0, 0, 1, 1));
        auto keep = std::make_shared<engine::RenderTexture>(8, 8, 0);
        engine::RenderTexture* ownTarget = keep.get();
        // Only this camera has a target of its own, so the checks at the end cover restoring both
        // a set target and an empty one.
        front->SetTargetTexture(ownTarget);
        test::RecordingSink sink(kW, kH);
        engine::FixedIntervalClock clock(30);
        std::vector<std::string> order;
        // The cameras are handed over in the reverse of their depth order, so the order seen by
        // the hook has to come from sorting.
        HookCameraInput input(sink, clock, std::vector<engine::Camera*>{back, front});
        input.onPreRender += [&order](engine::Camera& c) {
            order.push_back(c.GetSceneObject()->Name());
            EXPECT_NE(c.GetTargetTexture(), nullptr);
        };
        for (int i = 0; i < 3; ++i) e.Step();
        const size_t expected = async ? 2 : 3;  // a readback arrives a frame later
        ASSERT_EQ(sink.frames.size(), expected) << "async " << async;
        // A second clock with the same interval repeats the readings of the first, so the commits
        // must carry those readings in order from the first one, with none left out.
        engine::FixedIntervalClock readings(30);
        std::vector<int64_t> expectedTimes;
        for (size_t i = 0; i < expected; ++i) expectedTimes.push_back(readings.Timestamp());
        EXPECT_EQ(sink.timestamps, expectedTimes);
        EXPECT_EQ(order, (std::vector<std::string>{"front", "back", "front", "back", "front", "back"}));
        EXPECT_EQ(PixelAt(sink.frames[0], 10, 10), (std::vector<int>{255, 0, 0, 255})) << "the higher depth draws last";
        EXPECT_EQ(front->GetTargetTexture(), ownTarget);
        EXPECT_EQ(back->GetTargetTexture(), nullptr);
        EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
    }
}

// The single step before Dispose leaves a readback under way, and the two steps after it give that
// readback time to arrive. The second Dispose checks that repeating the call does no harm.
TEST(HookCameraInputTest, AReadbackArrivingAfterDisposeCommitsNothing) {
    engine::Engine e(engine::test::QuietOptions());
    engine::SystemInfo::SetSupportsAsyncGPUReadback(true);
    test::RecordingSink sink(kW, kH);
    engine::FixedIntervalClock clock(30);
    HookCameraInput input(sink, clock, {SolidCamera("cam", 0, engine::Color(0, 1, 0, 1))});
    e.Step();
    input.Dispose();
    input.Dispose();
    e.Step();
    e.Step();
    EXPECT_TRUE(sink.frames.empty());
    EXPECT_EQ(engine::SceneObject::Find("CameraInputAttachment"), nullptr);
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

TEST(WatermarkCameraInputTest, FrameSkipLeavesFramesOut) {
    struct Case {
        int skip;
        size_t commits;
    };
    // A skip of n commits one frame in n + 1: over six steps that is 6 / 1 = 6, 6 / 2 = 3 and 6 /
    // 3 = 2.
    for (const Case& c : {Case{0, 6}, Case{1, 3}, Case{2, 2}}) {
        engine::Engine e(engine::test::QuietOptions());
        engine::SystemInfo::SetSupportsAsyncGPUReadback(false);
        test::RecordingSink sink(kW, kH);
        engine::FixedIntervalClock clock(30);
        auto mark = engine::Texture2D::Create(4, 4);
        WatermarkCameraInput input(sink, clock, mark, {0.5f, 0.5f, 0.25f}, {SolidCamera("cam", 0, {})});
        input.frameSkip = c.skip;
        for (int i = 0; i < 6; ++i) e.Step();
        EXPECT_EQ(sink.frames.size(), c.commits) << "skip " << c.skip;
        // The count includes the frames left out, so it is 6 for each skip value.
        EXPECT_EQ(input.FrameCount(), 6);
    }
}

TEST(WatermarkCameraInputTest, StampsTheWatermarkWhereThePositionSays) {
    // The mark is 0.5 * 32 = 16 px tall and, being square, 16 px wide, which gives scales 64 / 16
    // = 4 and 32 / 16 = 2. The offsets are (0.5 - 0.75) * 4 = -1 and (0.5 - 0.25) * 2 = 0.5.
    EXPECT_EQ(WatermarkCameraInput::WatermarkScale({64, 32}, {10, 10}, {0.75f, 0.25f, 0.5f}),
              engine::Vector4(4, 2, -1, 0.5f));

    engine::Engine e(engine::test::QuietOptions());
    engine::SystemInfo::SetSupportsAsyncGPUReadback(false);
    test::RecordingSink sink(kW, kH);
    engine::FixedIntervalClock clock(30);
    auto mark = engine::Texture2D::Create(8, 8);
    mark->SetPixels32(std::vector<engine::Color32>(64, engine::Color32(255, 0, 0, 255)));
    // Centred at (48, 8) in pixels, half the frame's height (16 px) tall and as wide.
    WatermarkCameraInput input(sink, clock, mark, {0.75f, 0.25f, 0.5f}, {SolidCamera("cam", 0, engine::Color(0, 0, 0, 1))});
    EXPECT_EQ(input.BlitMaterial()->GetVector("_Scale"), engine::Vector4(4, 2, -1, 0.5f));
    e.Step();
    ASSERT_EQ(sink.frames.size(), 1u);
    const std::vector<int> red{255, 0, 0, 255}, black{0, 0, 0, 255};
    struct Probe {
        int x, y;
        const std::vector<int>& colour;
    };
    // The mark covers x from 40 to 56 and y from 0 to 16. The probes near its border stay at least
    // a pixel away from it, so rounding at the edge does not decide the result.
    for (const Probe& p : {Probe{48, 8, red}, Probe{41, 1, red}, Probe{54, 14, red}, Probe{38, 8, black},
                           Probe{58, 8, black}, Probe{48, 18, black}, Probe{10, 20, black}})
        EXPECT_EQ(PixelAt(sink.frames[0], p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(WebCamTextureInputTest, CommitsOncePerFrameUntilDisposed) {
    engine::Engine e(engine::test::QuietOptions());
    engine::WebCamTexture camera("", 8, 4, 30);
    camera.Play();
    e.Step();
    test::RecordingSink sink(8, 4);
    engine::FixedIntervalClock clock(30);
    WebCamTextureInput input(sink, clock, camera);
    EXPECT_TRUE(sink.frames.empty()) << "the first commit is a frame later";
    for (int i = 0; i < 3; ++i) e.Step();
    ASSERT_EQ(sink.frames.size(), 3u);
    EXPECT_EQ(sink.frames[0].size(), 8u * 4u * 4u);
    // The pattern depends on the camera's frame count, which is read after the third step and
    // therefore belongs to the third committed frame, sink.frames[2].
    const engine::Color32 p = engine::WebCamTexture::PatternPixel(1, 2, 8, 4, camera.FrameCount());
    const size_t i = (2 * 8 + 1) * 4;
    EXPECT_EQ(std::vector<int>(sink.frames[2].begin() + i, sink.frames[2].begin() + i + 4),
              (std::vector<int>{p.r, p.g, p.b, p.a}));
    input.Dispose();
    e.Step();
    EXPECT_EQ(sink.frames.size(), 3u);
}

TEST(RecordableCanvasScalerTest, ScalesToTheCameraTargetOnceThereIsOne) {
    engine::Engine e(engine::test::QuietOptions());
    engine::Camera* camera = SolidCamera("cam", 0, {});
    engine::SceneObject* o = engine::SceneObject::Create("canvas");
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    auto* scaler = o->AddComponent<RecordableCanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({360, 640});
    // A match of 0 scales by width alone, so the heights have no say until the match mode changes
    // below.
    scaler->SetMatchWidthOrHeight(0);
    scaler->Rescale();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), float(engine::Screen::Width()) / 360.0f);
    auto target = std::make_shared<engine::RenderTexture>(720, 1280, 24);
    camera->SetTargetTexture(target.get());
    scaler->Rescale();
    // The target's width now replaces the screen's: 720 / 360 = 2.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Shrink);
    camera->SetTargetTexture(nullptr);
    auto wide = std::make_shared<engine::RenderTexture>(1440, 640, 24);
    camera->SetTargetTexture(wide.get());
    scaler->Rescale();
    // Shrink takes the larger of the two ratios, 1440 / 360 = 4 and 640 / 640 = 1.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 4.0f);
}

}  // namespace
}  // namespace video
