/*
 * Checks RecorderExtensions::FinishWriting, which finishes a recorder and gives its file the
 * requested name in the same folder. FileRecorder writes its file only on finishing, or faults on
 * request. Finish steps the engine until the task ends and reduces it to an Outcome, after which
 * the tests judge success by the files on disk: "new" marks the fresh recording and "old" the one
 * before it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/tests/TestEngine.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"
#include "video/frames/FrameRecorder.h"
#include "video/recording/RecorderExtensions.h"

namespace video {
namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string, so a comparison fails plainly instead of throwing.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces existing content. The stream is a temporary, so the file is closed by the end of the
// statement and can be read or renamed straight away.
void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

// A recorder whose "file" is written when it is finished, or which fails to finish.
class FileRecorder final : public engine::IMediaRecorder {
public:
    FileRecorder(fs::path path, bool fail) : _path(std::move(path)), _fail(fail) {}
    engine::Vector2Int FrameSize() const override { return {2, 2}; }
    void CommitFrame(std::span<const uint8_t>, int64_t) override {}
    void CommitSamples(std::span<const float>, int64_t) override {}
    engine::Task<std::string> FinishWriting() override {
        engine::TaskCompletionSource<std::string> done;
        // A failing recorder writes nothing, so its case has no file to rename.
        if (_fail) {
            done.TrySetError("encoder failed");
        } else {
            WriteText(_path, "new");
            done.TrySetResult(_path.string());
        }
        return done.GetTask();
    }

private:
    fs::path _path;
    bool _fail;
};

// The value is the final path when ok is true and the error message otherwise.
struct Outcome {
    bool ok;
    std::string value;
};

Outcome Finish(engine::Engine& e, std::shared_ptr<engine::IMediaRecorder> recorder, const std::string& name) {
    auto task = RecorderExtensions::FinishWriting(std::move(recorder), name);
    engine::test::StepUntil(e, [&] { return task.IsCompleted(); }, 100);
    return {task.IsCompletedSuccessfully(), task.IsCompletedSuccessfully() ? task.Result() : task.ErrorMessage()};
}

TEST(RecorderExtensionsTest, RenamesTheWrittenFileReplacingAnOlderOne) {
    engine::Engine e(engine::test::QuietOptions());
    const fs::path folder = e.Paths().PersistentDataPath();
    const fs::path written = folder / "recording_0123456789abcdef.mp4";
    const fs::path target = folder / "Recording_Avatar.mp4";
    for (bool older : {false, true}) {
        // The first pass has already left a "new" target behind; resetting it to "old" makes the
        // second pass prove that the file was replaced.
        if (older) WriteText(target, "old");
        Outcome r = Finish(e, std::make_shared<FileRecorder>(written, false), "Recording_Avatar.mp4");
        ASSERT_TRUE(r.ok) << r.value;
        EXPECT_EQ(fs::path(r.value), target);
        EXPECT_EQ(ReadText(target), "new");
        // The file must be moved, not copied.
        EXPECT_FALSE(fs::exists(written));
    }
}

TEST(RecorderExtensionsTest, FailuresFaultAndLeaveTheOlderFile) {
    engine::Engine e(engine::test::QuietOptions());
    const fs::path folder = e.Paths().PersistentDataPath();
    const fs::path target = folder / "Recording_Avatar.mp4";
    WriteText(target, "old");
    struct Case {
        const char* what;
        std::shared_ptr<engine::IMediaRecorder> recorder;
        std::string name;
    };
    // The recorder may fault, or finish with an empty path as FrameRecorder does, or write its
    // file and then meet a name that contains a folder part. Such a name is refused whether it
    // points above the folder or below it.
    const std::vector<Case> cases{
        {"recorder fails", std::make_shared<FileRecorder>(folder / "recording_a.mp4", true), "Recording_Avatar.mp4"},
        {"no file", std::make_shared<FrameRecorder>(2, 2, 0), "Recording_Avatar.mp4"},
        {"leaves the folder", std::make_shared<FileRecorder>(folder / "recording_b.mp4", false), "../Recording_Avatar.mp4"},
        {"not bare", std::make_shared<FileRecorder>(folder / "recording_c.mp4", false), "sub/Recording_Avatar.mp4"},
    };
    for (const Case& c : cases) {
        Outcome r = Finish(e, c.recorder, c.name);
        EXPECT_FALSE(r.ok) << c.what;
        // The older recording has to survive every case, so it may not be removed before the new
        // file is known to be usable.
        EXPECT_EQ(ReadText(target), "old") << c.what;
    }
    EXPECT_TRUE(fs::exists(folder / "recording_b.mp4")) << "a refused rename keeps the recorder's name";
    // The name with "../" must not have placed a file outside the folder.
    EXPECT_FALSE(fs::exists(folder.parent_path() / "Recording_Avatar.mp4"));
}

}  // namespace
}  // namespace video
