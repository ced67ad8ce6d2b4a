/*
 * Runs RecordersManager in a stepped engine with a fake app around it, and checks when its panels
 * exist, when it counts as recording and which callbacks run. The Recorders fixture puts the app
 * controller, camera and panel templates in place before it creates the manager, because the
 * manager relies on them once started. The encoders work on their own threads, so the tests follow
 * them through the temporary files on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "backend/content/ItemDataAsset.h"
#include "backend/offline/OfflineManager.h"
#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Camera.h"
#include "video/manager/RecordersManager.h"
#include "video/panels/AutomaticRecordPanel.h"
#include "video/panels/ManualRecordButton.h"
#include "video/panels/ManualRecordPanel.h"
#include "video/panels/RecordingFiles.h"

namespace video {
namespace {

namespace fs = std::filesystem;

// A bare item whose Initialize succeeds; the test uses nothing but its Id.
struct Item : backend::ItemDataAsset {
    bool Initialize() override { return true; }
};

// The warm-up's file counts like a panel's, so the number alone does not tell which of them made a
// file.
int TemporaryFiles() {
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(RecordingFiles::InPersistentData("")))
        if (entry.path().filename().string().rfind("recording_", 0) == 0) ++count;
    return count;
}

// A device that can record, a 64 x 36 main camera, bare panel templates and a started manager.
struct Recorders {
    // Declared first, so it is built before the other members and torn down after them.
    engine::Engine e{engine::test::QuietOptions()};
    core::FakeAppController app;
    RecordersManager* manager = nullptr;

    Recorders() {
        auto* data = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        data->isRecordingSupported = true;
        app.appDataManager = data;
        // Hands out a pointer to a member. The destructor takes it back before app is destroyed,
        // so it does not dangle between fixtures.
        backend::BackendServices::SetAppController(&app);
        engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        // With the templates' width of 64 this aspect gives a height of 36.
        cameraObject->AddComponent<engine::Camera>()->SetAspect(16.0f / 9.0f);
        engine::Templates& templates = e.GetTemplates();
        templates.Register(RecordersManager::AutomaticRecordPanelTemplate, [](engine::SceneObject& root) {
            root.AddComponent<AutomaticRecordPanel>()->config.RecordedVideoWidth = 64;
        });
        // The panel needs a button to work with, so the template makes one as a child and wires it
        // up.
        templates.Register(RecordersManager::ManualRecordPanelTemplate, [](engine::SceneObject& root) {
            engine::SceneObject* button = engine::SceneObject::Create("RecordButton");
            button->GetTransform()->SetParent(root.GetTransform(), false);
            auto* panel = root.AddComponent<ManualRecordPanel>();
            panel->recordButton = button->AddComponent<ManualRecordButton>();
            panel->config.RecordedVideoWidth = 64;
        });
        manager = engine::SceneObject::Create("Recorders")->AddComponent<RecordersManager>();
        e.Step();  // started: clean-up and warm-up
    }
    ~Recorders() { backend::BackendServices::SetAppController(nullptr); }
};

TEST(RecordersManager, ClearDuringAnAutomaticRecordingEndsItWithoutCallingBack) {
    Recorders r;
    int interrupted = 0, finished = 0;
    r.manager->StartAutomaticRecorder([&] { ++interrupted; });
    AutomaticRecordPanel* panel = r.manager->automaticRecordPanel();
    ASSERT_NE(panel, nullptr);
    // Both already count as recording when the start call returns, before the engine has stepped.
    EXPECT_TRUE(r.manager->IsRecording());
    EXPECT_TRUE(panel->IsRecording());
    r.e.Step(5);
    // The encoder makes its file on its own thread.
    ASSERT_TRUE(engine::test::StepUntil(r.e, [] { return TemporaryFiles() >= 1; }));

    r.manager->Clear();
    // Clear takes effect at once for the manager, although the removed panel still has its
    // recording to finish.
    EXPECT_FALSE(r.manager->IsRecording());
    EXPECT_EQ(r.manager->automaticRecordPanel(), nullptr);
    // After Clear there is no recording left to stop, so this callback must not run.
    r.manager->StopAutomaticRecorder([&](const std::optional<std::string>&) { ++finished; });
    // The removed panel finishes its recording and deletes it (the warm-up's file goes too).
    EXPECT_TRUE(engine::test::StepUntil(r.e, [] { return TemporaryFiles() == 0; }));
    // Extra frames give a late callback the chance to show up before the counters are checked.
    r.e.Step(3);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(interrupted, 0);
    EXPECT_FALSE(r.manager->IsRecording());
    EXPECT_TRUE(engine::test::LoggedErrors(r.e).empty());
}

TEST(RecordersManager, AManualStartOfflineMakesNoPanelAndNeverCallsBack) {
    // The online run is the control: it proves that the same set-up does make a panel when offline
    // mode is off.
    for (bool offline : {true, false}) {
        SCOPED_TRACE(offline);
        Recorders r;
        backend::OfflineManager store;
        // The store is a local object outside the scene, so the test calls its enable and disable
        // hooks itself.
        store.WhenEnabled();
        store.SetUseOfflineMode(offline);
        Item item;
        item.Id = "item-1";
        int calls = 0;
        r.manager->StartManualRecorder(item, [&](const ManualRecordInfo&) { ++calls; });
        r.e.Step(5);
        // This holds online as well, because nobody finishes the recording that was started.
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(r.manager->IsRecording(), !offline);
        ManualRecordPanel* panel = r.manager->manualRecordPanel();
        EXPECT_EQ(panel != nullptr, !offline);
        if (panel) {
            EXPECT_EQ(panel->CollectibleId, "item-1");
        }
        store.WhenDisabled();
    }
}

}  // namespace
}  // namespace video
