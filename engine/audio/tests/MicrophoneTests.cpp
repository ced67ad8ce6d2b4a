/*
 * Steps an engine with its time scale at zero and checks how far a microphone recording got,
 * whether it still runs and that the clip stayed silent.
 */
#include <gtest/gtest.h>

#include "engine/audio/Microphone.h"
#include "engine/core/tests/TestEngine.h"

namespace engine::test {
namespace {

TEST(Microphone, PositionAdvancesWithUnscaledEngineTimeOverASilentClip) {
    struct Case {
        bool loop;
        int frames;  // simulated frames of 1/30 s
        int position;
        bool recording;
    };
    const Case cases[] = {
        {true, 15, 24000, true},   // half a second at 48 kHz
        {true, 45, 24000, true},   // wrapped round the one-second clip
        {false, 45, 48000, false}, // full: the recording ends
    };
    for (const Case& c : cases) {
        // A fresh engine per case brings fresh microphone state, so no recording carries over.
        Engine e(QuietOptions());
        e.SetTimeScale(0);
        auto clip = Microphone::Start("", c.loop, 1, 48000);
        ASSERT_TRUE(clip);
        EXPECT_EQ(Microphone::GetPosition(""), 0);
        e.Step(c.frames);
        EXPECT_NEAR(Microphone::GetPosition(""), c.position, 2) << c.loop << " " << c.frames;
        EXPECT_EQ(Microphone::IsRecording(""), c.recording);
        float loudest = 0;
        for (float s : clip->Data()) loudest = std::max(loudest, std::abs(s));
        EXPECT_EQ(loudest, 0.0f);
    }
}

}  // namespace
}  // namespace engine::test
