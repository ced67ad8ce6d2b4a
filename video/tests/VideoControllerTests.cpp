/*
 * Follows a VideoController from creation through loading, delayed playing and the end of the
 * clip, then covers muting and fades of direct audio. Params builds settings whose load events
 * feed the fixture's counters, and LoadedController steps the engine until loading is reported.
 * Most tests then advance engine time by fractions of a second, because the controller's holds,
 * delays and fades run over time.
 */
#include <gtest/gtest.h>

#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "video/player/VideoController.h"
#include "video/tests/VideoTestUtil.h"

namespace video {
namespace {

class VideoControllerTest : public ::testing::Test {
protected:
    // Each call writes a new clip and returns new settings, but the handlers all raise the same
    // two counters, so controllers within one test share them.
    std::shared_ptr<VideoController::Parameters> Params(int frames = 30) {
        auto p = std::make_shared<VideoController::Parameters>();
        p->name = "Clip";
        p->videoSoure = engine::VideoSource::Url;
        p->path = test::WriteClip(frames);
        p->renderTexture = target;
        p->onLoad += [this](VideoController&) { ++loads; };
        p->onLoadDone += [this](VideoController&) { ++loadsDone; };
        return p;
    }
    VideoController* LoadedController(std::shared_ptr<VideoController::Parameters> p) {
        VideoController* c = VideoController::Create(std::move(p));
        c->Load();
        // Waits for the counter to be above zero, not for it to rise; a test that loads a second
        // controller must reset it first.
        EXPECT_TRUE(engine::test::StepUntil(e, [&] { return loadsDone > 0; }, 200));
        return c;
    }

    engine::Engine e{engine::test::QuietOptions()};
    std::shared_ptr<engine::RenderTexture> target = std::make_shared<engine::RenderTexture>(64, 36, 0);
    int loads = 0, loadsDone = 0;
};

TEST_F(VideoControllerTest, CreateNamesTheObjectAndForcesNormalSpeed) {
    engine::SceneObject* parent = engine::SceneObject::Create("Parent");
    auto p = Params();
    p->parent = parent->GetTransform();
    p->playbackSpeed = 2;
    VideoController* c = VideoController::Create(p);
    EXPECT_EQ(c->GetSceneObject()->Name(), "Video - Clip");
    EXPECT_EQ(c->GetTransform()->Parent(), parent->GetTransform());
    // The settings object is shared with the controller, so the forced speed shows up in the
    // caller's copy as well.
    EXPECT_EQ(p->playbackSpeed, 1);
    EXPECT_EQ(c->GetVideoPlayer()->PlaybackSpeed(), 1);
    EXPECT_EQ(c->GetVideoPlayer()->GetSceneObject(), c->GetSceneObject());
}

TEST_F(VideoControllerTest, LoadShowsTheFirstFrameThenHoldsIt) {
    VideoController* c = LoadedController(Params());
    EXPECT_EQ(loads, 1);
    // After loading, the video runs briefly so that a picture appears, with a timed action pending
    // that pauses it. By 0.15 s that action has fired.
    EXPECT_TRUE(c->IsPlaying());
    EXPECT_TRUE(c->HasTimedAction());
    e.StepSeconds(0.15f);
    EXPECT_FALSE(c->HasTimedAction());
    EXPECT_TRUE(c->IsPaused());
    c->Load();
    e.Step();
    EXPECT_EQ(loads, 1) << "a prepared player loads nothing";
    EXPECT_EQ(loadsDone, 1);
}

TEST_F(VideoControllerTest, PlayStartsFromTheBeginningAfterItsDelay) {
    auto p = Params();
    int plays = 0;
    p->onPlay += [&](VideoController&) { ++plays; };
    VideoController* c = LoadedController(p);
    e.StepSeconds(0.15f);
    ASSERT_TRUE(c->IsPaused());
    // Moves away from the start so that a time of 0 below proves that Play rewound the video.
    c->SeekTime(0.5f);
    c->Play();
    EXPECT_EQ(plays, 1) << "raised at once";
    EXPECT_EQ(c->GetVideoPlayer()->Time(), 0);
    // Still paused after 0.1 s and playing after 0.25 s in all, so the start delay lies between
    // the two.
    e.StepSeconds(0.1f);
    EXPECT_TRUE(c->IsPaused());
    e.StepSeconds(0.15f);
    EXPECT_TRUE(c->IsPlaying());
    EXPECT_FALSE(c->IsPaused());
}

TEST_F(VideoControllerTest, PlayRightAfterLoadingCancelsTheHoldingPause) {
    auto p = Params();
    VideoController* controller = nullptr;
    p->onLoadDone += [&](VideoController& c) {
        controller = &c;
        // Starts playing from inside the load event, when the pause that holds the first frame
        // would still be ahead.
        c.Play();
    };
    VideoController::Create(p)->Load();
    ASSERT_TRUE(engine::test::StepUntil(e, [&] { return controller != nullptr; }, 200));
    // Long enough for both the holding pause and the start delay to have passed, so a pause that
    // was not cancelled would show.
    e.StepSeconds(0.3f);
    EXPECT_TRUE(controller->IsPlaying());
    EXPECT_FALSE(controller->IsPaused());
}

TEST_F(VideoControllerTest, TheEndRaisesPlayDoneOrLoop) {
    for (bool loop : {false, true}) {
        auto p = Params(3);
        p->loop = loop;
        int done = 0, looped = 0;
        p->onPlayDone += [&](VideoController&) { ++done; };
        p->onLoop += [&](VideoController&) { ++looped; };
        VideoController* c = LoadedController(p);
        c->Play();
        // Stops at the first event of either kind, so the counts below show which one the end of
        // the clip raised.
        ASSERT_TRUE(engine::test::StepUntil(e, [&] { return done + looped > 0; }, 200));
        EXPECT_EQ(done, loop ? 0 : 1) << "loop " << loop;
        EXPECT_EQ(looped, loop ? 1 : 0);
        engine::DestroyImmediate(c->GetSceneObject());
        // Without this reset the second pass would not wait for its own clip to load.
        loadsDone = 0;
    }
}

TEST_F(VideoControllerTest, DirectAudioFollowsTheAppAudioSwitch) {
    auto* data = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
    core::FakeAppController app;
    app.appDataManager = data;
    // The services are given a pointer to a local object, so it is cleared again before the test
    // returns.
    backend::BackendServices::SetAppController(&app);
    struct Case {
        bool audioOn, mute, muted;
    };
    // Sound is muted when the app switch is off or the clip itself is muted: on and unmuted gives
    // false, the other two give true.
    for (const Case& k : {Case{true, false, false}, Case{false, false, true}, Case{true, true, true}}) {
        data->SetAudioToggle(k.audioOn);
        auto p = Params();
        p->audioOutputMode = engine::VideoAudioOutputMode::Direct;
        p->mute = k.mute;
        VideoController* c = VideoController::Create(p);
        EXPECT_EQ(c->GetVideoPlayer()->GetDirectAudioMute(0), k.muted) << k.audioOn << k.mute;
        data->SetAudioToggle(!k.audioOn);
        // Changing the switch is followed by this update, after which an existing controller must
        // have the new state.
        data->UpdateAudioData();
        // The switch is now the opposite of audioOn, so the first case becomes muted, the second
        // audible, and the third stays muted by its own setting.
        EXPECT_EQ(c->GetVideoPlayer()->GetDirectAudioMute(0), k.audioOn || k.mute) << "after switching";
        engine::DestroyImmediate(c->GetSceneObject());
    }
    backend::BackendServices::SetAppController(nullptr);
}

TEST_F(VideoControllerTest, ANewFadeReplacesTheRunningOne) {
    auto p = Params();
    p->audioOutputMode = engine::VideoAudioOutputMode::Direct;
    p->volume = 0.5f;
    VideoController* c = VideoController::Create(p);
    int outDone = 0, inDone = 0;
    c->FadeOutAudio([&] { ++outDone; });
    e.StepSeconds(0.1f);
    // Starts while the fade-out is still running; the replaced fade must never call its callback.
    c->FadeInAudio([&] { ++inDone; });
    e.StepSeconds(0.5f);
    EXPECT_EQ(outDone, 0);
    EXPECT_EQ(inDone, 1);
    // The fade-in ends at full volume, not at the 0.5 given in the settings.
    EXPECT_FLOAT_EQ(c->GetVolume(), 1);
    c->FadeOutAudio();
    e.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(c->GetVolume(), 0);
}

}  // namespace
}  // namespace video
