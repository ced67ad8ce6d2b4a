/*
 * Tests the loading screen, which fades in a panel and then a video picture, and takes them down
 * in reverse. Each test instantiates the screen from its template in an engine whose
 * streaming-assets path points to a temporary folder, which is empty unless the test adds a clip.
 * Frames of 0.05 s are stepped by hand, and callbacks write to a shared log that shows when a fade
 * has ended. Game time stands still throughout, so whatever moves here runs on unscaled time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ui/loading/LoadingUI.h"
#include "core/ui/tests/UiTestSupport.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Templates.h"
#include "engine/media/tests/MediaTestUtil.h"
#include "engine/render/VideoPlayer.h"
#include "engine/services/DataPaths.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A streaming-assets folder of the test's own, removed after the engine.
struct StreamingFolder {
    std::filesystem::path path;
    // The folder carries the test's name, so tests do not share one. It is emptied first because a
    // run that broke off may have left files behind, and a leftover clip would spoil the test that
    // needs it missing.
    StreamingFolder() {
        path = std::filesystem::temp_directory_path() /
               ("loading-ui-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~StreamingFolder() {
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // program from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // Longer than the 1.34 s that the replay test plays before it checks the time.
    void AddClip() const { engine::test::WriteTestClip(path / "LoadingAnimation.mp4", 60); }
};

struct LoadingScreen : ::testing::Test {
    // Must stay declared before the engine: members are built in this order, and the engine's
    // options read the path. Destruction runs the other way, so the engine is gone before its
    // folder.
    StreamingFolder streaming;
    Engine e{WithStreaming(streaming.path)};
    core::LoadingUI* ui = nullptr;
    CanvasGroup* group = nullptr;
    RawImage* picture = nullptr;
    VideoPlayer* player = nullptr;
    std::vector<std::string> log;

    static EngineOptions WithStreaming(const std::filesystem::path& folder) {
        EngineOptions o = coreuitest::Options();
        o.streamingAssetsPath = folder;
        return o;
    }

    void SetUp() override {
        // Panel tweens and the clip run on unscaled time: a paused game still sees its loading.
        e.SetTimeScale(0);
        core::LoadingUI::RegisterTemplate();
        SceneObject* o = e.GetTemplates().Instantiate("LoadingUI");
        ASSERT_NE(o, nullptr);
        ui = o->GetComponent<core::LoadingUI>();
        ui->Setup();
        group = ui->GetCanvasGroup();
        picture = ui->videoImage.Get();
        player = ui->videoPlayer.Get();
        ASSERT_TRUE(group && picture && player);
    }
    core::ITweenUI::Callback Note(const std::string& what) {
        return [this, what] { log.push_back(what); };
    }
};

}  // namespace

// The screen is in by 0.5 s and the picture by 0.8 s, and "shown" comes only after both: the log
// is still empty after 15 frames and filled after 16. On the way down the picture needs 0.3 s
// before the screen starts to fade, and "hidden" has come by 0.8 s.
TEST_F(LoadingScreen, FadesInScreenThenPictureAndComesDownInReverseEvenWithoutAPlayableClip) {
    EXPECT_FALSE(ui->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_EQ(picture->GetColor().a, 0);
    EXPECT_FALSE(ui->IsAnimating());

    ui->StartAnimation(Note("shown"), "Loading games");
    EXPECT_TRUE(ui->IsAnimating());
    EXPECT_EQ(ui->textMessage->GetText(), "Loading games");
    EXPECT_EQ(player->Url(), ui->VideoPath());
    EXPECT_EQ(ui->VideoPath(), e.Paths().StreamingAssetsPath() + "/LoadingAnimation.mp4");

    e.Step(10);  // 0.5 s: the screen is in, the picture not yet
    EXPECT_NEAR(group->Alpha(), 1, 1e-4f);
    EXPECT_NEAR(picture->GetColor().a, 0, 1e-4f);
    e.Step(5);
    EXPECT_TRUE(log.empty());
    e.Step(1);  // 0.8 s
    EXPECT_NEAR(picture->GetColor().a, 1, 1e-4f);
    EXPECT_EQ(log, std::vector<std::string>{"shown"});
    // The clip is missing, so the player never starts; the screen still counts as animating.
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(ui->IsAnimating());

    ui->StopAnimation(Note("hidden"));
    e.Step(6);  // 0.3 s: the picture is out first
    EXPECT_NEAR(picture->GetColor().a, 0, 1e-4f);
    EXPECT_NEAR(group->Alpha(), 1, 1e-4f);
    EXPECT_TRUE(ui->IsAnimating());
    e.Step(10);
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(ui->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(ui->IsAnimating());
    // The message stays until the next start.
    EXPECT_EQ(ui->textMessage->GetText(), "Loading games");
    ui->StartAnimation("");
    EXPECT_EQ(ui->textMessage->GetText(), "");
}

TEST_F(LoadingScreen, StartingAShownScreenCallsBackAtOnceAndReplaysTheClipFromItsStart) {
    // The clip has to be in the folder before the start, which sets the player's URL; without a
    // file the player would never begin and the wait below would fail.
    streaming.AddClip();
    ui->StartAnimation("");
    // The clip opens off the main thread: playing starts once it is prepared.
    ASSERT_TRUE(engine::test::StepUntil(e, [&] { return player->IsPlaying(); }));
    e.Step(35);
    EXPECT_GT(player->Time(), 1.0);

    // The screen is fully up by now, so there is no fade to wait for and the callback runs inside
    // the call. The time drops from over 1 s to 0 at once, and the check below 0.2 s shows that
    // playing resumes from there.
    ui->StartAnimation(Note("shown"), "");
    EXPECT_EQ(log, std::vector<std::string>{"shown"});
    EXPECT_EQ(player->Time(), 0);
    EXPECT_TRUE(engine::test::StepUntil(e, [&] { return player->IsPlaying(); }));
    EXPECT_TRUE(player->IsLooping());
    EXPECT_LT(player->Time(), 0.2);

    ui->StopAnimation();
    // 16 frames are 0.8 s, the length of the whole fade-out. After it the player is stopped and
    // rewound.
    e.Step(16);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Time(), 0);
}

// With nothing to fade out, the callback runs inside StopAnimation and no tween is left. Show sets
// both alphas without a frame, yet IsAnimating stays false: it follows StartAnimation, not whether
// the screen is visible.
TEST_F(LoadingScreen, StopOnAHiddenScreenHidesAtOnceAndImmediateShowLeavesTheClipAlone) {
    ui->StopAnimation(Note("hidden"));
    EXPECT_EQ(log, std::vector<std::string>{"hidden"});
    EXPECT_FALSE(ui->IsTweening());

    ui->Show();
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_EQ(picture->GetColor().a, 1);
    EXPECT_FALSE(ui->IsAnimating());
    ui->Hide();
    EXPECT_EQ(picture->GetColor().a, 0);
}

TEST_F(LoadingScreen, ProgressBarShowsTruncatedPercentOnlyWhileSwitchedOn) {
    Slider* slider = ui->sliderProgress.Get();
    Text* label = ui->textProgress.Get();
    EXPECT_FALSE(slider->GetSceneObject()->ActiveSelf());
    // Progress reported while the bar is off is dropped, not kept for later: after switching on,
    // the slider still stands at 0 and not at 0.5.
    ui->SetProgressBar(0.5f);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_EQ(label->GetText(), "");

    ui->SetShowProgressBar(true);
    EXPECT_TRUE(slider->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(slider->Value(), 0);  // the previous value until the next progress

    struct Case {
        float progress;
        const char* text;
    };
    // Only the label is cut: 0.555 is 55.5 percent and reads "55%", while the slider keeps 0.555.
    // The last case goes back from 1 to 0, so progress may also fall.
    for (const Case& c : {Case{0.555f, "55%"}, Case{0.999f, "99%"}, Case{1, "100%"}, Case{0, "0%"}}) {
        ui->SetProgressBar(c.progress);
        EXPECT_EQ(label->GetText(), c.text) << c.progress;
        EXPECT_FLOAT_EQ(slider->Value(), c.progress);
    }
}
