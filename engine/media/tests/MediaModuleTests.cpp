/*
 * Checks how the media module, a shared library that provides the codecs, is found and what
 * happens when it cannot be used. LoadMediaModule gets explicit paths to provoke each failure,
 * while MediaModule gives the module of the build. The last test puts a failed load in its place
 * and follows the error text through MP4FrameReader and MP4Recorder to the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/media/MediaModule.h"
#include "engine/media/tests/MediaTestUtil.h"
#include "engine/services/DataPaths.h"

namespace engine::test {
namespace {

constexpr const char* kNowhere = "/nonexistent/libgamelayer-media.so";
const std::string kMissing =
    std::string("the media module libgamelayer-media.so is missing (looked for ") + kNowhere + ")";

TEST(MediaModule, AMissingModuleIsAnErrorThatNamesWhereItWasLookedFor) {
    auto load = detail::LoadMediaModule({"/nonexistent/a/libgamelayer-media.so", "/nonexistent/b/libgamelayer-media.so"});
    EXPECT_EQ(load.codecs, nullptr);
    EXPECT_EQ(load.error,
              "the media module libgamelayer-media.so is missing (looked for /nonexistent/a/libgamelayer-media.so, "
              "/nonexistent/b/libgamelayer-media.so)");
}

TEST(MediaModule, AFileThatIsNoModuleIsRefused) {
    Engine e(QuietOptions());
    const std::string path = e.Paths().TemporaryCachePath() + "/libgamelayer-media.so";
    std::filesystem::create_directories(e.Paths().TemporaryCachePath());
    // The temporary stream closes at the end of this statement, so the text is written before the
    // load. The folder has to exist by then because ofstream creates none.
    std::ofstream(path) << "not a library";
    auto load = detail::LoadMediaModule({path});
    EXPECT_EQ(load.codecs, nullptr);
    // Searching back from position 0 can match only at the start, so the reason after the colon
    // may be any text.
    EXPECT_EQ(load.error.rfind("the media module " + path + " cannot be loaded: ", 0), 0u) << load.error;
}

// A test program finds the module where the build put it.
TEST(MediaModule, TheBuiltModuleIsFound) {
    const detail::MediaModuleLoad& load = detail::MediaModule();
    ASSERT_NE(load.codecs, nullptr) << load.error;
    EXPECT_EQ(load.codecs->version, detail::kMediaCodecsVersion);
}

// Without the module a reader does not open and a recording's finish faults, each with the
// module's error logged; the engine goes on.
TEST(MediaModule, WithoutItReadersAndRecordersFailWithItsError) {
    Engine e(QuietOptions());
    const std::string clip = (std::filesystem::path(e.Paths().PersistentDataPath()) / "clip.mp4").string();
    // The clip is recorded before the override, as recording needs a working module; the reader
    // then fails for lack of codecs and not of a file.
    ASSERT_TRUE(WriteTestClip(clip));
    detail::MediaModuleOverride missing(detail::LoadMediaModule({kNowhere}));

    MP4FrameReader reader(clip);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.FrameSize(), Vector2Int(0, 0));

    MP4Recorder recorder(kW, kH, 30, 0, 0, 2000000, 3);
    for (int i = 0; i < 3; ++i) recorder.CommitFrame(Solid(0, 0, 0), FrameNanos(i));
    EXPECT_FALSE(recorder.IsValid());
    auto finished = recorder.FinishWriting();
    BlockUntilComplete(finished);
    EXPECT_TRUE(finished.IsFaulted());
    EXPECT_EQ(finished.ErrorMessage(), "MP4 recording failed: " + kMissing);

    // Exactly one error from each, reader first: the three commits to the invalid recorder add
    // none.
    EXPECT_EQ(LoggedErrors(e), (std::vector<std::string>{"MP4FrameReader: cannot open " + clip + ": " + kMissing,
                                                         "MP4Recorder: cannot record: " + kMissing}));
    e.Step();
}

}  // namespace
}  // namespace engine::test
