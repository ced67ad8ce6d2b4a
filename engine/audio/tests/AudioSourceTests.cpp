/*
 * Drives audio sources, the mixer, the call trace and the microphone through simulated engine
 * frames. Sources play clips of constant value, so the expected mix can be worked out by adding
 * and scaling a few numbers. The mixer must be told to keep its output before Read can fetch it,
 * and a read empties what was kept. One step is 1/30 s, which at the 48 kHz output rate makes
 * 1,600 frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTrace.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"

using namespace engine;

namespace {
// A clip holding one value on every sample (per channel when given two).
std::shared_ptr<AudioClip> Constant(const char* name, float seconds, std::vector<float> perChannel,
                                    int rate = 44100) {
    int channels = static_cast<int>(perChannel.size());
    auto clip = AudioClip::Create(name, static_cast<int>(seconds * rate), channels, rate);
    std::vector<float> data(static_cast<size_t>(clip->Samples()) * channels);
    // Samples are interleaved, so the index modulo the channel count picks the channel's value.
    for (size_t i = 0; i < data.size(); ++i) data[i] = perChannel[i % channels];
    clip->SetData(data, 0);
    return clip;
}

AudioSource* Source(const char* name, std::shared_ptr<AudioClip> clip) {
    auto* s = SceneObject::Create(name)->AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    return s;
}

// The mixed frames since the last read, and the value of their last frame per channel.
struct Mixed {
    int frames = 0;
    std::vector<float> last;
};
Mixed Read() {
    std::vector<float> buffer;
    Mixed m;
    m.frames = AudioOutput::Instance().ReadMixed(buffer);
    int ch = AudioOutput::Instance().Channels();
    // The last interleaved frame is the final value of each channel; with nothing mixed, it stays
    // empty, so callers must not index it.
    if (m.frames > 0) m.last.assign(buffer.end() - ch, buffer.end());
    return m;
}
}  // namespace

TEST(AudioSource, PlayStopLoopAndTimeAdvanceOnUnscaledTime) {
    Engine e(test::QuietOptions());
    AudioOutput::Instance().SetKeepsMixed(true);
    EXPECT_EQ(AudioSettings::OutputSampleRate(), 48000);
    EXPECT_EQ(AudioSettings::SpeakerMode(), AudioSpeakerMode::Stereo);
    e.SetTimeScale(0);  // audio does not follow game time
    auto* once = Source("once", Constant("tone", 1, {0.5f}));
    auto* looped = Source("looped", Constant("tone", 1, {0.5f}));
    looped->SetLoop(true);
    once->Play();
    looped->Play();
    EXPECT_TRUE(once->IsPlaying());
    // Half a second: 15 x 1,600 = 24,000 mixed frames.
    e.Step(15);
    EXPECT_NEAR(once->Time(), 0.5f, 1e-3f);
    EXPECT_EQ(Read().frames, 24000);
    // 38 steps in all. The one-second clip has ended and gone back to 0, while the looping one has
    // wrapped to 0.2667.
    e.Step(23);  // 1.2667 s
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->Time(), 0);
    EXPECT_TRUE(looped->IsPlaying());
    EXPECT_NEAR(looped->Time(), 0.2667f, 1e-3f);

    looped->Pause();
    EXPECT_FALSE(looped->IsPlaying());
    // A paused source holds its position through these steps, and UnPause goes on from there; the
    // 3 steps after it add 0.1 s.
    e.Step(10);
    EXPECT_NEAR(looped->Time(), 0.2667f, 1e-3f);
    looped->UnPause();
    e.Step(3);
    EXPECT_NEAR(looped->Time(), 0.3667f, 1e-3f);
    looped->Stop();
    EXPECT_EQ(looped->Time(), 0);

    // Play starts from a position set while stopped; PlayDelayed waits first.
    once->SetTime(0.8f);
    once->Play();
    e.Step(3);
    EXPECT_NEAR(once->Time(), 0.9f, 1e-3f);
    // Four more steps carry 0.9 s past the end of the one-second clip.
    e.Step(4);
    EXPECT_FALSE(once->IsPlaying());
    once->PlayDelayed(0.5f);
    // These 15 steps use up exactly the delay, so the source counts as playing but has barely
    // moved.
    e.Step(15);
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_LT(once->Time(), 0.01f);
    e.Step(3);
    EXPECT_NEAR(once->Time(), 0.1f, 2e-3f);
}

TEST(AudioSource, MixesSourcesWithVolumesMasterVolumeAndGlobalPause) {
    Engine e(test::QuietOptions());
    AudioOutput::Instance().SetKeepsMixed(true);
    auto* mono = Source("mono", Constant("m", 2, {0.25f}));
    // The clips have different sample rates, and neither matches the output, so the mix also shows
    // that resampling keeps a constant level.
    auto* stereo = Source("stereo", Constant("s", 2, {0.5f, -0.5f}, 22050));
    mono->Play();
    stereo->Play();
    e.Step();
    // Drops the first block, so the next read covers a single step well inside both clips.
    Read();
    e.Step();
    Mixed m = Read();
    EXPECT_EQ(m.frames, 1600);
    ASSERT_EQ(m.last.size(), 2u);
    // The mono clip goes to both channels at full level: 0.25 + 0.5 on the left and 0.25 - 0.5 on
    // the right.
    EXPECT_FLOAT_EQ(m.last[0], 0.75f);
    EXPECT_FLOAT_EQ(m.last[1], -0.25f);

    stereo->SetVolume(0.5f);
    AudioListener::SetVolume(0.5f);
    e.Step();
    m = Read();
    // Source volume brings the stereo clip to 0.25 and -0.25, then the listener volume halves the
    // sum: 0.25 on the left and 0 on the right.
    EXPECT_FLOAT_EQ(m.last[0], 0.5f * (0.25f + 0.25f));
    EXPECT_FLOAT_EQ(m.last[1], 0.5f * (0.25f - 0.25f));
    stereo->SetMute(true);
    e.Step();
    // With the stereo source muted, 0.25 x 0.5 from the mono one remains.
    EXPECT_FLOAT_EQ(Read().last[0], 0.125f);

    // Pausing all audio: silence, positions held, sources still count as playing.
    AudioListener::SetPause(true);
    float held = mono->Time();
    e.Step(5);
    m = Read();
    EXPECT_EQ(m.frames, 8000);  // the stream runs on
    EXPECT_EQ(m.last[0], 0);
    EXPECT_EQ(mono->Time(), held);
    EXPECT_TRUE(mono->IsPlaying());
    AudioListener::SetPause(false);
    e.Step();
    EXPECT_GT(mono->Time(), held);

    // A tap sees every block.
    int blocks = 0;
    AudioOutput::Instance().onMixed += [&](std::span<const float> block, int channels) {
        ++blocks;
        EXPECT_EQ(block.size(), 1600u * channels);
    };
    // One call per step, each with a block of 1,600 frames times the channel count.
    e.Step(2);
    EXPECT_EQ(blocks, 2);
}

TEST(AudioSource, OneShotsPlayOverTheClipWithoutReplacingIt) {
    Engine e(test::QuietOptions());
    AudioOutput::Instance().SetKeepsMixed(true);
    auto music = Constant("music", 5, {0.5f});
    auto blip = Constant("blip", 0.1f, {0.25f});
    auto* s = Source("sfx", music);
    s->PlayOneShot(blip, 2);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->GetClip(), music);
    e.Step();
    EXPECT_FLOAT_EQ(Read().last[0], 0.5f);  // 0.25 x 2
    // Four steps make 0.133 s, longer than the 0.1 s blip. The music was never started, so nothing
    // else keeps the source playing.
    e.Step(3);
    EXPECT_FALSE(s->IsPlaying());  // the blip is over
    s->Play();
    s->PlayOneShot(blip);
    e.Step();
    // Clip and one-shot add up: 0.5 + 0.25.
    EXPECT_FLOAT_EQ(Read().last[1], 0.75f);
    EXPECT_EQ(s->GetClip(), music);
}

TEST(AudioOutput, KeepsTheMixOnlyForAReaderAndOnlyItsLatestSeconds) {
    Engine e(test::QuietOptions());
    AudioOutput& out = AudioOutput::Instance();
    // A rising ramp, so the order and the age of what is kept show.
    auto ramp = AudioClip::Create("ramp", 96000, 1, 48000);
    std::vector<float> data(96000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<float>(i + 1) / 96000.0f;
    ramp->SetData(data, 0);
    Source("ramp", ramp)->Play();
    e.Step(3);
    std::vector<float> buffer;
    EXPECT_EQ(out.ReadMixed(buffer), 0) << "nobody asked for the mix";

    out.SetKeepsMixed(true);
    out.SetBufferSeconds(0.1);  // three blocks of 1,600 frames
    // Ten blocks are mixed but 0.1 s holds 4,800 frames, so the first seven blocks are discarded.
    e.Step(10);
    ASSERT_EQ(out.ReadMixed(buffer), 4800) << "only the latest 0.1 s";
    int unordered = 0;
    // Steps by two to compare left samples of neighbouring stereo frames; the negated test counts
    // equal values as out of order too.
    for (size_t i = 2; i < buffer.size(); i += 2) unordered += !(buffer[i] > buffer[i - 2]);
    EXPECT_EQ(unordered, 0) << "oldest first, nothing out of place";
    float latest = 0;
    out.GetOutputData(std::span<float>(&latest, 1), 0);
    // The second value from the end is the left sample of the last frame, matching channel 0
    // above.
    EXPECT_EQ(buffer[buffer.size() - 2], latest) << "up to the last mixed frame";
    e.Step(1);
    EXPECT_EQ(out.ReadMixed(buffer), 1600);
    EXPECT_GT(buffer[0], latest) << "the read took everything before";

    out.SetKeepsMixed(false);
    e.Step(2);
    EXPECT_EQ(out.ReadMixed(buffer), 0);
}

TEST(AudioSource, TraceRecordsEveryCallInOrder) {
    Engine e(test::QuietOptions());
    auto clip = Constant("song", 1, {0.1f});
    auto* a = Source("Music", clip);
    // Has no clip of its own, so the one-shot below is traced with the clip it was given and
    // PlayDelayed with an empty name.
    auto* b = Source("Sfx", nullptr);
    a->Play();
    e.Step(2);
    b->PlayOneShot(clip);
    a->Pause();
    a->UnPause();
    e.Step();
    a->Stop();
    b->PlayDelayed(1);
    // Frames count completed steps: 0 before the first, 2 after Step(2), 3 after one more. Calls
    // within a frame keep their order.
    std::vector<AudioTraceEntry> expected = {
        {"Music", AudioTraceAction::Play, "song", 0},  {"Sfx", AudioTraceAction::PlayOneShot, "song", 2},
        {"Music", AudioTraceAction::Pause, "song", 2}, {"Music", AudioTraceAction::UnPause, "song", 2},
        {"Music", AudioTraceAction::Stop, "song", 3},  {"Sfx", AudioTraceAction::PlayDelayed, "", 3},
    };
    EXPECT_EQ(AudioTrace::Instance().Entries(), expected);
    EXPECT_EQ(AudioTrace::Instance().For("Sfx").size(), 2u);
    EXPECT_EQ(AudioTraceActionName(AudioTraceAction::PlayOneShot), "PlayOneShot");
}

TEST(AudioSource, PlayOnAwakeAndDisabledSources) {
    Engine e(test::QuietOptions());
    auto clip = Constant("c", 1, {0.1f});
    e.BeginBuild();
    auto* obj = SceneObject::Create("awake");
    auto* s = obj->AddComponent<AudioSource>();
    s->SetClip(clip);
    // The source has its clip before the build ends, and starts without a call to Play.
    e.EndBuild({obj});
    EXPECT_TRUE(s->IsPlaying());
    obj->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());  // disabling stops it
    s->Play();                     // and a disabled source stays silent
    EXPECT_FALSE(s->IsPlaying());
    obj->SetActive(true);
    EXPECT_FALSE(s->IsPlaying());  // play on awake happens once
}

TEST(Microphone, RecordsSilenceOrInjectedSamplesIntoALoopingClip) {
    Engine e(test::QuietOptions());
    ASSERT_EQ(Microphone::Devices(), std::vector<std::string>{Microphone::DefaultDevice});
    auto clip = Microphone::Start("", true, 1, 3000);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples(), 3000);
    EXPECT_TRUE(Microphone::IsRecording(Microphone::DefaultDevice));
    // Half of what three steps will record, so index 149 is the last sample heard and 150 the
    // first silent one.
    std::vector<float> heard(150, 0.5f);
    Microphone::InjectSamples("", heard);
    e.Step(3);  // 100 samples per frame
    EXPECT_EQ(Microphone::GetPosition(""), 300);
    EXPECT_EQ(clip->Data()[149], 0.5f);
    EXPECT_EQ(clip->Data()[150], 0);
    // 32 steps give 3,200 samples, which is 200 past the 3,000-sample end.
    e.Step(29);  // wrapped around
    EXPECT_EQ(Microphone::GetPosition(""), 200);
    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_FALSE(Microphone::Start("nobody", true, 1, 3000));
    // The unknown device is the one error; the calls before it logged none.
    EXPECT_EQ(test::LoggedErrors(e).size(), 1u);
}
