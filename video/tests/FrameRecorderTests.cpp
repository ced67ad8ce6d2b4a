/*
 * Checks FrameRecorder, which keeps committed frames in memory, and FramePlayer, which shows a
 * pool of such frames on a texture, one per engine step. Frames are told apart by their first
 * byte: Marked and Pool write it, and Shown reads it back from the player's texture.
 */
#include <gtest/gtest.h>

#include "engine/core/tests/TestEngine.h"
#include "video/frames/FramePlayer.h"
#include "video/frames/FrameRecorder.h"
#include "video/tests/VideoTestUtil.h"

namespace video {
namespace {

constexpr int kW = 4, kH = 2;

std::vector<uint8_t> Marked(uint8_t mark) {
    auto px = test::Solid(kW, kH, 0, 0, 0);
    px[0] = mark;
    return px;
}

TEST(FrameRecorderTest, FrameSkipKeepsEveryNthCommitWithItsTimestamp) {
    engine::Engine e(engine::test::QuietOptions());
    struct Case {
        int skip;
        std::vector<int64_t> kept;
    };
    // A skip of 2 keeps one commit and drops the next two, so 0 to 6 leaves 0, 3 and 6. A negative
    // skip acts like 0 and keeps everything.
    for (const Case& c : {Case{0, {0, 1, 2, 3, 4, 5, 6}}, Case{2, {0, 3, 6}}, Case{-1, {0, 1, 2, 3, 4, 5, 6}}}) {
        FrameRecorder recorder(kW, kH, c.skip);
        // The mark equals the timestamp, which lets the loop below match pixels to their commit.
        for (int i = 0; i < 7; ++i) recorder.CommitFrame(Marked(uint8_t(i)), i);
        std::vector<int64_t> kept;
        for (const Frame& f : recorder) {
            kept.push_back(f.timestamp);
            EXPECT_EQ(f.Pixels()[0], uint8_t(f.timestamp)) << "the pixels belong to their own commit";
        }
        EXPECT_EQ(kept, c.kept) << "skip " << c.skip;
    }
}

TEST(FrameRecorderTest, KeepsACopyAndRejectsWrongSizedBuffers) {
    engine::Engine e(engine::test::QuietOptions());
    FrameRecorder recorder(kW, kH, 0);
    auto px = Marked(7);
    recorder.CommitFrame(px, 5);
    // Changing the caller's buffer after the commit must not reach the stored frame.
    px[0] = 99;
    EXPECT_EQ(recorder[0].Pixels()[0], 7);

    // Three bytes cannot fill a 4 by 2 picture, so the commit is dropped with one logged error.
    recorder.CommitFrame(std::vector<uint8_t>(3), 6);
    EXPECT_EQ(recorder.Count(), 1);
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 1u);
    // An index past the end gives a frame without pixels and logs a second error instead of
    // throwing.
    EXPECT_TRUE(recorder[5].Pixels().empty());
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 2u);
}

TEST(FrameRecorderTest, FinishIsImmediateWithoutPathAndDisposeEmpties) {
    engine::Engine e(engine::test::QuietOptions());
    FrameRecorder recorder(kW, kH, 0);
    recorder.CommitFrame(Marked(1), 1);
    // Samples are accepted but add no frame to the count.
    recorder.CommitSamples(std::vector<float>(8, 0.5f), 2);
    EXPECT_EQ(recorder.Count(), 1);
    auto done = recorder.FinishWriting();
    // No engine step is needed, and the empty result says that there is no file.
    ASSERT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_EQ(done.Result(), "");
    recorder.Dispose();
    EXPECT_EQ(recorder.Count(), 0);
    // Dispose only empties the recorder; it still takes new frames.
    recorder.CommitFrame(Marked(2), 3);
    EXPECT_EQ(recorder.Count(), 1);
}

// The first byte of the player's texture: which frame it shows.
int Shown(const FramePlayer& player) { return player.FrameTexture()->GetPixel32(0, 0).r; }

// Marks start at 10, so a texture that was never written is not mistaken for the first frame.
std::shared_ptr<const std::vector<Frame>> Pool(int n) {
    auto frames = std::make_shared<std::vector<Frame>>();
    for (int i = 0; i < n; ++i)
        frames->push_back({std::make_shared<const std::vector<uint8_t>>(Marked(uint8_t(10 + i))), i});
    return frames;
}

TEST(FramePlayerTest, PlaysEachFrameOnceOnConsecutiveFrames) {
    engine::Engine e(engine::test::QuietOptions());
    FramePlayer player(kW, kH, Pool(3));
    player.Play(false);
    // Play shows the first frame at once, before any step. Three frames then give 10, 11, 12, and
    // the last one stays up when playing ends.
    std::vector<int> shown{Shown(player)};
    for (int i = 0; i < 3; ++i) {
        e.Step();
        shown.push_back(Shown(player));
    }
    EXPECT_EQ(shown, (std::vector<int>{10, 11, 12, 12}));
    EXPECT_FALSE(player.Playing());
}

TEST(FramePlayerTest, LoopWrapsOnConsecutiveFramesAndPlayRestarts) {
    engine::Engine e(engine::test::QuietOptions());
    FramePlayer player(kW, kH, Pool(2));
    player.Play(true);
    std::vector<int> shown{Shown(player)};
    for (int i = 0; i < 4; ++i) {
        e.Step();
        shown.push_back(Shown(player));
    }
    EXPECT_EQ(shown, (std::vector<int>{10, 11, 10, 11, 10}));
    EXPECT_TRUE(player.Playing());
    // This fifth step moves on to 11, so seeing 10 afterwards proves that Play started over.
    e.Step();
    player.Play(true);
    EXPECT_EQ(Shown(player), 10);
}

TEST(FramePlayerTest, LoopingAnEmptyPoolEnds) {
    engine::Engine e(engine::test::QuietOptions());
    FramePlayer player(kW, kH, Pool(0));
    // There is no frame to wrap to, so even a looping player has to end by the next step.
    player.Play(true);
    e.Step();
    EXPECT_FALSE(player.Playing());
}

TEST(FramePlayerTest, StopIsHarmlessTwiceAndAfterTheAttachmentIsGone) {
    engine::Engine e(engine::test::QuietOptions());
    FramePlayer player(kW, kH, Pool(3));
    player.Play(true);
    player.Stop();
    player.Stop();
    EXPECT_FALSE(player.Playing());
    player.Play(true);
    // Takes the scene object away from a playing player; the following Stop must cope without
    // logging an error.
    engine::DestroyImmediate(engine::SceneObject::Find("FramePlayerAttachment"));
    player.Stop();
    EXPECT_FALSE(player.Playing());
    player.Dispose();
    EXPECT_EQ(player.FrameTexture(), nullptr);
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

}  // namespace
}  // namespace video
