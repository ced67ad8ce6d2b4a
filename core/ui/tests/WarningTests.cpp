/*
 * Runs the warning panels in a small engine at 20 frames a second and checks their queue, timers,
 * close events and buttons. The fixture builds the panels from their registered template and
 * writes each close event and callback into one shared log, so the tests can compare order as well
 * as occurrence. Time passes only through the engine's step calls, which makes the deadlines exact
 * to a frame. Tests that reach the legacy bridge or the reward fetch must call UseLegacyServices
 * first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/offline/OfflineManager.h"
#include "core/ui/controls/CanvasFader.h"
#include "core/ui/tests/UiTestSupport.h"
#include "backend/legacy/DatabaseManager.h"
#include "core/ui/legacy/ILegacyHostBridge.h"
#include "core/ui/warnings/WarningPanels.h"
#include "engine/core/HostChannel.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/localization/LocTranslations.h"
#include "host/permissions/Permissions.h"
#include "host/platform/Device.h"

using core::WarningPanels;
using Panels = core::WarningPanels::Panels;

namespace {

// The legacy bridge, as far as the panels call it.
struct FakeLegacy : engine::Component, core::ILegacyHostBridge {
    // Points at the fixture's log; UseLegacyServices must set it before CleanupScene can run, as
    // the pointer is used unchecked.
    std::vector<std::string>* log = nullptr;
    void CleanupScene(const std::string& resetGroundPlane) override {
        log->push_back("cleanup:" + resetGroundPlane);
    }
    // Has an empty body because these tests do not look at it.
    void SendUsername(const std::string&) override {}
};

// The engine is a member, so each test gets a new one, and with it fresh close-event delegates,
// which live in the engine's registry.
struct WarningScene : ::testing::Test {
    engine::Engine e{coreuitest::Options()};
    WarningPanels* panels = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // The template has to be registered before Instantiate can find it by name.
        WarningPanels::RegisterTemplate();
        engine::SceneObject* root = e.GetTemplates().Instantiate(WarningPanels::TemplateName);
        ASSERT_NE(root, nullptr);
        panels = root->GetComponent<WarningPanels>();
        ASSERT_EQ(panels, WarningPanels::Instance());
        // The events are logged under other names than the callbacks, so a log entry tells which
        // of the two ran.
        WarningPanels::OnDrivingPanelClosed() += Note("event:driving");
        WarningPanels::OnRandomWarningPanelClosed() += Note("event:random");
        WarningPanels::OnSafeAwareLocationPanelClosed() += Note("event:safeAware");
        // WhenStarted fills the rotation list that ShowRandomPanels indexes and finds the
        // background image, so no test may show a random panel before this frame.
        e.Step(1);  // started
    }

    void UseLegacyServices() {
        auto* legacy = engine::SceneObject::Create("Legacy")->AddComponent<FakeLegacy>();
        legacy->log = &log;
        core::ILegacyHostBridge::SetCurrent(legacy);
        // A signed-in legacy data manager with no backend: its reward fetch fails and says so.
        engine::SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManager>()->SetAuthToken("t");
    }
    // The fetch has no result to look at here, so its own error line serves as the sign that it
    // was started with deferred set to true. Frames are run until the line turns up or StepUntil
    // gives up.
    bool RewardsFetched() {
        return engine::test::StepUntil(e, [&] {
            for (const auto& line : engine::test::LoggedErrors(e))
                if (line.find("impulse purchase reward spendables - IsDeferred:True") != std::string::npos) return true;
            return false;
        });
    }
    // Copies the text into the handler, since the handler runs long after the argument is gone.
    engine::Delegate<void()> Note(const std::string& what) {
        return [this, what] { log.push_back(what); };
    }
    float Alpha(Panels panel) const { return panels->Fader(panel)->Alpha(); }
    bool BackgroundBlocks() const { return panels->GetComponent<engine::Image>()->RaycastTarget(); }
    // Paths are relative to the panels' root, for example "Driving/ButtonOk". The result tells
    // whether the tap was taken.
    bool Tap(const std::string& path) {
        return e.Host().Tap(std::string(WarningPanels::TemplateName) + "/" + path);
    }
};

}  // namespace

// The first call takes the free place and the other two wait. Each waiting panel starts its own 1
// s when it becomes active, not when it was requested.
TEST_F(WarningScene, RandomPanelsComeInTurnQueuedBehindTheActiveOne) {
    panels->ShowRandomPanels(1, Note("safe"));
    panels->ShowRandomPanels(1, Note("dangerous"));
    panels->ShowRandomPanels(1, Note("private"));
    EXPECT_EQ(panels->ActivePanel(), Panels::SafeLocation);
    EXPECT_EQ(panels->QueuedCount(), 2u);
    EXPECT_TRUE(BackgroundBlocks());

    std::vector<Panels> active;
    for (int i = 0; i < 3; ++i) {
        // The panels close about 1, 2 and 3 s after the start, while the samples fall at 1.05,
        // 2.10 and 3.15 s, so each sample sees exactly one more change.
        e.StepSeconds(1.05);
        active.push_back(panels->ActivePanel());
    }
    EXPECT_EQ(active, (std::vector<Panels>{Panels::DangerousAreas, Panels::PrivateProperty, Panels::None}));
    // A close raises the shared event before it runs the caller's callback.
    EXPECT_EQ(log, (std::vector<std::string>{"event:random", "safe", "event:random", "dangerous",
                                             "event:random", "private"}));
    EXPECT_FALSE(BackgroundBlocks());

    // The index has gone 0, 1, 2 and wrapped to 0, even though the queue ran empty in between.
    panels->ShowRandomPanels(1);
    EXPECT_EQ(panels->ActivePanel(), Panels::SafeLocation) << "the fourth starts the rotation again";
}

TEST_F(WarningScene, ATimedPanelClosesItsDelayAfterShowAndTheQueueMovesOn) {
    panels->Show(Panels::SafeLocation, 5);
    panels->Show(Panels::NoConnection);
    panels->Show(Panels::NoConnection);  // queued once: only the active panel is ignored
    panels->Show(Panels::SafeLocation, 5);
    // Both NoConnection requests are in the queue, as waiting entries are not compared with each
    // other; the second SafeLocation is dropped because that panel is active.
    EXPECT_EQ(panels->QueuedCount(), 2u);
    e.StepSeconds(0.3);
    EXPECT_EQ(Alpha(Panels::SafeLocation), 1);
    // 0.3 + 4.6 = 4.9 s since Show, still under the 5 s; the next 0.15 s take it to 5.05 s.
    e.StepSeconds(4.6);
    EXPECT_EQ(panels->ActivePanel(), Panels::SafeLocation);
    e.StepSeconds(0.15);  // 5 s since Show
    EXPECT_EQ(panels->ActivePanel(), Panels::NoConnection);
    // Closing and moving on happen in one call, so the old panel fades out while the next one
    // fades in, and the background blocks again by the end of it.
    EXPECT_EQ(panels->Fader(Panels::SafeLocation)->FadingState(), -1);
    EXPECT_EQ(panels->Fader(Panels::NoConnection)->FadingState(), 1);
    EXPECT_TRUE(BackgroundBlocks());

    // Neither call changes anything: the first names the active panel, the second one that is not
    // active. The one entry left is the second NoConnection.
    panels->Show(Panels::NoConnection);
    panels->HidePanel(Panels::Driving, false);
    EXPECT_EQ(panels->ActivePanel(), Panels::NoConnection);
    EXPECT_EQ(panels->QueuedCount(), 1u);
}

TEST_F(WarningScene, TheTimedRoutineEndsWhenItsPanelStopsBeingActive) {
    panels->Show(Panels::PrivateProperty, 5, Note("first"));
    e.StepSeconds(1);
    // The hide still raises the close event; just the caller's callback is dropped.
    panels->Clear();
    EXPECT_EQ(panels->ActivePanel(), Panels::None);
    EXPECT_EQ(log, std::vector<std::string>{"event:random"}) << "Clear drops the callback";
    panels->Show(Panels::PrivateProperty, 5, Note("second"));  // the same panel, active again
    // 5.5 s after the first Show but 4.5 s after the second. The first routine carries an older
    // activation number and ends on its next frame, so its 5 s deadline has no effect.
    e.StepSeconds(4.5);
    EXPECT_EQ(panels->ActivePanel(), Panels::PrivateProperty) << "the first routine must not close it";
    e.StepSeconds(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"event:random", "event:random", "second"}));

    panels->Show(Panels::DangerousAreas, 3);
    e.StepSeconds(1);
    panels->HideActivePanel(true);
    panels->Show(Panels::Driving);
    // Goes past the 3 s deadline of DangerousAreas, which was hidden after 1 s. Driving has no
    // timer, so nothing else could close it.
    e.StepSeconds(3);
    EXPECT_EQ(panels->ActivePanel(), Panels::Driving);
}

TEST_F(WarningScene, AlertsOffSkipsSafetyPanelsAndAnActiveOneStillHides) {
    UseLegacyServices();
    panels->SetEnableDangerAlerts(false);
    // With alerts off the callback runs first and the driving event follows, the reverse of a
    // normal close.
    panels->Show(Panels::Driving, 0, Note("closed"));
    EXPECT_EQ(panels->ActivePanel(), Panels::None);
    EXPECT_EQ(log, (std::vector<std::string>{"closed", "event:driving"}));
    EXPECT_TRUE(RewardsFetched());
    log.clear();
    panels->ShowRandomPanels(1, Note("random"));
    panels->Show(Panels::SafeAwareLocation, 0, Note("safeAware"));
    // No event entries here: with alerts off, Driving is the one panel that still raises its close
    // event.
    EXPECT_EQ(log, (std::vector<std::string>{"random", "safeAware"}));
    EXPECT_EQ(panels->ActivePanel(), Panels::None);

    auto store = std::make_shared<backend::OfflineManager>();
    // The store is not attached to a scene object, so the test calls its enable and disable hooks
    // itself.
    store->WhenEnabled();
    store->SetUseOfflineMode(true);
    log.clear();
    panels->SetEnableDangerAlerts(true);
    panels->Show(Panels::Driving, 0, Note("closed"));
    EXPECT_EQ(panels->ActivePanel(), Panels::Driving);
    // Switching alerts off affects new requests; the panel already up must still close by its
    // button with its event and callback.
    panels->SetEnableDangerAlerts(false);
    EXPECT_TRUE(Tap("Driving/ButtonOk"));
    EXPECT_EQ(panels->ActivePanel(), Panels::None);
    EXPECT_EQ(log, (std::vector<std::string>{"event:driving", "closed"})) << "offline: no reward fetch";
    EXPECT_FALSE(BackgroundBlocks());
    store->WhenDisabled();
}

TEST_F(WarningScene, DeniedPanelsDoNotCountAsVisible) {
    panels->Show(Panels::CameraPermissionDenied);
    e.StepSeconds(0.3);
    EXPECT_EQ(Alpha(Panels::CameraPermissionDenied), 1);
    // The panel is fully opaque, yet the three denied and don't-ask panels are left out of the
    // visibility check.
    EXPECT_FALSE(panels->IsAnyPanelVisible());
    panels->HideActivePanel(true);
    panels->Show(Panels::NoConnection);
    e.Step(1);
    EXPECT_TRUE(panels->IsAnyPanelVisible());
}

TEST_F(WarningScene, TextsComeFromTheirKeysWhenTheComponentStarts) {
    // Knows two keys and hands back the placeholder for the rest, which is how NoConnection keeps
    // its laid-out English text below.
    host::LocTranslations::SetSources(
        [](const std::string& key, const std::string& placeholder) {
            if (key == "PLUMORA_WARNING_DRIVING") return std::string("no conduzcas");
            if (key == "PLUMORA_WARNING_DRIVING_OK") return std::string("no conduzco");
            return placeholder;
        },
        {});
    engine::DestroyImmediate(panels->GetSceneObject());  // a singleton: one at a time
    engine::SceneObject* other = e.GetTemplates().Instantiate(WarningPanels::TemplateName);
    // The texts are set in WhenStarted, so one frame has to run before they are read.
    e.Step(1);
    auto text = [&](const std::string& path) {
        return other->GetTransform()->Find(path)->GetSceneObject()->GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(text("Driving/Text"), "no conduzcas");
    EXPECT_EQ(text("Driving/ButtonOk/Text"), "no conduzco");
    EXPECT_EQ(text("NoConnection/Text"),
              "no internet connection. please check your connection and try again.");
}

TEST_F(WarningScene, PermissionRefusalsShowPanelsWhoseButtonsAskAgainOrExit) {
    UseLegacyServices();
    panels->Show(Panels::CameraPermissionDenied);
    e.StepSeconds(0.3);
    // The permissions component is looked up at the press, and with none in the scene the press
    // leaves one error line and the panel stays up.
    ASSERT_TRUE(Tap("CameraPermissionDenied/ButtonRetry"));
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 1u) << "no permissions component: logged and skipped";
    panels->HideActivePanel(true);

    auto* permissions = engine::SceneObject::Create("Permissions")->AddComponent<host::Permissions>();
    // The panels registered themselves when they were created, before this component existed.
    ASSERT_EQ(host::Permissions::Warnings(), panels);
    host::Device::SetRequestAnswer(host::Device::CameraPermission, host::DevicePermissionAnswer::ShouldAsk);
    permissions->RequestCameraPermission();
    e.StepSeconds(0.3);
    EXPECT_EQ(panels->ActivePanel(), Panels::CameraPermissionDenied);
    // The panels found no permissions component at their start, so this press also covers the
    // later lookup. It makes the second request after the one above.
    ASSERT_TRUE(Tap("CameraPermissionDenied/ButtonRetry"));
    EXPECT_EQ(host::Device::PermissionRequestCount(host::Device::CameraPermission), 2);

    panels->Show(Panels::NoConnection);  // queued behind
    // Exit stops the permission routines, empties the queue, hides the panel and then asks the
    // bridge to clean up.
    ASSERT_TRUE(Tap("CameraPermissionDenied/ButtonExit"));
    EXPECT_FALSE(permissions->CR_RequestCameraPermission().IsRunning());
    EXPECT_EQ(panels->ActivePanel(), Panels::None);
    EXPECT_EQ(panels->QueuedCount(), 0u);
    // The camera panel has no close event, so the clean-up is the sole entry.
    EXPECT_EQ(log, std::vector<std::string>{"cleanup:True"});

    // Granting the permission after the exit must not bring a panel back, since the request
    // routine has been stopped.
    host::Device::SetPermission(host::Device::CameraPermission, host::DevicePermissionAnswer::Granted);
    e.StepSeconds(2);
    EXPECT_EQ(panels->ActivePanel(), Panels::None);
}
