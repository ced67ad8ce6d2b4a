/*
 * Drives the permission services and the older Permissions component against a simulated device,
 * stepping engine time by hand. A test sets the device's stored permission and the answer a
 * request will get, starts a request, steps frames, and then reads a recorder: timed event names
 * in the first fixture, panel calls in the second. Device state and its request counter are static
 * and outlast a loop pass, so the loops that count requests compare with a baseline taken at the
 * start of the pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "host/permissions/CameraPermissionService.h"
#include "host/permissions/LocationPermissionService.h"
#include "host/permissions/Permissions.h"
#include "host/platform/Device.h"
#include "host/platform/PlatformServiceAndroid.h"
#include "host/platform/PlatformServiceEditor.h"
#include "host/tests/HostTestSupport.h"

using namespace host;
using Answer = DevicePermissionAnswer;

namespace {

// Services made here report into one shared list, so a service left running would add entries to a
// later loop pass. In the tests, "engine." is the fixture's member and "engine::" the namespace,
// because name lookup before :: passes over variables.
class PermissionServiceTest : public ::testing::Test, protected hosttest::HostFixture {
protected:
    // Handlers are attached after Setup, so an event raised during Setup would go unrecorded. The
    // template arguments pick the variants, as in Make<LocationPermissionService,
    // PlatformServiceEditor>().
    template <class Service = CameraPermissionService, class Platform = PlatformServiceAndroid>
    Service* Make() {
        engine::SceneObject* object = engine::SceneObject::Create("AppController");
        auto* platform = object->AddComponent<Platform>();
        if constexpr (std::is_same_v<Platform, PlatformServiceEditor>) platform->Setup();
        auto* service = object->AddComponent<Service>();
        service->SetPlatformService(platform);
        service->Setup();
        service->OnDisabled += [this] { Record("disabled"); };
        service->OnEnabled += [this] { Record("enabled"); };
        service->OnDenied += [this] { Record("denied"); };
        service->OnShouldAsk += [this] { Record("should-ask"); };
        service->OnGranted += [this] { Record("granted"); };
        return service;
    }
    // Keeps the game time with the name, so that tests can check the spacing of events as well as
    // their order.
    void Record(const char* name) { events.emplace_back(name, engine.GameTime()); }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.first);
        return out;
    }

    std::vector<std::pair<std::string, double>> events;
};

}  // namespace

TEST_F(PermissionServiceTest, StreamsOneEventPerCheckUntilGranted) {
    struct Case {
        Answer userAnswer;
        const char* repeated;  // null: granted at once
    };
    const Case cases[] = {
        {Answer::Granted, nullptr}, {Answer::Denied, "denied"}, {Answer::ShouldAsk, "should-ask"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repeated ? c.repeated : "granted");
        events.clear();
        // The previous pass leaves the permission granted, so it is taken back here.
        Device::SetPermission(Device::CameraPermission, Answer::Denied);
        Device::SetRequestAnswer(Device::CameraPermission, c.userAnswer);
        int asked = Device::PermissionRequestCount(Device::CameraPermission);
        auto* service = Make();
        service->Request();
        double requested = engine.GameTime();
        EXPECT_TRUE(service->IsRequesting());
        engine.StepSeconds(1.0);
        EXPECT_EQ(Device::PermissionRequestCount(Device::CameraPermission), asked + 1);
        if (c.repeated) {
            // One second has room for about ten checks 0.1 s apart; asking for five leaves slack
            // for the start and for frame rounding.
            ASSERT_GE(events.size(), 5u);
            for (size_t i = 0; i < events.size(); ++i) {
                EXPECT_EQ(events[i].first, c.repeated);
                if (i > 0) {
                    // Slightly under 0.1, because event times are sums of frame steps and may fall
                    // a rounding error short.
                    EXPECT_GE(events[i].second - events[i - 1].second, 0.0999);
                }
            }
            EXPECT_TRUE(service->IsRequesting());
            // Allowed in the system settings: the next check sees it.
            Device::SetPermission(Device::CameraPermission, Answer::Granted);
            events.clear();
            engine.StepSeconds(1.0);
        }
        ASSERT_EQ(Names(), std::vector<std::string>{"granted"});
        if (!c.repeated) {
            // Even an immediate yes is reported no sooner than one CheckInterval after Request.
            // The tolerance again absorbs rounding.
            EXPECT_GE(events[0].second - requested, PermissionService::CheckInterval - 1e-4);
        }
        EXPECT_FALSE(service->IsRequesting());
        // A further second shows that polling has ended: no second event and no second request to
        // the device.
        engine.StepSeconds(1.0);
        EXPECT_EQ(events.size(), 1u);
        EXPECT_EQ(Device::PermissionRequestCount(Device::CameraPermission), asked + 1);
    }
}

// While the dialog is open the service must neither report nor ask again, although 2 s is many
// check intervals long. Once the answer is in, two frames are enough for the first event.
TEST_F(PermissionServiceTest, RequestWaitsForTheUsersAnswerWhileFramesRun) {
    Device::SetHoldPermissionDialogs(true);
    auto* service = Make();
    service->Request();
    engine.StepSeconds(2.0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(service->IsRequesting());
    EXPECT_TRUE(Device::IsPermissionDialogOpen(Device::CameraPermission));
    ASSERT_TRUE(Device::AnswerPermissionDialog(Device::CameraPermission, Answer::ShouldAsk));
    engine.Step(2);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].first, "should-ask");
    EXPECT_EQ(Device::PermissionRequestCount(Device::CameraPermission), 1);
}

TEST_F(PermissionServiceTest, StopRequestAndCleanupCancelWhatTheyScheduled) {
    enum class Moment { BeforeTheStart, WhileChecking, BeforeGranted };
    for (Moment moment : {Moment::BeforeTheStart, Moment::WhileChecking, Moment::BeforeGranted}) {
        for (bool cleanup : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(moment)) + (cleanup ? " cleanup" : " stop"));
            events.clear();
            // In the BeforeGranted passes the permission is already held when Request is called,
            // yet the device is still asked once: an existing grant does not skip the request.
            Device::SetPermission(Device::CameraPermission,
                                  moment == Moment::BeforeGranted ? Answer::Granted : Answer::Denied);
            Device::SetRequestAnswer(Device::CameraPermission,
                                     moment == Moment::BeforeGranted ? Answer::Granted : Answer::Denied);
            int asked = Device::PermissionRequestCount(Device::CameraPermission);
            auto* service = Make();
            service->Request();
            // With checks about 0.1 s apart, 0.35 s puts the stop in the middle of the polling,
            // with another check due.
            if (moment == Moment::WhileChecking) engine.StepSeconds(0.35);
            if (moment == Moment::BeforeGranted) {
                engine.Step(1);
                ASSERT_EQ(Device::PermissionRequestCount(Device::CameraPermission), asked + 1);
                ASSERT_TRUE(events.empty());  // OnGranted is still 0.1 s away
            }
            // Refusals recorded before the stop are legitimate, so the final list is compared with
            // this size and not with zero.
            size_t before = events.size();
            if (cleanup) {
                service->Cleanup();
            } else {
                service->StopRequest();
            }
            EXPECT_FALSE(service->IsRequesting());
            engine.StepSeconds(1.0);
            EXPECT_EQ(events.size(), before);
            // BeforeTheStart steps no frame between Request and the stop, so the device must not
            // have been asked: Request schedules the asking and does not do it itself.
            EXPECT_EQ(Device::PermissionRequestCount(Device::CameraPermission),
                      asked + (moment == Moment::BeforeTheStart ? 0 : 1));
        }
    }
}

// Camera is granted and location refused, so a service that consulted the wrong permission would
// report granted and raise the camera count.
TEST_F(PermissionServiceTest, EachVariantAsksItsOwnPermission) {
    Device::SetPermission(Device::CameraPermission, Answer::Granted);
    Device::SetRequestAnswer(Device::CameraPermission, Answer::Granted);
    Device::SetPermission(Device::LocationPermission, Answer::Denied);
    Device::SetRequestAnswer(Device::LocationPermission, Answer::Denied);
    auto* androidLocation = Make<LocationPermissionService>();
    androidLocation->Request();
    engine.StepSeconds(0.5);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].first, "denied");
    EXPECT_EQ(Device::PermissionRequestCount(Device::LocationPermission), 1);
    EXPECT_EQ(Device::PermissionRequestCount(Device::CameraPermission), 0);

    // The editor grants both from the start and asks the device nothing.
    androidLocation->StopRequest();
    // The Android service had to be stopped first: it polls into the same list, and its denied
    // entries would spoil the comparison with a lone granted.
    events.clear();
    auto* editorLocation = Make<LocationPermissionService, PlatformServiceEditor>();
    editorLocation->Request();
    engine.StepSeconds(0.5);
    EXPECT_EQ(Names(), std::vector<std::string>{"granted"});
    EXPECT_EQ(Device::PermissionRequestCount(Device::LocationPermission), 1);

    editorLocation->OpenSettings();
    EXPECT_EQ(Device::OpenAppSettingsCount(), 1);
}

namespace {

// The warning panels and message manager as the legacy component drives them.
struct WarningsRecorder : engine::Component, IPermissionWarnings {
    // One text per call, in call order, so that a comparison also catches calls the test did not
    // expect.
    std::vector<std::string> calls;
    static const char* Name(Panel panel) {
        switch (panel) {
            case Panel::AppLocationPermission:
                return "AppLocationPermission";
            case Panel::AppLocationPermissionDenied:
                return "AppLocationPermissionDenied";
            case Panel::CameraPermissionDenied:
                return "CameraPermissionDenied";
            case Panel::CameraPermissionDontAsk:
                return "CameraPermissionDontAsk";
        }
        // Reached if the value matches no case. Without a default in the switch, compilers can
        // warn about a Panel value that has no name here.
        return "?";
    }
    void ShowPanel(Panel panel) override { calls.push_back(std::string("show ") + Name(panel)); }
    void HidePanel(Panel panel, bool isInstant) override {
        calls.push_back(std::string("hide ") + Name(panel) + (isInstant ? " at once" : ""));
    }
    void HideActivePanel(bool isInstant) override {
        calls.push_back(isInstant ? "hide active at once" : "hide active");
    }
    void ShowDeviceLocationMessage() override { calls.push_back("show device location message"); }
    void HideActiveMessage() override { calls.push_back("hide message"); }
};

// Connects the older component to its recorder before the test body runs. SetWarnings and the
// granted events are static, so they are not tied to the instance created here.
class LegacyPermissionsTest : public ::testing::Test, protected hosttest::HostFixture {
protected:
    LegacyPermissionsTest() {
        engine::SceneObject* object = engine::SceneObject::Create("Permissions");
        permissions = object->AddComponent<Permissions>();
        warnings = object->AddComponent<WarningsRecorder>();
        Permissions::SetWarnings(warnings);
        Permissions::OnCameraPermissionGranted() += [this] { granted.push_back("camera"); };
        Permissions::OnLocationPermissionGranted() += [this] { granted.push_back("location"); };
    }
    Permissions* permissions = nullptr;
    // Hides the fixture's list of logged warnings, which has the same name.
    WarningsRecorder* warnings = nullptr;
    std::vector<std::string> granted;
};

}  // namespace

TEST_F(LegacyPermissionsTest, CameraRefusalShowsItsPanelUntilGranted) {
    struct Case {
        Answer userAnswer;
        std::vector<std::string> shown;
    };
    // Denied closes the active panel before showing its own; ShouldAsk shows its panel without
    // closing anything.
    const Case cases[] = {
        {Answer::Denied, {"hide active at once", "show CameraPermissionDontAsk"}},
        {Answer::ShouldAsk, {"show CameraPermissionDenied"}},
    };
    for (const Case& c : cases) {
        warnings->calls.clear();
        granted.clear();
        // On the second pass the permission is still granted from the first. The answer to the
        // request replaces it, otherwise no panel would appear.
        Device::SetRequestAnswer(Device::CameraPermission, c.userAnswer);
        permissions->RequestCameraPermission();
        engine.StepSeconds(3.0);
        // Three seconds of waiting must show the panel once, not once per check.
        EXPECT_EQ(warnings->calls, c.shown);
        EXPECT_TRUE(granted.empty());
        Device::SetPermission(Device::CameraPermission, Answer::Granted);
        // No new request is made, so the routine's own polling has to notice the grant within 1.1
        // s.
        engine.StepSeconds(1.1);
        std::vector<std::string> expected = c.shown;
        // Both panels are hidden after the grant, whichever one was shown.
        expected.push_back("hide CameraPermissionDenied at once");
        expected.push_back("hide CameraPermissionDontAsk at once");
        EXPECT_EQ(warnings->calls, expected);
        EXPECT_EQ(granted, std::vector<std::string>{"camera"});
        EXPECT_FALSE(permissions->CR_RequestCameraPermission().IsRunning());
    }
}

TEST_F(LegacyPermissionsTest, LocationWaitsForTheLocationService) {
    struct Case {
        const char* name;
        bool fails;
        int framesToStart;
        std::vector<std::string> calls;
        bool granted;
    };
    const std::vector<std::string> hides = {"hide AppLocationPermission at once",
                                            "hide AppLocationPermissionDenied at once"};
    // Builds a case's expected calls on top of the two hides common to the three cases, so
    // with({}) means that no message appears.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> out = hides;
        out.insert(out.end(), more.begin(), more.end());
        return out;
    };
    // The third case starts after 300 frames, which its name equates with 10 s, so 30 frames make
    // a second. The message is shown during the wait and hidden once the service runs.
    const Case cases[] = {
        {"runs at once", false, 1, with({}), true},
        {"fails", true, 1, with({"show device location message"}), false},
        {"runs after 10 s", false, 300, with({"show device location message", "hide message"}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings->calls.clear();
        granted.clear();
        // The location service is shared by the passes. One left running would satisfy the next
        // request at once, and the injected start outcome would not be used.
        engine::Input::Location().Stop();
        engine::InputInjector::SetLocationStartOutcome(c.fails, c.framesToStart);
        permissions->RequestLocationPermission();
        engine.StepSeconds(12.0);
        EXPECT_EQ(warnings->calls, c.calls);
        EXPECT_EQ(granted, c.granted ? std::vector<std::string>{"location"} : std::vector<std::string>{});
    }
}

TEST_F(LegacyPermissionsTest, ANewRequestReplacesTheWaitingOneAndMissingPanelsAreLogged) {
    Permissions::SetWarnings(nullptr);
    Device::SetRequestAnswer(Device::LocationPermission, Answer::ShouldAsk);
    permissions->RequestLocationPermission();
    engine.StepSeconds(2.0);
    // The handle is kept here because after the second request the getter returns the new routine.
    engine::RoutineHandle first = permissions->CR_RequestLocationPermission();
    permissions->RequestLocationPermission();
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(permissions->CR_RequestLocationPermission().IsRunning());
    // No frame is stepped after the second request, so both counts require the call itself to ask
    // the device and reach the panel. PermissionService differs: its Request asks on a later
    // frame.
    EXPECT_EQ(Device::PermissionRequestCount(Device::LocationPermission), 2);
    EXPECT_EQ(errors.size(), 2u);  // one skipped panel per request
    Device::SetPermission(Device::LocationPermission, Answer::Granted);
    engine.StepSeconds(2.0);
    // A single entry also shows that the replaced routine is gone; two waiting routines would
    // report the grant twice.
    EXPECT_EQ(granted, std::vector<std::string>{"location"});
}
