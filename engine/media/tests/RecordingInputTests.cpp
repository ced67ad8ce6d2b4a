/*
 * Checks what feeds a recorder: the clocks that stamp its input, the camera and audio inputs, and
 * the device support flags. FakeRecorder takes the place of a real recorder and copies what is
 * committed, so pixels, samples and timestamps can be compared directly. Stepping the engine
 * drives the inputs, which take the rendered picture or the mixed sound, read the clock and
 * commit. The recorder and the clock are declared before an input, so they are destroyed after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/media/AudioInput.h"
#include "engine/media/CameraInput.h"
#include "engine/media/DeviceSupport.h"
#include "engine/media/FixedIntervalClock.h"
#include "engine/media/RealtimeClock.h"
#include "engine/render/Camera.h"

namespace engine::test {
namespace {

// Keeps what it is given.
struct FakeRecorder : IMediaRecorder {
    // CameraInput renders at this size, not at that of a camera's own target texture.
    Vector2Int size{8, 4};
    std::vector<std::vector<uint8_t>> frames;
    std::vector<int64_t> frameTimes;
    std::vector<float> samples;
    std::vector<int64_t> sampleTimes;

    Vector2Int FrameSize() const override { return size; }
    void CommitFrame(std::span<const uint8_t> pixels, int64_t timestamp) override {
        frames.emplace_back(pixels.begin(), pixels.end());
        frameTimes.push_back(timestamp);
    }
    void CommitSamples(std::span<const float> s, int64_t timestamp) override {
        samples.insert(samples.end(), s.begin(), s.end());
        sampleTimes.push_back(timestamp);
    }
    Task<std::string> FinishWriting() override { return Task<std::string>::FromResult(""); }
};

constexpr int64_t kFrameNs = 33333333;  // one simulated frame at 30 fps, rounded

TEST(RecordingClocks, FixedIntervalClockStepsOneIntervalPerReading) {
    Engine e(QuietOptions());
    struct Case {
        double fps;
        std::vector<int64_t> readings;
    };
    // Each reading is rounded from the exact multiple, not summed from rounded steps: at 30 fps
    // the fourth is 100000000, where three steps of 33333333 would give 99999999. The rate of 0
    // also logs the one error counted below.
    const Case cases[] = {
        {30, {0, 33333333, 66666667, 100000000}},
        {24, {0, 41666667, 83333333, 125000000}},
        {0, {0, 33333333, 66666667}},  // not positive: 30
    };
    for (const Case& c : cases) {
        FixedIntervalClock clock(c.fps);
        std::vector<int64_t> got;
        for (size_t i = 0; i < c.readings.size(); ++i) got.push_back(clock.Timestamp());
        EXPECT_EQ(got, c.readings) << c.fps;
    }
    EXPECT_EQ(LoggedErrors(e).size(), 1u);

    // With false, reading leaves the time alone and only Tick moves it, so several readings can
    // share one stamp.
    FixedIntervalClock manual(30, false);
    EXPECT_EQ(manual.Timestamp(), 0);
    EXPECT_EQ(manual.Timestamp(), 0);
    manual.Tick();
    EXPECT_EQ(manual.Timestamp(), manual.Interval());
}

TEST(RecordingClocks, RealtimeClockFollowsTheEnginesRealTimeAndSkipsPauses) {
    Engine e(QuietOptions());
    e.Step(5);
    RealtimeClock clock;
    EXPECT_EQ(clock.Timestamp(), 0);
    e.SetTimeScale(0);  // real time, not game time
    e.Step(3);
    EXPECT_NEAR(double(clock.Timestamp()), 3.0 * 1e9 / 30, 1e3);
    clock.SetPaused(true);
    // Six paused frames add nothing, and the next one brings the time to 4 / 30 s instead of 10 /
    // 30 s, so a pause leaves no gap in the timestamps.
    e.Step(6);
    EXPECT_NEAR(double(clock.Timestamp()), 3.0 * 1e9 / 30, 1e3);
    clock.SetPaused(false);
    e.Step(1);
    EXPECT_NEAR(double(clock.Timestamp()), 4.0 * 1e9 / 30, 1e3);
}

// The flags last as long as the engine: the first is destroyed at the end of the block, and the
// second starts with recording unsupported again.
TEST(DeviceSupport, ReportsNothingUntilSetAndStartsCleanPerEngine) {
    {
        Engine e(QuietOptions());
        EXPECT_FALSE(DeviceSupport::IsRecordingSupported());
        EXPECT_FALSE(DeviceSupport::IsARSupported());
        DeviceSupport::SetIsRecordingSupported(true);
        EXPECT_TRUE(DeviceSupport::IsRecordingSupported());
        EXPECT_FALSE(DeviceSupport::IsARSupported());
    }
    Engine e(QuietOptions());
    EXPECT_FALSE(DeviceSupport::IsRecordingSupported());
}

Camera* SolidCamera(const char* name, float depth, Color color) {
    auto* camera = SceneObject::Create(name)->AddComponent<Camera>();
    camera->SetDepth(depth);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(color);
    return camera;
}

TEST(CameraInput, CommitsTheCamerasPictureEachFrameUntilDisposed) {
    Engine e(QuietOptions());
    FakeRecorder recorder;
    RealtimeClock clock;
    Camera* front = SolidCamera("Front", 1, Color(0, 0, 1, 1));
    Camera* back = SolidCamera("Back", 0, Color(1, 0, 0, 1));
    front->SetClearFlags(CameraClearFlags::Nothing);  // draws nothing over the back camera
    std::vector<std::string> order;
    for (Camera* c : {front, back}) {
        c->SetEnabled(false);  // the input renders them anyway; the frame itself does not
        c->onPreRender += [&order](Camera& cam) { order.push_back(cam.GetSceneObject()->Name()); };
    }
    // A target set beforehand shows that the input puts it back after rendering.
    auto own = std::make_shared<RenderTexture>(16, 16, 0);
    front->SetTargetTexture(own.get());

    // The list has the front camera first, but rendering goes by depth: Back at 0 precedes Front
    // at 1.
    auto input = std::make_unique<CameraInput>(recorder, clock, std::vector<Camera*>{front, back});
    e.Step(3);
    ASSERT_EQ(recorder.frames.size(), 3u);
    // One step passes between making the clock and the first commit, so the first stamp is one
    // frame and not 0. The + 1 makes up for the fraction lost in kFrameNs: 2 / 30 s rounds to
    // 66666667 ns, while 2 * 33333333 is 66666666.
    EXPECT_EQ(recorder.frameTimes, (std::vector<int64_t>{kFrameNs, 2 * kFrameNs + 1, 3 * kFrameNs + 1}));
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "Front", "Back", "Front", "Back", "Front"}));
    const auto& px = recorder.frames.back();
    ASSERT_EQ(px.size(), 8u * 4u * 4u);
    EXPECT_EQ((std::vector<uint8_t>(px.begin(), px.begin() + 4)), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(front->GetTargetTexture(), own.get());

    // A skip of 1 leaves out one frame for each one committed: 4 steps add 2 pictures to the 3
    // already there.
    input->SetFrameSkip(1);
    e.Step(4);
    EXPECT_EQ(recorder.frames.size(), 5u);  // every second frame
    input->Dispose();
    e.Step(3);
    EXPECT_EQ(recorder.frames.size(), 5u);
    EXPECT_TRUE(LoggedErrors(e).empty());
}

// Two seconds outlast the few frames a test steps, so the level stays constant throughout.
std::shared_ptr<AudioClip> Constant(float value, int seconds = 2) {
    auto clip = AudioClip::Create("tone", 48000 * seconds, 1, 48000);
    std::vector<float> data(size_t(clip->Samples()), value);
    clip->SetData(data, 0);
    return clip;
}

// Takes the largest magnitude, so a sample's sign does not matter; an empty list gives 0.
float Max(const std::vector<float>& v) {
    float m = 0;
    for (float f : v) m = std::max(m, std::fabs(f));
    return m;
}

TEST(AudioInput, TapsTheSourceBeforeMuteAndSilencesItWhenAsked) {
    struct Case {
        bool inputMute, sourceMute;
        float recorded, heard;
    };
    // A clip level of 0.5 times a volume of 0.5 gives the 0.25 recorded in all three cases: the
    // tap comes after the volume and before either mute.
    const Case cases[] = {
        {false, false, 0.25f, 0.25f},
        {true, false, 0.25f, 0.0f},
        {false, true, 0.25f, 0.0f},
    };
    for (const Case& c : cases) {
        Engine e(QuietOptions());
        AudioOutput::Instance().SetKeepsMixed(true);
        auto* source = SceneObject::Create("Mic")->AddComponent<AudioSource>();
        source->SetClip(Constant(0.5f));
        source->SetVolume(0.5f);
        source->SetMute(c.sourceMute);
        source->Play();
        FakeRecorder recorder;
        RealtimeClock clock;
        AudioInput input(recorder, clock, *source, c.inputMute);
        std::vector<float> heard;
        AudioOutput::Instance().ReadMixed(heard);
        e.Step(3);
        AudioOutput::Instance().ReadMixed(heard);
        EXPECT_EQ(recorder.samples.size(), heard.size()) << "stereo blocks of the output";
        EXPECT_EQ(recorder.sampleTimes.size(), 3u);
        EXPECT_NEAR(Max(recorder.samples), c.recorded, 1e-5f) << c.inputMute << c.sourceMute;
        EXPECT_NEAR(Max(heard), c.heard, 1e-5f) << c.inputMute << c.sourceMute;
        input.Dispose();
        // After Dispose no more blocks arrive and the input's own mute is lifted, while the
        // source's stays: the second case is heard at 0.25 again and the third remains silent.
        e.Step(1);
        AudioOutput::Instance().ReadMixed(heard);
        EXPECT_EQ(recorder.sampleTimes.size(), 3u);
        EXPECT_NEAR(Max(heard), c.sourceMute ? 0.0f : 0.25f, 1e-5f);
    }
}

TEST(AudioInput, TapsTheWholeMixFromTheListener) {
    Engine e(QuietOptions());
    AudioOutput::Instance().SetKeepsMixed(true);
    EXPECT_EQ(AudioSettings::OutputSampleRate(), 48000);
    EXPECT_EQ(AudioSettings::SpeakerMode(), AudioSpeakerMode::Stereo);
    auto* listener = SceneObject::Create("Ear")->AddComponent<AudioListener>();
    for (const char* name : {"A", "B"}) {
        auto* s = SceneObject::Create(name)->AddComponent<AudioSource>();
        s->SetClip(Constant(0.25f));
        s->Play();
    }
    FakeRecorder recorder;
    FixedIntervalClock clock(30);
    AudioInput input(recorder, clock, *listener, true);
    e.Step(2);
    std::vector<float> heard;
    AudioOutput::Instance().ReadMixed(heard);
    // The fixed clock advances with each reading, so these times also show that it is read once
    // per block.
    EXPECT_EQ(recorder.sampleTimes, (std::vector<int64_t>{0, kFrameNs}));
    // Two steps of two channels with 48000 / 30 = 1600 samples each. The two sources of 0.25 add
    // up to the peak of 0.5, which the recorder gets although the output is silenced.
    EXPECT_EQ(recorder.samples.size(), 2u * 2u * 1600u);
    EXPECT_NEAR(Max(recorder.samples), 0.5f, 1e-5f);
    EXPECT_EQ(Max(heard), 0.0f);
}

}  // namespace
}  // namespace engine::test
