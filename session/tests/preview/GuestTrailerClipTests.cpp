// The guest trailer is our own clip, made with the engine's encoder. To write it again, run
// session_tests with GAMELAYER_SOURCE_DIR=<repo>, --gtest_also_run_disabled_tests and
// --gtest_filter='GuestTrailerClip.DISABLED_Write*'.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/media/BlockUntilComplete.h"
#include "engine/media/MP4FrameReader.h"
#include "engine/media/MP4Recorder.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"
#include "session/states/preview/PreviewModeUI.h"

namespace session {
namespace {

// The decoding test compares the stored clip with these values, so changing the size, or the
// length given by rate and frame count, means writing the clip again.
constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr int kFrameRate = 24;
constexpr int kFrames = 48;

// A dark background with a bright band sweeping across, so a playing trailer is plainly moving.
std::vector<uint8_t> Frame(int index) {
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    // Left edge of the band: frame 24 gives 24 * 320 / 48 = 160, and the last frame gives 313.
    // Multiplying first matters, as index / kFrames is 0 in integers.
    const int band = (index * kWidth) / kFrames;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
            // The band is 320 / 8 = 40 pixels wide; in the last frames it runs past the right edge
            // and the loop bound cuts it off.
            const bool lit = x >= band && x < band + kWidth / 8;
            p[0] = lit ? 250 : 30;
            p[1] = lit ? 200 : 20;
            p[2] = lit ? 60 : 70;
            p[3] = 255;
        }
    }
    return pixels;
}

TEST(GuestTrailerClip, DISABLED_WriteGuestTrailer) {
    const char* source = std::getenv("GAMELAYER_SOURCE_DIR");
    // A path can't be built from a null pointer, so a missing variable ends the test here.
    ASSERT_NE(source, nullptr);
    engine::Engine e(engine::test::QuietOptions());
    engine::MP4Recorder recorder(kWidth, kHeight, kFrameRate, 0, 0, 600000, kFrameRate, engine::MP4VideoCodec::Mpeg4);
    ASSERT_TRUE(recorder.IsValid());
    // Times are in nanoseconds and worked out from the index, so rounding doesn't add up: frame 1
    // is at 41666666, frame 24 at exactly 1000000000.
    for (int i = 0; i < kFrames; ++i) recorder.CommitFrame(Frame(i), int64_t(i) * 1000000000LL / kFrameRate);
    auto task = recorder.FinishWriting();
    engine::BlockUntilComplete(task);
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.ErrorMessage();
    // substr(1) drops the leading slash of videoPath. With it, the path would count as absolute
    // and replace everything before it.
    const std::filesystem::path target =
        std::filesystem::path(source) / "content/streaming" / std::string(PreviewModeUI::videoPath).substr(1);
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(task.Result(), target, std::filesystem::copy_options::overwrite_existing);
}

TEST(GuestTrailerClip, IsInTheStreamingAssetsAndDecodes) {
    engine::Engine e(engine::test::QuietOptions());
    const std::string path = e.Paths().StreamingAssetsPath() + PreviewModeUI::videoPath;
    ASSERT_TRUE(engine::File::Exists(path)) << path;
    engine::MP4FrameReader reader(path);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.FrameSize(), engine::Vector2Int(kWidth, kHeight));
    // 48 / 24 gives 2 seconds, and the tolerance of 0.1 is a little over two frames.
    EXPECT_NEAR(reader.Duration(), double(kFrames) / kFrameRate, 0.1);
}

}  // namespace
}  // namespace session
