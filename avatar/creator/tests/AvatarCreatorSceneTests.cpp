// The build scene "AvatarCreator" as the app loads it: every panel the controller drives is
// there, wired to the scene's cameras, avatar and AR placement, and its controls are on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "avatar/creator/AvatarBackground.h"
#include "avatar/creator/AvatarCaptureBackgroundUI.h"
#include "avatar/creator/AvatarCreatorScene.h"
#include "avatar/creator/AvatarRecordUI.h"
#include "avatar/creator/AvatarRotator.h"
#include "avatar/creator/AvatarSceneController.h"
#include "avatar/creator/AvatarTandemoUI.h"
#include "avatar/creator/AvatarTutorialUI.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "core/AppConstants.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/EventSystem.h"
#include "location/ar/ARDragger.h"
#include "location/ui/ARController.h"
#include "tutorials/TutorialRenderer.h"
#include "video/widgets/ReactionRecordButton.h"

namespace {

using namespace avatar;

// Fixture that gives each test its own engine with the creator's build scene loaded and one frame
// run. The two pointers are looked up in the scene and may be null, which is why the tests assert
// `controller` first and `Tap` checks `events`.
struct CreatorScene : ::testing::Test {
    engine::Engine e{engine::test::QuietOptions()};
    AvatarSceneController* controller = nullptr;
    engine::EventSystem* events = nullptr;

    void SetUp() override {
        // The resolution is fixed before the scene loads, so the layout, and with it the spots the
        // taps land on, is the same in each run.
        engine::Screen::SetResolution(1080, 1920);
        AvatarCreatorScene::Register();
        // The scene is loaded by its build name, so `Register` has to come first. The frame after
        // the load runs before the objects are searched for.
        e.Scenes().LoadScene(core::AppConstants::Scenes::AvatarCreator().BuildScene);
        e.Step();
        controller = engine::FindObjectOfType<AvatarSceneController>();
        events = engine::FindObjectOfType<engine::EventSystem>();
    }

    // Only `name` shows on the scene's canvas, as when the controller has hidden the others.
    void ShowOnly(const std::string& name) {
        // Works on the canvas's direct children and leaves deeper objects with the active flag
        // they had, so a panel inside the shown one may still need turning on. A name that matches
        // no child hides the whole canvas.
        engine::SceneObject* canvas = engine::SceneObject::Find("AvatarCreatorCanvas");
        for (engine::Transform* child : canvas->GetTransform()->Children())
            child->GetSceneObject()->SetActive(child->GetSceneObject()->Name() == name);
    }

    // Returns false when the path finds no object or the scene has no event system, otherwise what
    // the event system says of the tap. The 0.4 s run afterwards, even after a refused tap, so
    // that what a tap sets off can move on before the next one.
    bool Tap(const std::string& path) {
        engine::SceneObject* o = engine::SceneObject::Find(path);
        if (!o || !events) return false;
        const bool tapped = events->Tap(*o);
        e.StepSeconds(0.4);
        return tapped;
    }
};

TEST_F(CreatorScene, HoldsEveryPanelWiredToTheAvatarAndTheARPlacement) {
    ASSERT_TRUE(controller);
    EXPECT_TRUE(controller->_blackOut && controller->_splashScreen && controller->_codeRedemptionUI &&
                controller->_codeRedemptionRewardUI && controller->_avatarCreatorUI && controller->_avatarPreviewUI &&
                controller->_avatarRecordUI && controller->_avatarTutorialUI && controller->_avatarBackground &&
                controller->_avatarAudioManager && controller->_avatarStickers);
    ASSERT_TRUE(controller->_arController && controller->_avatar && controller->_rotator && controller->_tutorialRenderer);
    // The object placed in AR is the avatar itself, while the rotator turns a child of it.
    // Placement and turning therefore write to different transforms and do not overwrite each
    // other.
    EXPECT_EQ(controller->_spawnedObject.Get(), controller->_avatar.Get());
    EXPECT_EQ(controller->_rotator->_rootAvatar->Parent(), controller->_avatar.Get());

    AvatarRecordUI* record = controller->_avatarRecordUI.Get();
    EXPECT_TRUE(record->_recordPanel && record->_avatarAnimationSelectorUI && record->_avatarCaptureBackgroundUI &&
                record->_avatarTandemo && record->_buttonRecord && record->_buttonSkip && record->_textSkip &&
                record->_buttonBack && record->_buttonCaptureBackground && record->_buttonNextBackground &&
                record->_buttonPrevBackground && record->_avatarWardrobe);
    // Compared by pointer: the record screen has to work on the very background, tutorial renderer
    // and dragger the controller holds, since a second instance would pass a mere null check.
    EXPECT_EQ(record->_avatarBackground.Get(), controller->_avatarBackground.Get());
    EXPECT_EQ(record->_tutorialRenderer.Get(), controller->_tutorialRenderer.Get());
    EXPECT_EQ(record->_arDragger.Get(), controller->_arController->Dragger());
    // Asserted rather than expected, because the next line indexes the vector and would read past
    // its end if it were empty.
    ASSERT_EQ(record->_arRecordingCameras.size(), 1u);
    EXPECT_EQ(record->_arRecordingCameras[0].Get(), controller->_arController->OriginCamera());
    ASSERT_EQ(record->_recordingCameras.size(), 1u);
    EXPECT_EQ(record->_recordingCameras[0]->GetSceneObject()->Tag(), "MainCamera");
    EXPECT_EQ(record->_nonArTutorial.size(), 4u);
    EXPECT_EQ(record->_arTutorial.size(), 2u);
    EXPECT_EQ(controller->_arController->Tutorial().size(), 1u);
    EXPECT_TRUE(record->_avatarCaptureBackgroundUI->_customBackgroundPart);
    EXPECT_TRUE(record->_avatarTandemo->Camera() && record->_avatarTandemo->_canvas &&
                record->_avatarTandemo->_mediaPlayer && record->_avatarTandemo->_aspectMasks.size() == 1);

    // The profile photo has a camera of its own with a target large enough for the host's crop.
    engine::Camera* profile = record->_avatarWardrobe->_profilePhotoCamera.Get();
    ASSERT_TRUE(profile && profile->GetTargetTexture());
    EXPECT_GE(profile->GetTargetTexture()->Width(), 456);
    EXPECT_GE(profile->GetTargetTexture()->Height(), 355);
    // Seven pages counted from zero, which is where the "/6" in the page labels of the tutorial
    // test comes from.
    EXPECT_EQ(controller->_avatarTutorialUI->_tutorialMessages.size(), 7u);
}

// Walks the tutorial by real taps and collects what it reports. Three pages are confirmed and the
// fourth is skipped, so the finish has to come through the skip path, once.
TEST_F(CreatorScene, TheCreatorTutorialIsTappedThroughAndSkippedOnPageFour) {
    ASSERT_TRUE(controller);
    AvatarTutorialUI* tutorial = controller->_avatarTutorialUI.Get();
    std::vector<std::string> pages;
    tutorial->Setup();
    tutorial->OnTutorialPageClosed = [&](const AvatarTutorialAnalytics& page) {
        // The parentheses keep the choice of suffix apart from the joining: a skipped page gives
        // "3/6" + " skipped", a confirmed one just "0/6".
        pages.push_back(page.PageIndex + (page.TutorialSkipped ? " skipped" : ""));
    };
    int done = 0;
    tutorial->OnTutorialDone = [&] { ++done; };
    ShowOnly("AvatarTutorialUI");
    tutorial->Show();
    tutorial->StartTutorial();
    const std::string root = "AvatarCreatorCanvas/AvatarTutorialUI/";
    // Each page has a confirm button of its own, and a page is reached by confirming the one
    // before, so a failed tap ends the test here instead of failing again on the pages after it.
    for (int page = 0; page < 3; ++page)
        ASSERT_TRUE(Tap(root + "Page" + std::to_string(page) + "/ButtonConfirm")) << page;
    // The skip button sits beside the pages, not inside one, hence the path without a page name.
    ASSERT_TRUE(Tap(root + "ButtonSkip"));
    // Pages 4 to 6 were not opened and leave no record; the skip is noted on page 3, where it was
    // tapped.
    EXPECT_EQ(pages, (std::vector<std::string>{"0/6", "1/6", "2/6", "3/6 skipped"}));
    EXPECT_EQ(done, 1);
}

TEST_F(CreatorScene, TheRecordControlsTakeTaps) {
    ASSERT_TRUE(controller);
    AvatarRecordUI* record = controller->_avatarRecordUI.Get();
    record->Setup();
    int skips = 0, backs = 0;
    record->OnSkip = [&] { ++skips; };
    record->OnBack = [&] { ++backs; };
    ShowOnly("AvatarRecordUI");
    record->Show();
    // `ShowOnly` switches the canvas's children, and this panel lies one level lower, so it is
    // turned on by hand.
    record->_recordPanel->SetActive(true);
    const std::string panel = "AvatarCreatorCanvas/AvatarRecordUI/RecordPanel/";
    // Expected, not asserted, so one unreachable control does not hide the state of the others.
    // Skip and back can come first because the handlers above merely count and do not leave the
    // screen.
    for (const char* control : {"ButtonSkip", "ButtonBack", "ButtonNextBackground", "ButtonCaptureBackground",
                                "ButtonRecord"})
        EXPECT_TRUE(Tap(panel + control)) << control;
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(backs, 1);
    // The custom photo's panel is off until the camera is granted; its controls are on screen too.
    record->_avatarCaptureBackgroundUI->Show();
    // This `ButtonBack` belongs to the capture screen and is a different object from the record
    // panel's button of the same name, so `backs` has already been checked by now.
    record->_avatarCaptureBackgroundUI->ShowCapturePanel(false);
    for (const char* control : {"PanelCapture/ButtonCapture", "ButtonBack"})
        EXPECT_TRUE(Tap("AvatarCreatorCanvas/AvatarRecordUI/AvatarCaptureBackgroundUI/" + std::string(control)))
            << control;
    // Runs while the counters captured by the handlers still exist; the scene belongs to the
    // fixture and outlives this body.
    record->Cleanup();
}

}  // namespace
