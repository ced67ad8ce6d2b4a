/*
 * Checks the pieces around recording an avatar: where the collaboration masks land in the recorded
 * frame, how backgrounds are stepped through and suspended, which camera is chosen for a photo,
 * what a tutorial reports, and when a sound source keeps its clip. Background and tutorial tests
 * begin with a Build call, which wires the component, runs its Setup and leaves it ready to use.
 * Expected values are mostly indices or ordered event lists, so the order of calls inside a test
 * matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "avatar/creator/AvatarAudioManager.h"
#include "avatar/creator/AvatarBackground.h"
#include "avatar/creator/AvatarTandemoUI.h"
#include "avatar/creator/AvatarTutorialUI.h"
#include "avatar/parts/AvatarAnimationPreset.h"
#include "avatar/parts/AvatarCollection.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/WebCamTexture.h"
#include "avatar/creator/AvatarCaptureBackgroundUI.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/tests/UiTestScene.h"

namespace {

using namespace avatar;
using engine::Rect;
using engine::RectInt;

// --- collaboration frame -------------------------------------------------------------------------

struct TandemoFrame : engine::test::UiScene {
    AvatarTandemoUI* tandemo = nullptr;

    void SetUp() override {
        UiScene::SetUp();
        tandemo = engine::SceneObject::Create("Tandemo")->AddComponent<AvatarTandemoUI>();
        // The frame's mask positions are measured against this canvas, so it must be set before
        // FrameRect is called.
        tandemo->_canvas = canvas;
    }
    // Takes canvas pixels, with the canvas 1080 by 1920. Every call adds one more mask to the
    // list.
    void Mask(Rect pixels) {
        auto* mask = Box("Mask", CanvasRect(), pixels, false)->GetSceneObject()->AddComponent<engine::AspectRatioFitter>();
        tandemo->_aspectMasks.push_back(mask);
    }
};

TEST_F(TandemoFrame, PlacesTheMasksInTheRecordedFrame) {
    struct Case {
        const char* what;
        std::vector<Rect> masks;
        int width, height;
        // The mask area scaled from canvas to recording: at 720 by 1280 the factor is 2/3, so 540
        // becomes 360. For the cut mask, x 810 to 1350 ends at 1080 and y -480 to 480 starts at 0,
        // leaving 270 by 480, which scales to 180 by 320 at x 540.
        RectInt expected;
    } cases[] = {
        {"one mask on the right half", {Rect(540, 0, 540, 1920)}, 720, 1280, {360, 0, 360, 1280}},
        {"two masks side by side", {Rect(0, 0, 270, 960), Rect(270, 0, 270, 960)}, 720, 1280, {0, 0, 360, 640}},
        {"a mask beyond the canvas is cut", {Rect(810, -480, 540, 960)}, 720, 1280, {540, 0, 180, 320}},
        // An eighth of the canvas: 2.5 and 3.5 pixels go to the even neighbour.
        {"half down to even", {Rect(0, 0, 135, 1920)}, 20, 1920, {0, 0, 2, 1920}},
        {"half up to even", {Rect(0, 0, 135, 1920)}, 28, 1920, {0, 0, 4, 1920}},
        {"no mask", {}, 720, 1280, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Only the list is emptied. Boxes from earlier cases stay on the canvas but no longer
        // count towards the frame.
        tandemo->_aspectMasks.clear();
        for (const Rect& r : c.masks) Mask(r);
        EXPECT_EQ(tandemo->FrameRect(c.width, c.height), c.expected) << c.what;
    }
}

// The result is the bounding rectangle, gaps included: the second pair reaches x 20 + 10 = 30 and
// y 5 + 10 = 15.
TEST(TandemoRects, UnionHoldsThemAll) {
    EXPECT_EQ(AvatarTandemoUI::Union({Rect(0, 0, 10, 10)}), Rect(0, 0, 10, 10));
    EXPECT_EQ(AvatarTandemoUI::Union({Rect(0, 0, 10, 10), Rect(20, 5, 10, 10)}), Rect(0, 0, 30, 15));
}

// --- backgrounds ---------------------------------------------------------------------------------

struct Backgrounds : ::testing::Test {
    engine::Engine e{engine::test::QuietOptions()};
    std::shared_ptr<AvatarCollection> catalogue = std::make_shared<AvatarCollection>();
    // The catalogue and the background are given raw pointers, so this list keeps the presets
    // alive.
    std::vector<std::shared_ptr<AvatarBackgroundPreset2D>> owned;
    AvatarBackground* background = nullptr;

    // Makes a preset without adding it to the catalogue. Build adds its own, while the custom
    // photo is handed to the background directly.
    std::shared_ptr<AvatarBackgroundPreset2D> Preset(const std::string& id, int sortOrder) {
        auto part = std::make_shared<AvatarBackgroundPreset2D>();
        part->SetId(id);
        part->SetName(id);
        part->SetSlots({AvatarPartSlot::Background});
        part->SetSortOrderValue(sortOrder);
        owned.push_back(part);
        return part;
    }

    // The position in the list becomes the sort order, so the first id is background 0. An empty
    // list is allowed.
    void Build(const std::vector<std::string>& ids) {
        int order = 0;
        for (const std::string& id : ids) catalogue->AddPart(Preset(id, order++).get());
        engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>("Background");
        background = o->AddComponent<AvatarBackground>();
        // Assigned before Setup, which reads the presets from the catalogue.
        background->avatarCollection = catalogue;
        engine::SceneObject* panel = engine::SceneObject::CreateWith<engine::RectTransform>("Panel");
        background->_backgroundPanel = panel->AddComponent<engine::RawImage>();
        background->Setup();
    }
};

// With three backgrounds, a step back from 0 lands on 2 and a step forward from 2 lands on 0.
TEST_F(Backgrounds, StepsWrapAroundBothWays) {
    Build({"sky", "sea", "plain"});
    EXPECT_EQ(background->CurrentBackgroundIndex(), 0);
    background->PreviousBackground();
    EXPECT_EQ(background->CurrentBackgroundIndex(), 2);
    background->NextBackground();
    EXPECT_EQ(background->CurrentBackgroundIndex(), 0);
    EXPECT_EQ(background->GetBackgroundId(3), "sky");  // an index equal to the count names the first
    EXPECT_EQ(catalogue->ActiveCategory, AvatarPartSlot::Animation);
}

// One step forward makes "sea", index 1, the one to return to; "plain" is index 2. If the second
// suspend stored the current index again, the restore would end at 2.
TEST_F(Backgrounds, SuspendShowsPlainAndRestoreReturns) {
    Build({"sky", "sea", "plain"});
    background->NextBackground();
    background->SuspendBackground();
    EXPECT_EQ(background->CurrentBackgroundIndex(), 2);
    background->SuspendBackground();  // already plain: the stored index stays
    background->RestoreBackground();
    EXPECT_EQ(background->CurrentBackgroundIndex(), 1);
}

TEST_F(Backgrounds, ACustomPhotoJoinsOnceAtTheFront) {
    Build({"sky", "plain"});
    // A sort order of 99 would put the photo last, so finding it at the front shows that its place
    // does not come from sorting.
    auto custom = Preset("custom", 99);
    background->SetCustomBackground(custom.get());
    background->SetCustomBackground(custom.get());
    ASSERT_EQ(background->Backgrounds().size(), 3u);
    EXPECT_EQ(background->Backgrounds().front(), custom.get());
    EXPECT_EQ(background->CurrentBackgroundIndex(), 0);
    // False at index 0 even though PreviousBackground wraps around: this tells whether the list
    // has an earlier entry, not whether a step is possible.
    EXPECT_FALSE(background->hasPrevious());
    EXPECT_TRUE(background->hasNext());
}

// With nothing to count, a step cannot wrap by the list's size, so it must leave the index alone.
TEST_F(Backgrounds, WithoutPresetsOrPlainNothingBreaks) {
    Build({});
    background->NextBackground();
    background->PreviousBackground();
    background->UpdateBackground(5);  // outside the list: nothing shows
    EXPECT_EQ(background->GetBackgroundId(0), "");
    EXPECT_EQ(background->GetPlainBackgroundIndex(), -1);
    background->SuspendBackground();  // no plain preset: only the index is kept
    // Neither the steps, the request for 5 nor the suspend may leave an index other than 0.
    EXPECT_EQ(background->CurrentBackgroundIndex(), 0);
}

TEST(CaptureBackground, TheLastRearCameraListedWins) {
    engine::Engine e{engine::test::QuietOptions()};
    // The flag marks a front-facing camera. Two rear cameras follow it, and the later one, "tele",
    // must replace "wide".
    engine::WebCamTexture::SetDevices({engine::WebCamDevice("front", true), engine::WebCamDevice("wide", false),
                                       engine::WebCamDevice("tele", false)});
    auto* capture = engine::SceneObject::Create("Capture")->AddComponent<AvatarCaptureBackgroundUI>();
    EXPECT_TRUE(capture->DetectCamera());
    EXPECT_EQ(capture->DeviceName(), "tele");
}

// --- tutorials -----------------------------------------------------------------------------------

struct Tutorial : ::testing::Test {
    engine::Engine e{engine::test::QuietOptions()};
    AvatarTutorialUI* tutorial = nullptr;
    // Page reports and the final "done" go into one list, so their order relative to each other
    // can be checked.
    std::vector<std::string> events;

    // Each call makes a fresh tutorial and points the fixture at it. The handlers are attached
    // after Setup but before StartTutorial, so no report can be missed.
    void Build(int pages) {
        engine::SceneObject* o = engine::SceneObject::Create("Tutorial");
        tutorial = o->AddComponent<AvatarTutorialUI>();
        for (int i = 0; i < pages; ++i) {
            auto* message = engine::SceneObject::Create("Page")->AddComponent<AvatarTutorialMessageUI>();
            message->_buttonConfirm = message->GetSceneObject()->AddComponent<engine::Button>();
            AvatarTutorialItems item;
            item.TutorialMessageUI = message;
            tutorial->_tutorialMessages.push_back(item);
        }
        tutorial->_buttonSkip = engine::SceneObject::Create("Skip")->AddComponent<engine::Button>();
        tutorial->Setup();
        tutorial->OnTutorialPageClosed = [this](const AvatarTutorialAnalytics& record) {
            events.push_back(record.PageIndex + (record.TutorialSkipped ? " skipped" : ""));
        };
        tutorial->OnTutorialDone = [this] { events.push_back("done"); };
        tutorial->StartTutorial();
    }
    // Calls the click handler of the active page directly, with no tap or event system involved.
    // There must be an active page when it is called.
    void Confirm() { tutorial->_tutorialMessages[tutorial->ActiveIndex()].TutorialMessageUI->_buttonConfirm->onClick(); }
};

TEST_F(Tutorial, EveryClosedPageIsReported) {
    struct Case {
        const char* what;
        int pages;
        int confirms;
        bool skip;
        // Reports read zero-based index / last index, so seven pages end at 6/6. The closing page
        // is reported after "done", both on completion and on a skip: three confirms reach index
        // 3, and skipping there gives "done" and then "3/6 skipped".
        std::vector<std::string> expected;
    } cases[] = {
        {"seven pages completed", 7, 7, false, {"0/6", "1/6", "2/6", "3/6", "4/6", "5/6", "done", "6/6"}},
        {"a skip on the fourth page", 7, 3, true, {"0/6", "1/6", "2/6", "done", "3/6 skipped"}},
        {"one page", 1, 1, false, {"done", "0/0"}},
    };
    for (const Case& c : cases) {
        // Cleared before Build, because the new tutorial is already started there with its
        // handlers attached.
        events.clear();
        Build(c.pages);
        for (int i = 0; i < c.confirms; ++i) Confirm();
        if (c.skip) tutorial->_buttonSkip->onClick();
        EXPECT_EQ(events, c.expected) << c.what;
    }
}

TEST_F(Tutorial, CreatorPagesGetTheirTexts) {
    Build(2);
    AvatarTutorialMessageUI* first = tutorial->_tutorialMessages[0].TutorialMessageUI.Get();
    // Only the first page gets a title component; the second has none, and filling in the texts
    // has to cope with that.
    first->_textTitle = first->GetSceneObject()->AddComponent<engine::Text>();
    tutorial->SetupAvatarTutorialMessages();
    EXPECT_EQ(first->_textTitle->GetText(), "welcome to avatar creation");
}

// --- sounds --------------------------------------------------------------------------------------

TEST(AvatarAudio, StoppingAStoppedSourceKeepsItsClip) {
    engine::Engine e{engine::test::QuietOptions()};
    auto* audio = engine::SceneObject::Create("Audio")->AddComponent<AvatarAudioManager>();
    audio->_audioSourceMusic = audio->GetSceneObject()->AddComponent<engine::AudioSource>();
    audio->_audioSourceSound = engine::SceneObject::Create("Sound")->AddComponent<engine::AudioSource>();
    audio->PlaySound(nullptr, 0, 1, 1, false);  // no clip: warned, nothing plays
    EXPECT_FALSE(audio->IsPlayingSound());

    // Ten seconds of mono sound, so the clip cannot run out during the few frames stepped here.
    audio->PlayMusic(engine::AudioClip::Create("music", 44100 * 10, 1, 44100), 0, 1, 1, true);
    e.Step();
    EXPECT_TRUE(audio->IsPlayingMusic());
    // Stops without dropping the clip. The next call asks for the clip to be dropped, but finds
    // the source already stopped and leaves it.
    audio->StopMusic(false);
    audio->StopMusic(true);  // already stopped: the clip stays
    // Music without a clip plays the one still on the source, unlike PlaySound above, so this only
    // works if both stops kept it.
    audio->PlayMusic(nullptr, 0, 1, 1, true);
    e.Step();
    EXPECT_TRUE(audio->IsPlayingMusic());
    // Unlike the two stops, this ends the music and removes the clip as well.
    audio->Clear();
    EXPECT_FALSE(audio->IsPlayingMusic());
    EXPECT_EQ(audio->_audioSourceMusic->GetClip(), nullptr);
}

}  // namespace
