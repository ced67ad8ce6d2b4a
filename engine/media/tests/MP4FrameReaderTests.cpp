/*
 * Checks reading frames back from MP4 files that the tests first record with MP4Recorder. A
 * thirty-frame clip is read through time windows, with and without frame skip, and paths are
 * opened as file URIs or found absent. An engine must be alive before RecordSecond runs, since
 * recording needs a current one; its log shows whether opening or reading reported errors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/tests/TestEngine.h"
#include "engine/media/tests/MediaTestUtil.h"
#include "engine/services/DataPaths.h"

namespace engine::test {
namespace {

// One second at 30 fps, a key frame every 3 frames.
std::string RecordSecond() {
    MP4Recorder rec(kW, kH, 30, 0, 0, 2000000, 3);
    for (int i = 0; i < 30; ++i) rec.CommitFrame(Solid(uint8_t(i * 8), 0, 0), FrameNanos(i));
    return Finish(rec);
}

std::vector<int> Range(int from, int to, int step = 1) {
    std::vector<int> v;
    for (int i = from; i <= to; i += step) v.push_back(i);
    return v;
}

TEST(MP4FrameReader, ReadsTheFramesOfAWindowWithFrameSkip) {
    Engine e(QuietOptions());
    MP4FrameReader reader(RecordSecond());
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.FrameSize(), Vector2Int(kW, kH));
    EXPECT_NEAR(reader.FrameRate(), 30.0f, 0.01f);
    EXPECT_NEAR(reader.Duration(), 1.0, 0.04);

    // A negative duration runs to the end of the clip. Start 0.49 for 0.2 s covers 0.49 to 0.69,
    // so frames 15 (0.5) to 20 (0.667) come back and 21 (0.7) does not. A skip of 4 keeps every
    // fifth frame, counted from the first one in the window.
    struct Case {
        double start, duration;
        int skip;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {0, -1, 0, Range(0, 29)},
        {0.49, 0.2, 0, Range(15, 20)},
        {0.55, 0.1, 0, {17, 18, 19}},  // starts between key frames
        {0, -1, 2, Range(0, 27, 3)},
        {0.49, -1, 4, {15, 20, 25}},
        {0.2, 0, 0, {}},
        {2.0, -1, 0, {}},
    };
    for (const auto& c : cases) {
        std::vector<int> frames;
        const std::vector<uint8_t>* buffer = nullptr;
        for (const auto& f : reader.ReadFrames(c.start, c.duration, c.skip)) {
            // Rounding is needed: frame 1 is stamped 33333333 ns, which gives slightly less than 1
            // here.
            frames.push_back(int(std::lround(double(f.timestamp) * 30 / 1e9)));
            if (!buffer) buffer = f.pixels;
            EXPECT_EQ(f.pixels, buffer) << "the buffer is reused";
        }
        EXPECT_EQ(frames, c.frames) << c.start << " " << c.duration << " " << c.skip;
    }
    EXPECT_TRUE(LoggedErrors(e).empty());
}

TEST(MP4FrameReader, OpensFileUrisAndReportsMissingFiles) {
    Engine e(QuietOptions());
    const std::filesystem::path spaced = std::filesystem::path(e.Paths().PersistentDataPath()) / "a clip.mp4";
    std::filesystem::rename(RecordSecond(), spaced);
    MP4FrameReader uri("file://" + e.Paths().PersistentDataPath() + "/a%20clip.mp4");
    EXPECT_TRUE(uri.IsOpen());
    EXPECT_TRUE(LoggedErrors(e).empty());

    MP4FrameReader missing(e.Paths().PersistentDataPath() + "/none.mp4");
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(LoggedErrors(e).size(), 1u);
    // A reader that did not open still answers, with 30 fps, a zero size and no frames.
    EXPECT_EQ(missing.FrameRate(), 30.0f);
    EXPECT_EQ(missing.FrameSize(), Vector2Int(0, 0));
    EXPECT_TRUE(ReadTimes(missing).empty());
}

}  // namespace
}  // namespace engine::test
