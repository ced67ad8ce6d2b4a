/*
 * Checks the prompt manager and the prompts it registers: lookup by key and type, the timed cycle,
 * the buttons, the repeated connection check, the rotation of warnings and the translated texts.
 * Each test starts with a manager that is set up, fetches prompts from it, hooks logging callbacks
 * and steps the clock. A timed cycle is 0.3 s of fade-in, 3 s of hold and 0.3 s of fade-out, after
 * which the callback given to Prompt runs. The step lengths are chosen to land just before or just
 * after these moments, so a change to the durations has to be followed here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/offline/OfflineManager.h"
#include "core/AppConstants.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/PromptAppLocationPermissionUI.h"
#include "core/ui/prompts/PromptCameraPermissionDeniedUI.h"
#include "core/ui/prompts/PromptCameraPermissionDontAskUI.h"
#include "core/ui/prompts/PromptDeviceLocationPermissionUI.h"
#include "core/ui/prompts/PromptDrivingUI.h"
#include "core/ui/prompts/PromptLocationPermissionDeniedUI.h"
#include "core/ui/prompts/PromptNoConnectionUI.h"
#include "core/ui/prompts/PromptSafeAwareLocationUI.h"
#include "core/ui/tests/PromptTestSupport.h"
#include "core/ui/warnings/IWarningPromptsUI.h"
#include "core/ui/warnings/WarningPromptsUI.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/Text.h"
#include "host/localization/LocTranslations.h"

using core::AppConstants;
using coreuitest::PromptScene;

namespace {

using Prompts = AppConstants::Prompts;

// The loop below expects a hidden prompt for each of these keys; a manager without a layout logs
// one error for each of the eleven.
const std::vector<std::string> kKeys = {Prompts::SafeAwareLocation,
                                        Prompts::SafeLocation,
                                        Prompts::DangerousAreas,
                                        Prompts::PrivateProperty,
                                        Prompts::Driving,
                                        Prompts::DeviceLocationPermission,
                                        Prompts::AppLocationPermission,
                                        Prompts::NoConnection,
                                        Prompts::LocationPermissionDenied,
                                        Prompts::CameraPermissionAsk,
                                        Prompts::CameraPermissionDontAsk};

struct PromptManager : PromptScene {
    core::IPromptUI* Prompt(const std::string& key) { return manager->GetPrompt(key); }
};

}  // namespace

TEST_F(PromptManager, RegistersElevenHiddenPromptsUnderTheirKeys) {
    EXPECT_FALSE(manager->IsPromptVisible());
    for (const std::string& key : kKeys) {
        core::IPromptUI* prompt = Prompt(key);
        ASSERT_NE(prompt, nullptr) << key;
        EXPECT_EQ(prompt->Key(), key);
        EXPECT_FALSE(prompt->IsVisible()) << key;
        // The prompt interface gives no access to the alpha, so the prompt is cast to the panel
        // class that AlphaOf accepts.
        EXPECT_EQ(AlphaOf(dynamic_cast<core::BaseUI*>(prompt)), 0) << key;
    }
    // The constant's name differs from its value: the literal name finds nothing, while
    // Prompts::CameraPermissionAsk was found in the loop above.
    EXPECT_EQ(Prompt("CameraPermissionAsk"), nullptr)
        << "the camera prompt is registered as CameraPermissionDenied";
    EXPECT_FALSE(manager->GetMessageBoxUI()->IsVisible());
    EXPECT_NE(manager->GetWarningPrompts(), nullptr);
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());

    // The typed lookup accepts an interface that the prompt implements, not just its concrete
    // class.
    EXPECT_NE(manager->GetPrompt<core::IPromptNoConnectionUI>(Prompts::NoConnection), nullptr);
    EXPECT_EQ(manager->GetPrompt<core::PromptDrivingUI>(Prompts::NoConnection), nullptr);
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 1u) << "a prompt of the wrong type is an error";
    EXPECT_EQ(manager->GetPrompt<core::PromptDrivingUI>("Nope"), nullptr);
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 1u) << "an unknown key is not";

    Prompt(Prompts::Driving)->Show();
    EXPECT_TRUE(manager->IsPromptVisible());
    manager->HideAll();
    EXPECT_FALSE(manager->IsPromptVisible());

    // Clean-up empties the registry: keys that worked a moment ago now give null, and so does the
    // message box.
    manager->Cleanup();
    EXPECT_EQ(Prompt(Prompts::Driving), nullptr);
    EXPECT_EQ(manager->GetMessageBoxUI(), nullptr);
}

TEST_F(PromptManager, MissingLaidOutPartsAreLoggedAndSkipped) {
    auto* bare = coreuitest::MakePanel<core::PromptManagerUI>("Bare", false);
    bare->Setup();
    EXPECT_EQ(bare->GetPrompt(Prompts::Driving), nullptr);
    EXPECT_FALSE(bare->IsPromptVisible());
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 13u);  // eleven prompts, two boxes

    auto* prompt = coreuitest::MakePanel<core::PromptDrivingUI>("NoButtons");
    prompt->Setup();
    // One more than the 13 before, for the button that this panel lacks. The prompt still fades in
    // when asked to.
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 14u);
    prompt->Prompt();
    e.StepSeconds(0.4);
    EXPECT_TRUE(prompt->IsVisible());
}

TEST_F(PromptManager, TimedPromptRunsItsCycleAndASecondPromptReplacesTheCallback) {
    core::IPromptUI* prompt = Prompt(Prompts::DangerousAreas);
    prompt->OnShowPrompt = Note("shown");
    prompt->OnHidePrompt = Note("hidden");
    prompt->Prompt(Note("first"));
    // Still inside the 0.3 s fade-in, so OnShowPrompt has not been raised for the first call.
    e.StepSeconds(0.2);
    prompt->Prompt(Note("second"));  // visible already: straight to shown
    EXPECT_EQ(log, std::vector<std::string>{"shown"});
    // The hold counts from the second Prompt call, which showed the prompt at once; at 3.05 s the
    // fade-out has just begun.
    e.StepSeconds(3.05);
    EXPECT_TRUE(prompt->IsTweening()) << "fading out 3 s after it was shown";
    e.StepSeconds(0.3);
    // OnHidePrompt comes before the callback, and "first" never runs because the second call took
    // its place.
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "hidden", "second"}));
    EXPECT_FALSE(prompt->IsVisible());
    // Time enough for a hold left over from the first call to show itself; the log must not grow.
    e.StepSeconds(5);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(PromptManager, ClearPromptCancelsTheHoldButHideAllLeavesTheCycleOpen) {
    core::IPromptUI* prompt = Prompt(Prompts::SafeLocation);
    prompt->Prompt(Note("cleared"));
    // 0.3 s of fade-in and 0.7 s of hold, so the prompt is cleared in the middle of its hold.
    e.StepSeconds(1);
    prompt->ClearPrompt();
    EXPECT_FALSE(prompt->IsVisible());
    e.StepSeconds(5);
    // Clearing drops the callback along with the hold: "cleared" is not run late, nor at the
    // moment of clearing.
    EXPECT_TRUE(log.empty());

    prompt->OnHidePrompt = Note("hidden");
    prompt->Prompt(Note("done"));
    e.StepSeconds(1);
    // HideAll hides the panel but does not stop the hold, and it raises nothing itself. When the
    // hold ends the prompt is already hidden, so OnHidePrompt and the callback follow without
    // another fade.
    manager->HideAll();
    EXPECT_FALSE(prompt->IsVisible());
    EXPECT_EQ(AlphaOf(dynamic_cast<core::BaseUI*>(prompt)), 0);
    // 1 + 2.4 = 3.4 s since Prompt, just past the end of the hold.
    e.StepSeconds(2.4);  // the hold ends 3.3 s after Prompt
    EXPECT_EQ(log, (std::vector<std::string>{"hidden", "done"}));
}

TEST_F(PromptManager, NoConnectionChecksAgainAfterEveryOkUntilTheDeviceIsOnline) {
    auto store = std::make_shared<backend::OfflineManager>();
    // The prompt is not handed this store directly. The call is paired with WhenDisabled at the
    // end of the test.
    store->WhenEnabled();
    store->SetHasInternetConnection(false);
    auto* prompt = manager->GetPrompt<core::IPromptNoConnectionUI>(Prompts::NoConnection);
    ASSERT_NE(prompt, nullptr);
    prompt->onOk = Note("ok");
    prompt->onInternetConnectionVerified = Note("verified");

    prompt->InternetConnectionVerify();
    // Seven frames, one more than the fade needs, so the prompt is fully shown when its button is
    // tapped.
    e.StepSeconds(0.35);
    EXPECT_TRUE(prompt->IsVisible());
    EXPECT_TRUE(Tap("PromptNoConnectionUI/ButtonOk"));
    EXPECT_EQ(log, std::vector<std::string>{"ok"}) << "onOk runs at the press";
    // The press starts a 0.3 s fade-out, after which the connection is checked again. At 0.35 s
    // the prompt is therefore on its way back in, both visible and tweening.
    e.StepSeconds(0.35);
    EXPECT_TRUE(prompt->IsVisible()) << "still offline: shown again";
    EXPECT_TRUE(prompt->IsTweening());

    // Coming online does not close the prompt by itself; the state is read at the next check,
    // which follows the next press of the button.
    store->SetHasInternetConnection(true);
    e.StepSeconds(0.35);
    EXPECT_TRUE(Tap("PromptNoConnectionUI/ButtonOk"));
    e.StepSeconds(0.35);
    // "verified" comes after the second fade-out, not at the press that led to it.
    EXPECT_EQ(log, (std::vector<std::string>{"ok", "ok", "verified"}));
    EXPECT_FALSE(prompt->IsVisible());

    log.clear();
    prompt->InternetConnectionVerify();
    EXPECT_EQ(log, std::vector<std::string>{"verified"}) << "online: at once, nothing shown";
    EXPECT_FALSE(prompt->IsVisible());
    store->WhenDisabled();
}

TEST_F(PromptManager, ButtonsRunTheirCallbackAndOnlyOkButtonsHideThePrompt) {
    auto* safeAware = manager->GetPrompt<core::PromptSafeAwareLocationUI>(Prompts::SafeAwareLocation);
    auto* driving = manager->GetPrompt<core::PromptDrivingUI>(Prompts::Driving);
    auto* device =
        manager->GetPrompt<core::PromptDeviceLocationPermissionUI>(Prompts::DeviceLocationPermission);
    auto* app = manager->GetPrompt<core::PromptAppLocationPermissionUI>(Prompts::AppLocationPermission);
    auto* locationDenied =
        manager->GetPrompt<core::PromptLocationPermissionDeniedUI>(Prompts::LocationPermissionDenied);
    auto* cameraDenied =
        manager->GetPrompt<core::PromptCameraPermissionDeniedUI>(Prompts::CameraPermissionAsk);
    auto* dontAsk =
        manager->GetPrompt<core::PromptCameraPermissionDontAskUI>(Prompts::CameraPermissionDontAsk);
    safeAware->onOk = Note("safeAware.ok");
    driving->OnOk = Note("driving.ok");
    device->onDeviceSettings = Note("device.settings");
    app->onAppSetting = Note("app.setting");
    locationDenied->OnRetry = Note("location.retry");
    locationDenied->OnExit = Note("location.exit");
    cameraDenied->OnRetry = Note("camera.retry");
    cameraDenied->OnExit = Note("camera.exit");
    dontAsk->OnAppSettings = Note("dontAsk.settings");
    dontAsk->OnExit = Note("dontAsk.exit");

    // One row for each button: the prompt it sits on, its path, the log entry it must cause and
    // whether pressing it closes the prompt.
    struct Case {
        core::IPromptUI* prompt;
        std::string button;
        std::string callback;
        bool hides;
    } cases[] = {
        {safeAware, "PromptSafeAwareLocationUI/ButtonOk", "safeAware.ok", true},
        {driving, "PromptDrivingUI/ButtonOk", "driving.ok", true},
        {device, "PromptDeviceLocationPermissionUI/ButtonDeviceSettings", "device.settings", false},
        {app, "PromptAppLocationPermissionUI/ButtonAppSetting", "app.setting", false},
        {locationDenied, "PromptLocationPermissionDeniedUI/ButtonRetry", "location.retry", false},
        {locationDenied, "PromptLocationPermissionDeniedUI/ButtonExit", "location.exit", false},
        {cameraDenied, "PromptCameraPermissionDeniedUI/ButtonRetry", "camera.retry", false},
        {cameraDenied, "PromptCameraPermissionDeniedUI/ButtonExit", "camera.exit", false},
        {dontAsk, "PromptCameraPermissionDontAskUI/ButtonAppSettings", "dontAsk.settings", false},
        {dontAsk, "PromptCameraPermissionDontAskUI/ButtonExit", "dontAsk.exit", false},
    };
    for (const Case& c : cases) {
        log.clear();
        // "cycle" is the callback of the prompt itself, as opposed to that of the button; it may
        // run only if the press ends the cycle.
        c.prompt->Prompt(Note("cycle"));
        e.StepSeconds(0.35);
        ASSERT_TRUE(Tap(c.button)) << c.button;
        // Checked before any frame is stepped, so the button's callback must have run within the
        // tap.
        EXPECT_EQ(log, std::vector<std::string>{c.callback}) << c.button;
        e.StepSeconds(0.35);
        EXPECT_EQ(c.prompt->IsVisible(), !c.hides) << c.button;
        if (c.hides) {
            // An OK button also ends the cycle, so the prompt's callback follows once the fade-out
            // is over.
            EXPECT_EQ(log, (std::vector<std::string>{c.callback, "cycle"})) << c.button;
        }
        // Brings prompts that are still open back to hidden, so that the next row starts afresh;
        // several prompts appear in two rows.
        c.prompt->ClearPrompt();
    }
    // Raises the retry callback without a tap. The last row left "dontAsk.exit" at the end of the
    // log, so the entry checked next can only come from this call.
    locationDenied->EventRetry();
    EXPECT_EQ(log.back(), "location.retry");
}

TEST_F(PromptManager, WarningsRotateThroughTheTimedPromptsAcrossInstances) {
    core::IWarningPromptsUI* warnings = manager->GetWarningPrompts();
    std::vector<std::string> shown;
    // Every prompt in the rotation notes its key when shown. The key is copied, since the loop
    // variable is gone by the time the callback runs.
    for (const char* key : {Prompts::SafeLocation, Prompts::DangerousAreas, Prompts::PrivateProperty})
        Prompt(key)->OnShowPrompt = [&shown, key] { shown.push_back(key); };

    warnings->Warning(Note("warned"));
    // The cycle ends at 3.6 s: at 3.5 s the prompt is still fading out, at 3.7 s the callback has
    // run.
    e.StepSeconds(3.5);
    EXPECT_TRUE(log.empty()) << "the callback waits for the fade-out";
    e.StepSeconds(0.2);
    EXPECT_EQ(log, std::vector<std::string>{"warned"});

    // The rotation belongs to the run, not to the component.
    auto* other = coreuitest::MakePanel<core::WarningPromptsUI>("OtherWarnings", false);
    other->Setup();
    other->Warning();
    // 3.7 s lets the 3.6 s cycle finish before the next warning starts.
    e.StepSeconds(3.7);
    warnings->Warning();
    e.StepSeconds(3.7);
    warnings->Warning();
    // The shown event comes at the end of the fade-in, so the last cycle need not be waited for.
    e.StepSeconds(0.35);
    // The second entry came from the other component. Had each instance counted for itself, that
    // one would have started with SafeLocation again. The fourth warning wraps round to the first
    // prompt.
    EXPECT_EQ(shown, (std::vector<std::string>{Prompts::SafeLocation, Prompts::DangerousAreas,
                                               Prompts::PrivateProperty, Prompts::SafeLocation}));
}

TEST_F(PromptManager, PromptTextsShowTheirTermsInTheCurrentLanguage) {
    core::IPromptUI* prompt = Prompt(Prompts::NoConnection);
    auto text = [&](const std::string& path) {
        return manager->GetTransform()->Find(path)->GetSceneObject()->GetComponent<engine::Text>()->GetText();
    };
    prompt->Show();
    EXPECT_EQ(text("PromptNoConnectionUI/ButtonOk/Text"), "try again") << "the English text without tables";
    // Hidden and shown again so that the texts are filled from the new source.
    prompt->Hide();
    host::LocTranslations::SetSources(
        [](const std::string& key, const std::string& placeholder) {
            // Only this one key is translated; the others fall back to their placeholder.
            return key == "CORE_NO_CONNECTION_SUBMIT" ? std::string("reintentar") : placeholder;
        },
        {});
    prompt->Show();
    EXPECT_EQ(text("PromptNoConnectionUI/ButtonOk/Text"), "reintentar");
}
