/*
 * Plays the runner's sound and visual effects on a stepped clock and checks their state between
 * steps. Each test builds its components by hand, calls the effect, steps the engine by a chosen
 * time and reads back values such as volume, pitch, emission or colour. The step lengths matter:
 * they fall inside or past a fade or a time window, so changing a duration in an effect can mean
 * changing them here.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "runner/fx/DashvaleAudioManager.h"
#include "runner/fx/ManualTrail.h"
#include "runner/fx/SlideDustFX.h"
#include "runner/fx/SpeedBoostFX.h"

namespace runner {
namespace {

std::shared_ptr<engine::AudioClip> Clip(const char* name) {
    return engine::AudioClip::Create(name, 44100 * 30, 1, 44100);
}

// The engine is declared first, so it exists before the clips and components are made and is
// destroyed after the clips.
struct AudioFixture : ::testing::Test {
    engine::Engine engine;
    DashvaleAudioManager* audio = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* coins = nullptr;
    std::shared_ptr<engine::AudioClip> a = Clip("a"), b = Clip("b"), c = Clip("c");

    AudioFixture() {
        engine::SceneObject* o = engine::SceneObject::Create("Audio");
        music = o->AddComponent<engine::AudioSource>();
        coins = engine::SceneObject::Create("Coins")->AddComponent<engine::AudioSource>();
        audio = o->AddComponent<DashvaleAudioManager>();
        audio->_audioSource = music;
        audio->_audioSourceCoins = coins;
        audio->_coinPickupSound = Clip("coin");
        audio->_gameOverSound = Clip("over");
    }
};

TEST_F(AudioFixture, MusicCrossFadesOnceToEachNewClip) {
    audio->PlayBackgroundMusic(a);
    engine.StepSeconds(2.2);
    EXPECT_EQ(music->GetClip(), a);
    EXPECT_TRUE(music->Loop());
    EXPECT_FLOAT_EQ(music->Volume(), 1);
    audio->PlayBackgroundMusic(a);  // already playing: no fade
    EXPECT_FALSE(audio->IsFading());
    audio->PlayBackgroundMusic(b);
    // Half a second is inside the fade to b, so the next two requests meet a fade in progress.
    engine.StepSeconds(0.5);
    audio->PlayBackgroundMusic(b);  // the clip being faded to counts as current
    audio->PlayBackgroundMusic(c);  // a new request replaces the fade
    engine.StepSeconds(2.2);
    EXPECT_EQ(music->GetClip(), c);
    EXPECT_FLOAT_EQ(music->Volume(), 1);
}

TEST_F(AudioFixture, GameOverEndsAPendingFadeAtFullVolume) {
    audio->PlayBackgroundMusic(a);
    engine.StepSeconds(0.5);
    audio->GameOver();
    EXPECT_FALSE(audio->IsFading());
    EXPECT_FLOAT_EQ(music->Volume(), 1);
    EXPECT_EQ(music->GetClip(), audio->_gameOverSound);
    EXPECT_FALSE(music->Loop());
    engine.StepSeconds(2.5);  // the killed fade never switches to the music afterwards
    EXPECT_EQ(music->GetClip(), audio->_gameOverSound);
    EXPECT_FLOAT_EQ(music->Volume(), 1);
}

TEST_F(AudioFixture, QuickCoinsClimbThePitchLadder) {
    engine.StepSeconds(1);
    struct Step {
        double gap;
        float pitch;
    };
    // Gaps of 0.2 seconds each add 0.05 to the pitch; the gap of 0.4 breaks the run and starts
    // again at 1.
    const Step steps[] = {{0, 1}, {0.2, 1.05f}, {0.2, 1.1f}, {0.2, 1.15f}, {0.4, 1}, {0.2, 1.05f}};
    for (const Step& s : steps) {
        engine.StepSeconds(s.gap);
        audio->PointPickup();
        EXPECT_NEAR(coins->Pitch(), s.pitch, 1e-4) << s.gap;
    }
    // Twenty more quick pickups from 1.05 would reach 2.05 at 0.05 each, so the expected 1.5 is
    // the upper limit.
    for (int i = 0; i < 20; ++i) {
        engine.StepSeconds(0.1);
        audio->PointPickup();
    }
    EXPECT_FLOAT_EQ(coins->Pitch(), 1.5f);
}

TEST(Effects, DustKeepsAPendingStartWhenCappedAndSwitchesOffAfterItsEnd) {
    engine::Engine engine;
    engine::SceneObject* o = engine::SceneObject::Create("Dust");
    auto* dust = o->AddComponent<SlideDustFX>();
    dust->_particles = o->AddComponent<engine::ParticleSystem>();
    engine.Step(3);
    const float now = static_cast<float>(engine.GameTime());
    dust->Show(0.1f, 5, true);
    // The first call asks for a start at now + 0.1 and 5 seconds of dust; the second shortens that
    // to 1 second, so the end is now + 0.1 + 1 = now + 1.1.
    dust->Show(0.1f, 1, true);  // the start stays; only the end moves
    EXPECT_FLOAT_EQ(dust->_emitTimeStart, now + 0.1f);
    EXPECT_FLOAT_EQ(dust->_emitTimeEnd, now + 1.1f);
    // 0.5 seconds lies between the start at 0.1 and the end at 1.1, so dust must be emitting.
    engine.StepSeconds(0.5);
    EXPECT_TRUE(dust->_particles->IsEmitting());
    dust->Hide();
    engine.Step(2);
    EXPECT_FALSE(dust->_particles->IsEmitting());
    EXPECT_FALSE(dust->Enabled());
}

TEST(Effects, ABoostThatEndsWhileBlinkingFadesOutInHalfASecond) {
    engine::Engine engine;
    engine::SceneObject* o = engine::SceneObject::Create("Boost");
    auto* shell = o->AddComponent<engine::MeshRenderer>();
    shell->SetSharedMaterial(std::make_shared<engine::Material>("Standard"));
    engine::SceneObject* trailObject = engine::SceneObject::Create("Trail");
    trailObject->AddComponent<engine::LineRenderer>();
    auto* trail = trailObject->AddComponent<ManualTrail>();
    auto* fx = o->AddComponent<SpeedBoostFX>();
    fx->_renderer = shell;
    // The null entry checks that a missing trail is tolerated.
    fx->_trails = {trail, nullptr};
    fx->_colorNormal = engine::Color(1, 0, 0, 1);
    fx->_colorBlink = engine::Color(0, 0, 1, 1);
    fx->Setup();
    // One frame is enough for a boost that was never shown to have itself, its shell and its trail
    // switched off.
    engine.Step(1);
    EXPECT_FALSE(fx->Enabled());
    EXPECT_FALSE(shell->Enabled());
    EXPECT_FALSE(trail->Enabled());  // width 0: not drawn

    fx->SetIsVisible(true);
    engine.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(fx->PhaseVisibility(), 1);
    EXPECT_TRUE(trail->Enabled());
    fx->SetIsBlinking(true);
    engine.StepSeconds(0.1);
    const float blink = fx->PhaseBlink();
    EXPECT_GT(blink, 0);
    fx->SetIsVisible(false);  // back toward the normal colour while it fades
    // 0.2 seconds into the half-second fade the blink has dropped but the effect is still on; the
    // further 0.4 makes 0.6, past the end.
    engine.StepSeconds(0.2);
    EXPECT_LT(fx->PhaseBlink(), blink);
    EXPECT_TRUE(fx->Enabled());
    engine.StepSeconds(0.4);
    EXPECT_FALSE(fx->Enabled());
    EXPECT_FALSE(shell->Enabled());
    EXPECT_FLOAT_EQ(fx->Material()->GetColor().a, 0);
    EXPECT_NE(fx->Material(), nullptr);
}

}  // namespace
}  // namespace runner
