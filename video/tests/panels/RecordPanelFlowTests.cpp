/*
 * Takes clip joining, file replacement, the manual panel and the reaction panel's skip button
 * through real files in the engine's data folder, then reads those files back. Each test makes its
 * own engine and, where work runs in the background, steps it until a task or event says the work
 * is done. Video content is recognised by the red values and timestamps of WriteClip. Leaks show
 * as files left with the recorders' name prefix.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/media/FixedIntervalClock.h"
#include "engine/media/MP4FrameReader.h"
#include "engine/media/MP4Recorder.h"
#include "engine/render/Camera.h"
#include "engine/render/VideoPlayer.h"
#include "engine/services/FileUtil.h"
#include "video/panels/ClipJoiner.h"
#include "video/panels/ManualRecordButton.h"
#include "video/panels/ManualRecordPanel.h"
#include "video/panels/ReactionRecordPanel.h"
#include "video/panels/RecordingFiles.h"
#include "video/tests/VideoTestUtil.h"

namespace video {
namespace {

namespace fs = std::filesystem;

// The parts of a video that the tests compare. If the file could not be opened, open stays false
// and the lists stay empty.
struct ReadBack {
    bool open = false;
    float frameRate = 0;
    std::vector<int64_t> timestamps;
    std::vector<int> reds;  // red of each frame's first pixel
};

// Reports an unreadable file through open instead of failing here, so that the caller decides what
// that means. The needed values are copied out before the reader is disposed of.
ReadBack Read(const std::string& path) {
    ReadBack out;
    engine::MP4FrameReader reader(path);
    out.open = reader.IsOpen();
    if (!out.open) return out;
    out.frameRate = reader.FrameRate();
    // The range 0 to -1 takes in the whole clip.
    for (const engine::MP4FrameReader::Frame& frame : reader.ReadFrames(0, -1, 0)) {
        out.timestamps.push_back(frame.timestamp);
        out.reds.push_back((*frame.pixels)[0]);
    }
    reader.Dispose();
    return out;
}

// The marker differs from the texts the tests write, so a missing file does not pass for one with
// content.
std::string Text(const std::string& path) { return engine::File::ReadAllText(path).value_or("<none>"); }

// The recorders' temporary files left in the persistent-data folder.
int TemporaryFiles() {
    int count = 0;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. It is case-sensitive, so Recording_Final.mp4 and Recording_Game.mp4 do not count.
    for (const fs::directory_entry& entry : fs::directory_iterator(RecordingFiles::InPersistentData("")))
        if (entry.path().filename().string().rfind("recording_", 0) == 0) ++count;
    return count;
}

// Frame i must lie within a millisecond (1e6 ns) of i / 30 s, for example frame 4 near 133.33 ms.
// The target is worked out from 0 and not from the frame before, so slow drift would fail too.
// ASSERT leaves only this function; the calling test goes on.
void ExpectBackToBackAt30Fps(const ReadBack& video, size_t frames) {
    ASSERT_TRUE(video.open);
    EXPECT_FLOAT_EQ(video.frameRate, 30);
    ASSERT_EQ(video.timestamps.size(), frames);
    for (size_t i = 0; i < frames; ++i)
        EXPECT_NEAR(double(video.timestamps[i]), double(i) * 1e9 / 30, 1e6) << "frame " << i;
}

TEST(ClipJoiner, JoinsClipsBackToBackAtTheClockRate) {
    engine::Engine e(engine::test::QuietOptions());
    // Unequal lengths put the joins at uneven places: clips start at frames 0, 4 and 9, and 4 + 5
    // + 6 = 15 frames come out.
    const int lengths[] = {4, 5, 6};
    std::vector<ClipJoiner::Window> windows;
    for (int n : lengths) windows.push_back({std::make_shared<engine::MP4FrameReader>(test::WriteClip(n)), 0, -1});
    auto encoder = std::make_shared<engine::MP4Recorder>(64, 36, 30, 0, 0, 400000, 3, engine::MP4VideoCodec::Mpeg4);
    engine::Task<std::string> joined =
        ClipJoiner::Run(std::move(windows), encoder, std::make_shared<engine::FixedIntervalClock>(30));
    // Drops the test's own reference, so the running join has to keep the encoder alive by itself.
    encoder.reset();
    ASSERT_TRUE(engine::test::StepUntil(e, [&] { return joined.IsCompleted(); }));
    ASSERT_TRUE(joined.IsCompletedSuccessfully()) << joined.ErrorMessage();

    const ReadBack video = Read(joined.Result());
    ExpectBackToBackAt30Fps(video, 15);
    // Frame i of a clip has red 8 i: red drops where the next clip starts, so they are in order.
    EXPECT_LT(video.reds[0] + 12, video.reds[3]);
    // Frame 3 ends the first clip with red near 24 and frame 4 starts the second near 0. The
    // margin of 12 leaves room for lossy encoding.
    EXPECT_LT(video.reds[4] + 12, video.reds[3]);
    // Frame 8 is the second clip's fifth, with red near 32; frame 9 starts the third clip.
    EXPECT_LT(video.reds[9] + 12, video.reds[8]);
}

TEST(ClipJoiner, AClipThatCannotBeReadFailsAndKeepsNoFile) {
    engine::Engine e(engine::test::QuietOptions());
    std::vector<ClipJoiner::Window> windows;
    windows.push_back({std::make_shared<engine::MP4FrameReader>(test::WriteClip(3)), 0, -1});
    // No file of this name is made, so the second window has nothing to read.
    windows.push_back({std::make_shared<engine::MP4FrameReader>(RecordingFiles::InPersistentData("gone.mp4")), 0, -1});
    engine::Task<std::string> joined =
        ClipJoiner::Run(std::move(windows), std::make_shared<engine::MP4Recorder>(64, 36, 30, 0, 0, 400000, 3),
                        std::make_shared<engine::FixedIntervalClock>(30));
    ASSERT_TRUE(engine::test::StepUntil(e, [&] { return joined.IsCompleted(); }));
    EXPECT_FALSE(joined.IsCompletedSuccessfully());
    // The input clip has the same name prefix as the join's output, so 1 is the right count; an
    // output left behind would make it 2.
    EXPECT_EQ(TemporaryFiles(), 1);  // only the readable input clip
}

TEST(RecordingFiles, ReplaceRenamesOverTheOlderFile) {
    engine::Engine e(engine::test::QuietOptions());
    const std::string target = RecordingFiles::InPersistentData("Result.mp4");
    const std::string fresh = RecordingFiles::InPersistentData("fresh.mp4");
    engine::File::WriteAllText(target, "old");
    engine::File::WriteAllText(fresh, "new");
    // Success means a move: the target takes the new text and the source name disappears.
    EXPECT_TRUE(RecordingFiles::Replace(fresh, target));
    EXPECT_EQ(Text(target), "new");
    EXPECT_FALSE(fs::exists(fresh));
    // A failed replacement leaves the older file.
    EXPECT_FALSE(RecordingFiles::Replace(RecordingFiles::InPersistentData("missing.mp4"), target));
    EXPECT_EQ(Text(target), "new");
}

// A manual panel recording a 64 x 36 camera, as its template lays it out.
struct ManualPanel {
    ManualRecordPanel* panel = nullptr;
    // Empty until the panel raises its event, which lets a test wait for the report.
    std::optional<ManualRecordInfo> reported;

    explicit ManualPanel(engine::Engine& e) {
        auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->SetAspect(16.0f / 9.0f);
        e.BeginBuild();
        engine::SceneObject* root = engine::SceneObject::Create("ManualRecordPanel");
        engine::SceneObject* buttonObject = engine::SceneObject::Create("RecordButton");
        buttonObject->GetTransform()->SetParent(root->GetTransform(), false);
        auto* button = buttonObject->AddComponent<ManualRecordButton>();
        panel = root->AddComponent<ManualRecordPanel>();
        // The height follows from the camera's aspect: 64 / (16 / 9) = 36.
        panel->config.RecordedVideoWidth = 64;
        panel->recordButton = button;
        panel->RecordingCamera = camera;
        // Button, width and camera are set before the build ends, so the panel has them when it
        // starts in the step below.
        e.EndBuild({root});
        // The handler keeps a pointer to this object, which must therefore stay in place for as
        // long as the panel can raise the event.
        panel->OnGoToEditScreenButtonPressed += [this](const ManualRecordInfo& info) { reported = info; };
        e.Step();  // started: the button is enabled
    }

    // Records one clip over `frames` engine frames and waits until it is kept.
    void RecordClip(engine::Engine& e, int frames) {
        // Comparing with the count before the press tells the new clip from those kept earlier, so
        // the method can be called repeatedly.
        const size_t before = panel->Clips().size();
        panel->DoRecordButtonPress();
        e.Step(frames);
        panel->DoRecordButtonRelease();
        // Waits for the new entry and also for the end of saving, so that the caller can read the
        // file straight away.
        ASSERT_TRUE(engine::test::StepUntil(e, [&] { return panel->Clips().size() > before && !panel->IsSavingToDisk(); }));
    }
};

TEST(ManualRecordPanel, NextReplacesTheGameVideoWithAllClipsInOrder) {
    // One clip and several clips take different routes to the result: the first is moved, the
    // others are encoded again as one video.
    for (int clips : {1, 3}) {
        SCOPED_TRACE(clips);
        engine::Engine e(engine::test::QuietOptions());
        ManualPanel manual(e);
        // The clips are recorded over 3, 4 and 5 engine frames.
        for (int i = 0; i < clips; ++i) manual.RecordClip(e, 3 + i);
        // Timestamps of all clips in order. With one clip the values themselves are compared, with
        // three only their number.
        std::vector<int64_t> recorded;
        for (const ManualRecordPanel::Clip& clip : manual.panel->Clips()) {
            const ReadBack read = Read(clip.Path);
            ASSERT_FALSE(read.timestamps.empty());
            recorded.insert(recorded.end(), read.timestamps.begin(), read.timestamps.end());
        }
        // A copy, because the paths are still needed after the panel has been destroyed.
        const std::vector<ManualRecordPanel::Clip> kept = manual.panel->Clips();
        // Puts a file in the way, so the test also covers replacing an earlier result.
        engine::File::WriteAllText(ManualRecordPanel::GameVideoPath(), "older video");

        manual.panel->DoNextButtonClick();
        ASSERT_TRUE(engine::test::StepUntil(e, [&] { return manual.reported.has_value(); }));
        EXPECT_EQ(*manual.reported, ManualRecordInfo(ManualRecordPanel::GameVideoPath(), clips));
        const ReadBack video = Read(ManualRecordPanel::GameVideoPath());
        if (clips == 1) {
            // Moved, not re-encoded: the clip's own timestamps.
            ASSERT_TRUE(video.open);
            EXPECT_EQ(video.timestamps, recorded);
            EXPECT_FALSE(fs::exists(kept[0].Path));
        } else {
            // Joined: every frame, at exactly 30 fps whatever the clips' timestamps were.
            ExpectBackToBackAt30Fps(video, recorded.size());
            for (const ManualRecordPanel::Clip& clip : kept) EXPECT_TRUE(fs::exists(clip.Path));
        }
        EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
        // Removing the panel deletes the clips that stayed.
        engine::Destroy(manual.panel->GetSceneObject());
        // The files are looked for only after a step, which gives the removal a frame to run.
        e.Step();
        for (const ManualRecordPanel::Clip& clip : kept) EXPECT_FALSE(fs::exists(clip.Path));
        // The result must outlive the panel, even in the one-clip case, where it used to be one of
        // the panel's own clips.
        EXPECT_TRUE(fs::exists(ManualRecordPanel::GameVideoPath()));
    }
}

TEST(ReactionRecordPanel, SkipReplacesTheFinalVideoWithALocalBackground) {
    // The urls hold placeholders because the real paths are known only once the case's engine
    // exists.
    struct Case {
        const char* name;
        const char* url;  // "<bg>" is the background file, "<final>" the final video itself
        const char* finalText;
    };
    const Case cases[] = {
        {"path", "<bg>", "background"},
        {"file uri", "file://<bg>", "background"},
        {"the final video itself", "<final>", "older final"},
        {"remote: nothing copied", "https://example.com/v.mp4", "older final"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e(engine::test::QuietOptions());
        const std::string background = RecordingFiles::InPersistentData("background.mp4");
        const std::string final = ReactionRecordPanel::FinalVideoPath();
        // Short texts are enough here, since skipping copies a file without decoding it, and the
        // text tells which file ended up at the final path.
        engine::File::WriteAllText(background, "background");
        engine::File::WriteAllText(final, "older final");
        std::string url = c.url;
        if (auto at = url.find("<bg>"); at != std::string::npos) url.replace(at, 4, background);
        if (auto at = url.find("<final>"); at != std::string::npos) url.replace(at, 7, final);

        e.BeginBuild();
        engine::SceneObject* root = engine::SceneObject::Create("ReactionRecordPanel");
        auto* player = root->AddComponent<engine::VideoPlayer>();
        auto* panel = root->AddComponent<ReactionRecordPanel>();
        panel->backgroundVideoPlayer = player;
        panel->LastViewVisited = "map";
        e.EndBuild({root});
        player->SetUrl(url);
        std::optional<ReactionRecordInfo> reported;
        panel->OnVideoRecorded += [&](const ReactionRecordInfo& info) { reported = info; };

        panel->OnSkipButtonClicked();
        // There is no step between the click and this check: the report must come before
        // OnSkipButtonClicked returns.
        ASSERT_TRUE(reported.has_value());
        EXPECT_EQ(*reported, ReactionRecordInfo(final, false, 0, "map"));
        // Where background and target are the same file, its content must survive the replacement.
        EXPECT_EQ(Text(final), c.finalText);
        // The background is copied, not moved, and must still be there for the player.
        EXPECT_EQ(Text(background), "background");
        EXPECT_EQ(TemporaryFiles(), 0);
    }
}

}  // namespace
}  // namespace video
