#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/VideoPlayer.h"

using namespace engine;

namespace {

struct Log {
    std::vector<std::string> events;
    void Attach(VideoPlayer* v) {
        v->prepareCompleted += [this](VideoPlayer&) { events.push_back("prepared"); };
        v->started += [this](VideoPlayer&) { events.push_back("started"); };
        v->loopPointReached += [this](VideoPlayer&) { events.push_back("loop"); };
        v->errorReceived += [this](VideoPlayer&, std::string m) { events.push_back("error:" + m); };
    }
};

std::string MakeFile() {
    auto path = std::filesystem::path(::testing::TempDir()) / "render_video_test.mp4";
    std::ofstream(path) << "not really a video";
    return path.string();
}

VideoPlayer* MakePlayer(Log& log) {
    auto* v = SceneObject::Create("Video")->AddComponent<VideoPlayer>();
    v->SetPlayOnAwake(false);
    log.Attach(v);
    return v;
}

TEST(VideoPlayer, PreparesOnTheNextFrameThenPlaysToTheLoopPoint) {
    Engine e(test::QuietOptions());
    Log log;
    VideoPlayer* v = MakePlayer(log);
    v->SetUrl("file://" + MakeFile());
    v->SetStreamInfo(30, 30.0f, 64, 32);  // one second
    v->Prepare();
    EXPECT_FALSE(v->IsPrepared());
    e.Step();
    EXPECT_TRUE(v->IsPrepared());
    EXPECT_EQ(v->Frame(), 0);
    ASSERT_NE(v->GetTexture(), nullptr);
    EXPECT_EQ(v->GetTexture()->Width(), 64);
    v->Play();
    EXPECT_TRUE(v->IsPlaying());
    // The clock is unscaled: a paused game does not stall the video.
    e.SetTimeScale(0);
    e.Step(15);
    EXPECT_EQ(v->Frame(), 15);
    EXPECT_NEAR(v->Time(), 0.5, 1e-6);
    v->Pause();
    e.Step(10);
    EXPECT_TRUE(v->IsPaused());
    EXPECT_EQ(v->Frame(), 15);
    v->Play();
    e.Step(15);
    EXPECT_EQ(log.events, (std::vector<std::string>{"prepared", "started", "started", "loop"}));
    EXPECT_FALSE(v->IsPlaying());  // not looping: stops at the end, still prepared
    EXPECT_TRUE(v->IsPrepared());
}

TEST(VideoPlayer, PlayPreparesFirstAndLoops) {
    Engine e(test::QuietOptions());
    Log log;
    VideoPlayer* v = MakePlayer(log);
    v->SetUrl("https://example.invalid/intro.mp4");
    v->SetStreamInfo(15, 30.0f, 0, 0);
    v->SetIsLooping(true);
    v->Play();
    EXPECT_FALSE(v->IsPlaying());
    e.Step();
    EXPECT_TRUE(v->IsPlaying());
    e.Step(31);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "loop"), 2);
    EXPECT_TRUE(v->IsPlaying());
    EXPECT_LT(v->Time(), 0.5);
    v->Stop();
    EXPECT_FALSE(v->IsPrepared());
    EXPECT_EQ(v->Frame(), -1);
}

TEST(VideoPlayer, MissingFileRaisesAnError) {
    Engine e(test::QuietOptions());
    Log log;
    VideoPlayer* v = MakePlayer(log);
    v->SetUrl("/no/such/dir/clip.mp4");
    v->Play();
    e.Step(3);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].rfind("error:", 0), 0u);
    EXPECT_NE(log.events[0].find("/no/such/dir/clip.mp4"), std::string::npos);
    EXPECT_FALSE(v->IsPrepared());
    EXPECT_FALSE(v->IsPlaying());
}

TEST(VideoPlayer, PlayOnAwakeStartsOnTheFirstFrame) {
    Engine e(test::QuietOptions());
    auto* v = SceneObject::Create("Video")->AddComponent<VideoPlayer>();
    v->SetUrl(MakeFile());  // set after creation, before the first frame
    e.Step(2);
    EXPECT_TRUE(v->IsPlaying());
}

}  // namespace
