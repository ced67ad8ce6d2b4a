/*
 * Exercises volume fades on an audio source and the binding that starts and stops them as a scene
 * enters and exits. The fixture builds a looping source at volume 0.8 and sets up the fader on it;
 * tests then move time forward by hand with StepSeconds. Steps of 0.15 s look at a fade midway,
 * and a total of 0.35 s is enough to finish one. Counters on the fader's events and on the
 * callbacks tell a real fade from a request that finished at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "core/ComponentSetup.h"
#include "core/ISceneController.h"
#include "host/audio/SceneBackgroundMusic.h"
#include "host/audio/TweenAudio.h"

using namespace host;

namespace {

// A scene controller whose enter and exit end at once.
struct InstantScene : core::ComponentSetup, core::ISceneController {
    std::optional<core::AppConstants::SceneData> GetCurrentSceneData() const override { return std::nullopt; }
    void Enter() override { OnEnterDone(); }
    void Exit() override { OnExitDone(); }
    void SetStateController(core::ISceneStatesController*) override {}
    void SetExitImmediately(bool) override {}
};

// Holds one engine, one source and one fader per test. Both event counters start at zero, so a
// test can compare them with exact values.
class TweenAudioTest : public ::testing::Test {
protected:
    TweenAudioTest() {
        engine::SceneObject* object = engine::SceneObject::Create("Music");
        source = object->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetLoop(true);
        // 96000 samples at 48000 per second make a two-second clip, and looping keeps it from
        // ending on its own during a test.
        source->SetClip(engine::AudioClip::Create("theme", 48000 * 2, 1, 48000));
        // The volume must be 0.8 before the fader is set up: tests set the source to 0 afterwards
        // and still expect a fade-in to end at 0.8.
        source->SetVolume(0.8f);
        audio = object->AddComponent<TweenAudio>();
        audio->SetAudio(source);
        audio->Setup();
        audio->OnPlayTween += [this] { ++playTweens; };
        audio->OnStopTween += [this] { ++stopTweens; };
    }

    // The callback keeps a reference, so the counter must outlive every engine step that could
    // still run it.
    TweenAudio::Callback Count(int& calls) {
        return [&calls] { ++calls; };
    }

    // As a member, the engine exists before the constructor body creates scene objects in it. The
    // two pointers below are not deleted by the fixture.
    engine::Engine engine{engine::test::QuietOptions()};
    engine::AudioSource* source = nullptr;
    TweenAudio* audio = nullptr;
    int playTweens = 0, stopTweens = 0;
};

TEST_F(TweenAudioTest, FadeInRaisesTheVolumeWhileSilentThenPlaysAndFadeOutStopsAtZero) {
    source->SetVolume(0);
    int played = 0, stopped = 0;
    audio->PlayTween(Count(played));
    EXPECT_EQ(playTweens, 1);
    engine.StepSeconds(0.15);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_GT(source->Volume(), 0.1f);
    EXPECT_LT(source->Volume(), 0.7f);
    EXPECT_EQ(played, 0);
    // 0.15 s plus 0.2 s passes the end of the fade. Only then does the source play and the
    // callback run.
    engine.StepSeconds(0.2);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
    EXPECT_EQ(played, 1);

    audio->StopTween(Count(stopped));
    EXPECT_EQ(stopTweens, 1);
    engine.StepSeconds(0.15);
    EXPECT_TRUE(source->IsPlaying());
    engine.StepSeconds(0.2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    EXPECT_EQ(stopped, 1);

    // A new set-up keeps the fade-in's target: the 0 is the fade's, not the source's own volume.
    audio->Setup();
    audio->PlayTween();
    engine.StepSeconds(0.35);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
}

// A stop on a silent source and a play on a playing one call back immediately and raise no tween
// event.
TEST_F(TweenAudioTest, RequestsForTheStateTheSourceIsInFinishAtOnceWithoutAFade) {
    int stopped = 0;
    audio->StopTween(Count(stopped));
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(stopTweens, 0);
    EXPECT_FALSE(audio->IsTweening());

    source->Play();
    engine.StepSeconds(0.5);
    ASSERT_GT(source->Time(), 0.0f);
    int played = 0;
    audio->PlayTween(Count(played));
    EXPECT_EQ(played, 1);
    EXPECT_EQ(playTweens, 0);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);  // started again from the beginning
}

TEST_F(TweenAudioTest, StopDuringAFadeInEndsTheFadeWhereItIsAndStopsAtOnce) {
    source->SetVolume(0);
    int played = 0, stopped = 0;
    audio->PlayTween(Count(played));
    engine.StepSeconds(0.15);
    float reached = source->Volume();
    ASSERT_GT(reached, 0.0f);
    // The source is not playing yet during a fade-in, so the stop has nothing to fade out: it
    // calls back at once and leaves the volume where the fade had brought it.
    audio->StopTween(Count(stopped));
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(stopTweens, 0);
    engine.StepSeconds(0.5);
    EXPECT_EQ(played, 0);  // the killed fade never completes
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), reached);
}

TEST_F(TweenAudioTest, SceneMusicStartsSilentThenFollowsTheScenesEnterAndExit) {
    // The source plays beforehand so that the silence expected after the binding is activated must
    // come from the binding.
    source->Play();
    auto* scene = engine::SceneObject::Create("Scene")->AddComponent<InstantScene>();
    engine::SceneObject* holder = engine::SceneObject::Create("Music Binding");
    // The holder stays inactive until scene and audio are assigned, so the binding is first
    // enabled with both in place.
    holder->SetActive(false);
    auto* music = holder->AddComponent<SceneBackgroundMusic>();
    music->SetScene(scene);
    music->SetAudio(audio);
    holder->SetActive(true);
    EXPECT_FALSE(source->IsPlaying());

    scene->Enter();
    engine.StepSeconds(0.35);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);

    scene->Exit();
    engine.StepSeconds(0.35);
    EXPECT_FALSE(source->IsPlaying());

    holder->SetActive(false);
    scene->Enter();
    engine.StepSeconds(0.35);
    EXPECT_FALSE(source->IsPlaying());  // a disabled binding no longer follows the scene
}

}  // namespace
