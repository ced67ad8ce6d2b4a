/*
 * Checks avatar recording from the press of the button to the finished message, against a running
 * engine and real files. RecordScreen builds a small scene by hand, Press starts a clip, and
 * stepping the engine lets the countdown run until OnRecord appends to recorded, which the tests
 * then read. HandOver writes short texts under the clip names and checks what HandOverClip leaves
 * in the folder. FrameHeight and RecordMessage are called directly, without a screen. The app
 * controller is global state, so the screen fixture registers its fake on the way in and clears it
 * on the way out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "avatar/creator/AvatarRecordUI.h"
#include "avatar/creator/AvatarRecordingHandOver.h"
#include "avatar/model/AvatarDataManager.h"
#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/input/Screen.h"
#include "engine/media/MP4FrameReader.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/services/FileUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/core/Routine.h"
#include "video/panels/RecordingFiles.h"
#include "video/widgets/ReactionRecordButton.h"
#include "tutorials/tests/ScriptedRenderer.h"

namespace {

using avatar::AvatarRecordingHandOver;
using avatar::AvatarRecordUI;
namespace fs = std::filesystem;

int FrameCount(engine::MP4FrameReader& reader) {
    int frames = 0;
    for (const engine::MP4FrameReader::Frame& frame : reader.ReadFrames()) {
        (void)frame;
        ++frames;
    }
    return frames;
}

// The expected height is width times screen height over screen width, so the frame keeps the
// screen's proportions: 720 x 2400 / 1080 = 1600.
TEST(AvatarRecordFrame, HeightFollowsTheScreenAndIsEven) {
    struct Case {
        int width, screenWidth, screenHeight, height;
    } cases[] = {
        {720, 1080, 2400, 1600},
        {720, 1080, 2340, 1560},
        {720, 720, 1081, 1080},  // computed 1081: the low bit goes
        {720, 1080, 1920, 1280},
        {720, 0, 2400, 0},  // no screen width: nothing to record
    };
    for (const Case& c : cases)
        EXPECT_EQ(AvatarRecordUI::FrameHeight(c.width, c.screenWidth, c.screenHeight), c.height)
            << c.width << " on " << c.screenWidth << " x " << c.screenHeight;
}

// A record screen over one camera that draws into a target, with a fake app whose data manager
// holds the avatar data.
struct RecordScreen : ::testing::Test {
    // Declared first, so it is constructed before the other members and destroyed after them.
    engine::Engine e{engine::test::QuietOptions()};
    core::FakeAppController app;
    core::FakeAppDataManager* appData = nullptr;
    avatar::AvatarDataManager* avatars = nullptr;
    AvatarRecordUI* screen = nullptr;
    video::ReactionRecordButton* record = nullptr;
    engine::Button* capture = nullptr;
    // Owned here because the camera is handed a bare pointer; the texture has to live as long as
    // the test steps the engine.
    std::shared_ptr<engine::RenderTexture> cameraTarget;
    std::vector<AvatarRecordUI::RecordingInfo> recorded;

    void SetUp() override {
        // With the width of 64 set below, this size gives a frame height of 112, the same as the
        // camera's target.
        engine::Screen::SetResolution(1080, 1920);
        appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        avatars = engine::SceneObject::Create("Avatar")->AddComponent<avatar::AvatarDataManager>();
        // Setup builds the preference keys of the tutorial flags, so it has to come before a test
        // reads one.
        avatars->Setup();
        appData->avatarDataManager = avatars;
        app.appDataManager = appData;
        backend::BackendServices::SetAppController(&app);

        auto* camera = engine::SceneObject::Create("RecordCamera")->AddComponent<engine::Camera>();
        cameraTarget = std::make_shared<engine::RenderTexture>(64, 112, 24);
        camera->SetTargetTexture(cameraTarget.get());

        engine::SceneObject* root = engine::SceneObject::Create("AvatarRecordUI");
        screen = root->AddComponent<AvatarRecordUI>();
        screen->_recordingConfig.width = 64;
        screen->_recordingCameras = {camera};
        screen->_recordPanel = engine::SceneObject::Create("RecordPanel");
        engine::SceneObject* button = engine::SceneObject::Create("Record");
        record = button->AddComponent<video::ReactionRecordButton>();
        screen->_buttonRecord = record;
        capture = engine::SceneObject::Create("Capture")->AddComponent<engine::Button>();
        screen->_buttonCaptureBackground = capture;
        screen->Setup();
        screen->OnRecord = [this](const AvatarRecordUI::RecordingInfo& info) { recorded.push_back(info); };
    }

    // The fake controller is a member of the fixture, so the global pointer to it must be cleared
    // before the fixture goes.
    void TearDown() override { backend::BackendServices::SetAppController(nullptr); }

    // A press on the record button, whose countdown ends the recording.
    void Press() {
        engine::PointerEventData pointer;
        record->OnPointerDown(pointer);
    }

    // Gives up after 600 steps and then returns false. Callers assert on it, since
    // recorded.front() needs at least one entry.
    bool WaitForRecord(size_t count) {
        return engine::test::StepUntil(e, [&] { return recorded.size() >= count; }, 600);
    }
};

TEST_F(RecordScreen, RecordsOneClipOfTheButtonsLengthWithTheAnimationsPlayed) {
    Press();
    EXPECT_TRUE(screen->IsRecording());
    EXPECT_FALSE(capture->Interactable());
    screen->DoClickAnimation("Dance");  // not in the catalogue: only recorded
    ASSERT_TRUE(WaitForRecord(1));

    // An empty id already stands ahead of the clicked one, so a single click gives two entries.
    EXPECT_EQ(screen->RecordedAnimationIds(), (std::vector<std::string>{"", "Dance"}));
    EXPECT_TRUE(capture->Interactable());
    const AvatarRecordUI::RecordingInfo& info = recorded.front();
    EXPECT_EQ(fs::path(info.path).filename(), "Recording_Avatar.mp4");
    EXPECT_EQ(info.tandemoRect, engine::RectInt{});
    engine::MP4FrameReader reader(info.path);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.FrameSize(), (engine::Vector2Int{64, 112}));  // 64 x 1920 / 1080 = 113.8, made even
    EXPECT_GE(FrameCount(reader), 30);
}

TEST_F(RecordScreen, CancelThenRecordAgainReportsOnlyTheSecondClip) {
    Press();
    e.Step(10);
    screen->DoClickBack();  // back during a recording finishes the file without reporting it
    EXPECT_FALSE(screen->IsRecording());
    EXPECT_TRUE(screen->RecordedAnimationIds().empty());
    // Fifteen steps now lie between the two presses. Counting a step as one clip frame, a
    // countdown left over from the first press would end the second clip after about 45 of its 60
    // frames, below the floor of 58.
    e.Step(5);

    Press();
    ASSERT_TRUE(WaitForRecord(1));
    // Gives a late report of the cancelled clip time to arrive before the count is checked
    // exactly; WaitForRecord alone would accept two.
    e.Step(30);
    ASSERT_EQ(recorded.size(), 1u);
    engine::MP4FrameReader reader(recorded.front().path);
    ASSERT_TRUE(reader.IsOpen());
    // The whole second countdown (2 s at 30 fps), not cut short where the first would have ended.
    EXPECT_GE(FrameCount(reader), 58);
}

TEST_F(RecordScreen, AFrameWithoutWidthStartsNothing) {
    // Changed after Setup, so this also shows that the screen reads the width when a recording
    // starts.
    screen->_recordingConfig.width = 0;
    Press();
    EXPECT_FALSE(screen->IsRecording());
    EXPECT_EQ(screen->Recorder(), nullptr);
    EXPECT_TRUE(capture->Interactable());
}

TEST_F(RecordScreen, TheRecordTutorialRunsOnceAndReportsItsPages) {
    auto* renderer = engine::SceneObject::Create("Renderer")->AddComponent<tutorials::test::ScriptedRenderer>();
    screen->_tutorialRenderer = renderer;
    for (int i = 0; i < 4; ++i)
        screen->_nonArTutorial.push_back(
            engine::SceneObject::Create("Page")->AddComponent<tutorials::test::PlainElement>());
    std::vector<std::string> pages;
    screen->OnTutorialPageClosed = [&](const avatar::AvatarTutorialAnalytics& record) {
        pages.push_back(record.PageIndex + (record.TutorialSkipped ? " skipped" : ""));
    };
    auto answer = [&](bool next) {
        // An ASSERT inside a lambda leaves the lambda and not the test, so a page that fails to
        // appear is reported here while the test goes on.
        ASSERT_TRUE(engine::test::StepUntil(e, [&] { return renderer->Current() != nullptr; }, 30));
        next ? renderer->Next() : renderer->Skip();
        // Lets the answer take effect; without this step the next wait could find the same page
        // still current.
        e.Step();
    };

    screen->EnterRecordTutorial(5);  // five snapshots ready: not yet
    e.Step(3);
    EXPECT_TRUE(renderer->shown.empty());
    // Being turned away for too few snapshots must not use up the single run.
    EXPECT_FALSE(avatars->IsAvatarRecordTutorialComplete());

    screen->EnterRecordTutorial(6);
    EXPECT_TRUE(avatars->IsAvatarRecordTutorialComplete());  // marked at once
    for (int page = 0; page < 3; ++page) answer(true);
    answer(false);  // a skip on page four
    EXPECT_EQ(pages, (std::vector<std::string>{"0/3", "1/3", "2/3", "3/3 skipped"}));

    pages.clear();
    screen->EnterRecordTutorial(8);  // seen: never again
    e.Step(3);
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(renderer->shown.size(), 4u);
}

// --- hand-over ---

struct HandOver : ::testing::Test {
    // Stands before folder because members are initialised in order of declaration, so the engine
    // exists when the folder is asked for.
    engine::Engine e{engine::test::QuietOptions()};
    fs::path folder = fs::path(video::RecordingFiles::InPersistentData(""));

    std::string Write(const char* name, const std::string& text) {
        const fs::path path = folder / name;
        EXPECT_TRUE(engine::File::WriteAllText(path, text));
        return path.string();
    }
    // An unreadable file gives a marker text, so a comparison fails with something readable in the
    // output.
    std::string Read(const char* name) { return engine::File::ReadAllText(folder / name).value_or("<none>"); }
};

TEST_F(HandOver, BothCopiesReplaceTheOldOnesAndTheClipGoes) {
    Write("Recording_Final.mp4", "old final");
    Write("Recording_Game.mp4", "old game");
    const std::string clip = Write("Recording_Avatar.mp4", "clip");

    ASSERT_TRUE(AvatarRecordingHandOver::HandOverClip(clip));
    EXPECT_EQ(Read("Recording_Final.mp4"), "clip");
    EXPECT_EQ(Read("Recording_Game.mp4"), "clip");
    EXPECT_FALSE(fs::exists(clip));
    // The temporary copy checked in the next test ends in .partial, and extension() returns just
    // that last part. Another file without .mp4 in the folder would fail this too.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().extension(), ".mp4") << entry.path();  // no temporary file left
}

TEST_F(HandOver, AFileErrorKeepsTheClipAndTheEarlierCopyWhole) {
    Write("Recording_Final.mp4", "old final");
    // The inner folder makes the directory non-empty, so a plain rename or remove cannot clear it
    // away.
    fs::create_directories(folder / "Recording_Game.mp4" / "in-the-way");  // cannot be replaced
    const std::string clip = Write("Recording_Avatar.mp4", "clip");

    EXPECT_FALSE(AvatarRecordingHandOver::HandOverClip(clip));
    EXPECT_EQ(Read("Recording_Avatar.mp4"), "clip");
    EXPECT_TRUE(fs::is_directory(folder / "Recording_Game.mp4"));
    EXPECT_FALSE(fs::exists(folder / "Recording_Game.mp4.partial"));
    EXPECT_FALSE(AvatarRecordingHandOver::HandOverClip((folder / "missing.mp4").string()));
}

TEST(AvatarRecordMessage, NamesTheCollaborationOrNullAndAlwaysFourIntegers) {
    engine::Engine e{engine::test::QuietOptions()};
    auto* data = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
    data->SetGameIdSelected("avatar-game");
    // Without a collaboration the three user fields stay unset, which is not the same as empty
    // text, while the rect is still sent as four zeros.
    const host::PayloadMessageRecord alone = AvatarRecordingHandOver::RecordMessage({}, std::nullopt, data);
    EXPECT_EQ(alone.Message, "5");
    EXPECT_EQ(alone.gameId, "avatar-game");
    EXPECT_FALSE(alone.isTandemo);
    EXPECT_FALSE(alone.tandemoUserId.has_value());
    EXPECT_FALSE(alone.tandemoVideoId.has_value());
    EXPECT_FALSE(alone.tandemoUsername.has_value());
    EXPECT_EQ(alone.tandemoRect, (std::vector<int32_t>{0, 0, 0, 0}));

    avatar::AvatarTandemoData tandemo;
    tandemo.userId = "u1";
    tandemo.videoId = "v1";
    tandemo.username = "someone";
    const host::PayloadMessageRecord together =
        AvatarRecordingHandOver::RecordMessage({360, 0, 360, 1280}, tandemo, data);
    EXPECT_TRUE(together.isTandemo);
    EXPECT_EQ(together.tandemoUserId, "u1");
    EXPECT_EQ(together.tandemoVideoId, "v1");
    EXPECT_EQ(together.tandemoUsername, "someone");
    EXPECT_EQ(together.tandemoRect, (std::vector<int32_t>{360, 0, 360, 1280}));
}

}  // namespace
