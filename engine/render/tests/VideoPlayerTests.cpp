/*
 * Steps a test engine frame by frame and watches what a video player shows and which events it
 * raises. Preparation is asynchronous, so tests ask for it and then use StepUntil to run frames
 * until a condition holds. The generated clip encodes the frame number in its red channel, which
 * lets a test tell from one pixel which frame is on screen. An Events list records the order of
 * the callbacks, so missing, repeated and misplaced ones all show up in one comparison.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/media/MediaModule.h"
#include "engine/media/tests/MediaTestUtil.h"
#include "engine/render/VideoPlayer.h"
#include "engine/services/DataPaths.h"
#include "tools/TestBackend.h"

namespace engine::test {
namespace {

// Keeps the events as text in the order they fire. An error carries its message after the "error:"
// prefix, so a test can check the kind and the wording separately.
struct Events {
    std::vector<std::string> list;
    void Attach(VideoPlayer* v) {
        v->prepareCompleted += [this](VideoPlayer&) { list.push_back("prepared"); };
        v->started += [this](VideoPlayer&) { list.push_back("started"); };
        v->loopPointReached += [this](VideoPlayer&) { list.push_back("loop"); };
        v->errorReceived += [this](VideoPlayer&, std::string m) { list.push_back("error:" + m); };
    }
};

VideoPlayer* MakePlayer(Events& events) {
    auto* v = SceneObject::Create("Video")->AddComponent<VideoPlayer>();
    // Turned off before the first frame, or the player would start by itself and add events the
    // test did not ask for.
    v->SetPlayOnAwake(false);
    events.Attach(v);
    return v;
}

// A one-second clip at 30 fps whose frame i is red i * 8, in the persistent-data folder.
std::string Clip(Engine& e, const char* name = "clip.mp4") {
    // PersistentDataPath creates its folder when asked, so the clip has somewhere to go.
    const auto path = std::filesystem::path(e.Paths().PersistentDataPath()) / name;
    EXPECT_TRUE(WriteTestClip(path));
    return path.string();
}

// The red of the shown picture's centre.
int Red(VideoPlayer* v) {
    auto* texture = dynamic_cast<RenderTexture*>(v->GetTexture());
    // A texture of another type or one not yet created gives -1, which lies outside the channel's
    // 0 to 255.
    if (!texture || !texture->IsCreated()) return -1;
    return texture->GetPixel32(texture->Width() / 2, texture->Height() / 2).r;
}

TEST(VideoPlayer, DecodesTheFramesOfAFileAsItsClockPasses) {
    Engine e(QuietOptions());
    Events events;
    VideoPlayer* v = MakePlayer(events);
    v->SetUrl("file://" + Clip(e));
    v->Prepare();
    EXPECT_FALSE(v->IsPrepared());
    // Asserted rather than expected, since the picture and size checks that follow mean nothing
    // without a prepared clip.
    ASSERT_TRUE(StepUntil(e, [&] { return v->IsPrepared(); }));
    EXPECT_EQ(v->FrameCount(), 30u);
    EXPECT_NEAR(v->FrameRate(), 30.0f, 0.01f);
    EXPECT_EQ(v->Width(), kW);
    EXPECT_EQ(v->Height(), kH);
    ASSERT_NE(v->GetTexture(), nullptr);
    EXPECT_NEAR(Red(v), 0, 6) << "the first picture shows on preparation";

    v->Play();
    e.SetTimeScale(0);  // unscaled: a paused game does not stall the video
    // A step lasts 1/30 s, so 15 steps at 30 fps lead to frame 15.
    e.Step(15);
    EXPECT_EQ(v->Frame(), 15);
    // Neighbouring frames differ by 8 and the tolerance is 6, so the exact colour of the frame
    // before or after would fail.
    EXPECT_NEAR(Red(v), 15 * 8, 6);
    v->Pause();
    // While paused, steps must not move the clock on.
    e.Step(5);
    EXPECT_EQ(v->Frame(), 15);

    v->SetFrame(3);  // backwards: decoding restarts at a key frame
    e.Step();
    EXPECT_NEAR(Red(v), 3 * 8, 6);
    v->Play();
    // From frame 3, 30 steps run past the last frame, 29, and so reach the end of the clip.
    e.Step(30);
    // Playing again after the pause raises "started" a second time, but neither the pause nor the
    // seek causes a new preparation. The "loop" event marks the end even when the clip does not
    // loop.
    EXPECT_EQ(events.list, (std::vector<std::string>{"prepared", "started", "started", "loop"}));
    EXPECT_FALSE(v->IsPlaying());  // not looping: stops at the end, still prepared
    EXPECT_TRUE(v->IsPrepared());
    // The last picture, 29 * 8 = 232, stays on screen after the end.
    EXPECT_NEAR(Red(v), 29 * 8, 6);
    EXPECT_TRUE(LoggedErrors(e).empty());
}

TEST(VideoPlayer, LoopsAndFillsATargetTextureOfAnotherSize) {
    Engine e(QuietOptions());
    Events events;
    VideoPlayer* v = MakePlayer(events);
    auto target = std::make_shared<RenderTexture>(16, 16, 0);
    v->SetRenderMode(VideoRenderMode::RenderTexture);
    // The player is given a plain pointer; ownership stays with the shared_ptr in this test.
    v->SetTargetTexture(target.get());
    v->SetUrl(Clip(e));
    v->SetIsLooping(true);
    // Play without Prepare prepares first, so playing begins some frames later.
    v->Play();
    ASSERT_TRUE(StepUntil(e, [&] { return v->IsPlaying(); }));
    // 40 steps over 30 frames pass the end once and arrive at 40 - 30 = 10, hence one "loop" event
    // and a red of 80.
    e.Step(40);
    EXPECT_TRUE(v->IsPlaying());
    EXPECT_EQ(std::count(events.list.begin(), events.list.end(), "loop"), 1);
    EXPECT_EQ(v->Frame(), 10);
    EXPECT_EQ(v->GetTexture(), target.get());
    EXPECT_NEAR(target->GetPixel32(8, 8).r, 10 * 8, 6);
    // Unlike Pause, Stop gives up the preparation, and Frame then reports -1.
    v->Stop();
    EXPECT_FALSE(v->IsPrepared());
    EXPECT_EQ(v->Frame(), -1);
}

TEST(VideoPlayer, MissingOrUndecodableSourcesRaiseTheErrorEvent) {
    Engine e(QuietOptions());
    const std::string text = e.Paths().PersistentDataPath() + "/text.mp4";
    // This file exists and can be read but holds no video, which separates a decoding failure from
    // a missing file.
    std::ofstream(text) << "not really a video";
    tools::TestBackend backend;
    struct Case {
        std::string url;
        std::string inMessage;
    };
    // Each message must contain a fragment that helps find the cause: the path, the HTTP status or
    // the lack of a URL. The backend has no folder to serve here, so its URL gives 404.
    const Case cases[] = {
        {"/no/such/dir/clip.mp4", "/no/such/dir/clip.mp4"},
        {"file://" + text, text},
        {backend.Url("/media/none.mp4"), "404"},
        {"", "no URL"},
    };
    for (const Case& c : cases) {
        Events events;
        VideoPlayer* v = MakePlayer(events);
        v->SetUrl(c.url);
        v->Play();
        StepUntil(e, [&] { return !events.list.empty(); });
        // Two more frames would reveal an error raised again on each frame.
        e.Step(2);
        // Also catches a wait that ended without an event, and must stop the test because the next
        // lines index the list.
        ASSERT_EQ(events.list.size(), 1u) << c.url;
        // rfind starting at 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(events.list[0].rfind("error:", 0), 0u) << events.list[0];
        EXPECT_NE(events.list[0].find(c.inMessage), std::string::npos) << events.list[0];
        EXPECT_FALSE(v->IsPrepared());
        EXPECT_FALSE(v->IsPlaying());
    }
}

// Without the media module a valid clip does not play, and the error says why.
TEST(VideoPlayer, WithoutTheMediaModuleTheErrorNamesIt) {
    Engine e(QuietOptions());
    const std::string clip = Clip(e);
    auto missing = detail::LoadMediaModule({"/nonexistent/libgamelayer-media.so"});
    // Copied before the move below, after which the contents of missing.error are unspecified.
    const std::string why = missing.error;
    detail::MediaModuleOverride without(std::move(missing));
    Events events;
    VideoPlayer* v = MakePlayer(events);
    v->SetUrl("file://" + clip);
    v->Play();
    ASSERT_TRUE(StepUntil(e, [&] { return !events.list.empty(); }));
    e.Step(2);
    // The message quotes the URL exactly as it was set, scheme included, followed by the loader's
    // own reason.
    EXPECT_EQ(events.list, std::vector<std::string>{"error:Can't play movie [file://" + clip + "]: " + why});
    EXPECT_FALSE(v->IsPrepared());
    EXPECT_EQ(LoggedErrors(e).size(), 1u);  // the reader's, with the same reason
}

TEST(VideoPlayer, DownloadsARemoteFileFirstAndRemovesItWithThePlayer) {
    Engine e(QuietOptions());
    tools::TestBackend backend;
    const auto folder = std::filesystem::path(e.Paths().PersistentDataPath()) / "served";
    std::filesystem::create_directories(folder);
    WriteTestClip(folder / "intro.mp4");
    backend.ServeFolder("/media", folder.string());

    Events events;
    VideoPlayer* v = MakePlayer(events);
    v->SetUrl(backend.Url("/media/intro.mp4"));
    v->Play();
    ASSERT_TRUE(StepUntil(e, [&] { return v->IsPlaying(); }));
    EXPECT_EQ(v->FrameCount(), 30u);
    EXPECT_EQ(events.list, (std::vector<std::string>{"prepared", "started"}));

    // Counts the cached downloads by their name prefix; each comparison adds 0 or 1.
    auto downloads = [&] {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(e.Paths().TemporaryCachePath()))
            n += entry.path().filename().string().rfind("videoplayer_", 0) == 0;
        return n;
    };
    EXPECT_EQ(downloads(), 1);
    v->Stop();
    v->Play();  // the same URL plays from the downloaded file
    ASSERT_TRUE(StepUntil(e, [&] { return v->IsPlaying(); }));
    // Still one request after the second Play, so Stop kept the downloaded file.
    EXPECT_EQ(backend.Requests().size(), 1u);
    Destroy(v->GetSceneObject());
    // Gives the destruction a frame to take effect before the cache is counted again.
    e.Step();
    EXPECT_EQ(downloads(), 0);
}

TEST(VideoPlayer, PlayOnAwakeStartsOnTheFirstFrame) {
    Engine e(QuietOptions());
    // Built without MakePlayer, which would switch PlayOnAwake off.
    auto* v = SceneObject::Create("Video")->AddComponent<VideoPlayer>();
    v->SetUrl(Clip(e));  // set after creation, before the first frame
    e.Step();
    EXPECT_FALSE(v->IsPrepared());
    EXPECT_TRUE(StepUntil(e, [&] { return v->IsPlaying(); }));
}

TEST(VideoPlayer, AFileOpensOffTheMainThreadAndThePreparationCompletesOnItInALaterFrame) {
    Engine e(QuietOptions());
    const std::string clip = Clip(e);
    Events events;
    VideoPlayer* v = MakePlayer(events);
    const auto mainThread = std::this_thread::get_id();
    long long preparedAt = -1;
    std::thread::id preparedOn;
    // Frame and thread are noted inside the handler, because after StepUntil returns they could no
    // longer be told. If the event never fired, preparedAt would stay -1 and fail the check below.
    v->prepareCompleted += [&](VideoPlayer&) {
        preparedAt = e.FrameCount();
        preparedOn = std::this_thread::get_id();
    };
    v->SetUrl(clip);
    v->Prepare();
    // Read before any step, so it is the frame in which the preparation was asked for.
    const long long askedAt = e.FrameCount();
    ASSERT_TRUE(StepUntil(e, [&] { return v->IsPrepared(); }));
    EXPECT_EQ(preparedOn, mainThread);
    EXPECT_GE(preparedAt, askedAt + 2) << "the file opens in the frame after the request, at the earliest";
    EXPECT_NEAR(Red(v), 0, 6) << "the first picture is shown with the event";

    // A preparation dropped while its file opens ends in nothing; the next one prepares afresh.
    v->Stop();
    v->Prepare();
    e.Step();  // the file starts opening
    v->Stop();
    // Lets the background opening finish, so that the five steps would deliver its result if Stop
    // had not dropped it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    e.Step(5);
    EXPECT_FALSE(v->IsPrepared());
    EXPECT_EQ(events.list, std::vector<std::string>{"prepared"});
    // Set while nothing is prepared, so the player must remember it: 0.5 s at 30 fps is frame 15.
    v->SetTime(0.5);
    v->Play();
    ASSERT_TRUE(StepUntil(e, [&] { return v->IsPlaying(); }));
    // Of the three preparations the middle one was dropped, which leaves two "prepared" events,
    // and only the last was followed by playing.
    EXPECT_EQ(events.list, (std::vector<std::string>{"prepared", "prepared", "started"}));
    EXPECT_NEAR(Red(v), 15 * 8, 6) << "the picture at the time asked for before the preparation";
    EXPECT_TRUE(LoggedErrors(e).empty());
}

}  // namespace
}  // namespace engine::test
