/*
 * Checks the record panel templates through the code that uses them: one RecordersManager starts
 * the manual, automatic and reaction recorders in turn, and each panel's references are examined.
 * The test goes on to play a background clip, let recording time pass and press skip, which shows
 * that the parts work together and are not merely present. Last it clears the manager and expects
 * no panel left and no logged error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "backend/content/ItemDataAsset.h"
#include "backend/web/BackendServices.h"
#include "content/scenes/RecordPanelTemplates.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/media/tests/MediaTestUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/VideoPlayer.h"
#include "engine/services/DataPaths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "video/manager/RecordersManager.h"
#include "video/panels/AutomaticRecordPanel.h"
#include "video/panels/ManualRecordButton.h"
#include "video/panels/ManualRecordPanel.h"
#include "video/panels/ReactionRecordPanel.h"
#include "video/widgets/ReactionRecordButton.h"

namespace content {
namespace {

// A concrete item for the manual recorder, which needs one to start. Initialize has nothing to
// prepare, since the test sets only the Id.
struct Item : backend::ItemDataAsset {
    bool Initialize() override { return true; }
};

// Each template, made by the recorders manager, comes up wired: its panel's references are set
// before it is created, and it works as far as the engine alone can take it.
TEST(RecordPanelTemplates, TheManagerMakesEachPanelWired) {
    engine::Engine e(engine::test::QuietOptions());
    core::FakeAppController app;
    auto* data = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
    // The fake app must report recording as supported, and be installed as the app controller,
    // before any recorder is started.
    data->isRecordingSupported = true;
    app.appDataManager = data;
    backend::BackendServices::SetAppController(&app);
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    // A tagged main camera with the same 9:16 shape stands in the scene, separate from the
    // reaction panel's own camera.
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>()->SetAspect(9.0f / 16.0f);
    RegisterRecordPanelTemplates();
    auto* manager = engine::SceneObject::Create("Recorders")->AddComponent<video::RecordersManager>();
    // One step lets the new manager come to life before it is used.
    e.Step();

    Item item;
    item.Id = "item-1";
    manager->StartManualRecorder(item, [](const video::ManualRecordInfo&) {});
    video::ManualRecordPanel* manual = manager->manualRecordPanel();
    ASSERT_NE(manual, nullptr);
    // Asserted, not merely expected, so the test stops here when a reference is missing instead of
    // going on with a half-wired panel.
    ASSERT_TRUE(manual->recordButton && manual->undoButton && manual->nextButton && manual->fillBar);
    EXPECT_TRUE(manual->fillBarSeparatorTemplate && manual->totalRecordingTimeText);

    manager->StartAutomaticRecorder();
    video::AutomaticRecordPanel* automatic = manager->automaticRecordPanel();
    ASSERT_NE(automatic, nullptr);
    EXPECT_TRUE(automatic->IsRecording());
    ASSERT_TRUE(automatic->screenRecordStatusButton && automatic->microphoneSource);

    // The clip has to be on disk before the reaction recorder is given its path.
    ASSERT_TRUE(engine::test::WriteTestClip(e.Paths().PersistentDataPath() + "/background.mp4", 10));
    // Empty until the callback runs, so it tells a report that never came from one that came
    // without a reaction.
    std::optional<video::ReactionRecordInfo> reported;
    manager->StartReactionRecorder(e.Paths().PersistentDataPath() + "/background.mp4",
                                   [&](const video::ReactionRecordInfo& info) { reported = info; });
    video::ReactionRecordPanel* reaction = manager->reactionRecordPanel();
    ASSERT_NE(reaction, nullptr);
    ASSERT_TRUE(reaction->selfieCamera && reaction->recordButton && reaction->reactionCamera && reaction->canvasScaler);
    ASSERT_TRUE(reaction->backgroundVideoPlayer && reaction->skipButton);
    EXPECT_EQ(reaction->recordButton->recordingDuration, reaction->config.ReactionRecordingDuration);
    // Width over aspect: 720 / (9 / 16) = 1280, the height of the canvas's reference resolution.
    EXPECT_EQ(video::ReactionRecordPanel::CompositeHeight(720, reaction->reactionCamera->Aspect()), 1280);
    // Playback does not have to begin in the step that started it, so the engine is stepped until
    // it does.
    EXPECT_TRUE(engine::test::StepUntil(e, [&] { return reaction->backgroundVideoPlayer->IsPlaying(); }));
    // The automatic panel's status button comes up after a second of recording.
    e.StepSeconds(1.1f);
    EXPECT_TRUE(automatic->screenRecordStatusButton->GetSceneObject()->ActiveSelf());
    // The buttons are bound: skip reports the background as the final video.
    reaction->skipButton->onClick();
    ASSERT_TRUE(reported.has_value());
    // Skipping means no reaction was filmed, and the report has to say so.
    EXPECT_FALSE(reported->hasReaction);

    // The getters must return null straight after Clear, without a step in between.
    manager->Clear();
    EXPECT_FALSE(manager->IsRecording());
    EXPECT_EQ(manager->manualRecordPanel(), nullptr);
    EXPECT_EQ(manager->automaticRecordPanel(), nullptr);
    EXPECT_EQ(manager->reactionRecordPanel(), nullptr);
    // One more step lets work left over from the removal run, so that an error it logs is caught
    // by the check below.
    e.Step();
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
    // The controller is a local of this test, so the global pointer to it is reset before it goes
    // out of scope.
    backend::BackendServices::SetAppController(nullptr);
}

}  // namespace
}  // namespace content
