/*
 * Shows full-screen warnings one at a time and queues the rest. Show either activates a panel or
 * puts it in the queue; HideActivePanel fades the active one out, raises its close event, runs the
 * caller's callback and then shows the next in the queue. Timed panels close through a coroutine
 * that carries the activation number of its own showing, so an outdated one ends without closing
 * anything. The layout is built in code as a template, which has to be registered before it can be
 * instantiated, and the start step must have run before random panels are requested.
 */
#include "core/ui/warnings/WarningPanels.h"

#include <string>
#include <vector>

#include "backend/legacy/DatabaseManager.h"
#include "backend/offline/OfflineManager.h"
#include "core/FindInScenes.h"
#include "core/ui/controls/CanvasFader.h"
#include "core/ui/legacy/MessageManager.h"
#include "core/ui/panels/PanelLayout.h"
#include "core/ui/legacy/ILegacyHostBridge.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/localization/LocTranslations.h"
#include "host/permissions/Permissions.h"

namespace core {

namespace {

// Kept in the engine's registry rather than as plain globals, so handlers do not carry over from
// one engine to the next.
struct WarningPanelsStatics {
    engine::Delegate<void()> onDrivingPanelClosed;
    engine::Delegate<void()> onSafeAwareLocationPanelClosed;
    engine::Delegate<void()> onRandomWarningPanelClosed;
};

WarningPanelsStatics& Statics() {
    return engine::Engine::Current().GetRegistry().Get<WarningPanelsStatics>();
}

using Panels = WarningPanels::Panels;

// The press action is a plain function pointer, so the lambdas in the table must not capture; they
// get the component as an argument.
struct ButtonLayout {
    const char* name;
    const char* key;
    const char* english;
    void (*press)(WarningPanels& panels);
};

// The buttons are laid out from top to bottom in the order given here.
struct PanelLayoutEntry {
    Panels panel;
    const char* name;
    const char* textKey;  // the message's key: set at start for the keyed panels, followed on refresh for all
    const char* english;
    std::vector<ButtonLayout> buttons;
};

// The eleven panels as laid out; the first text label of each is its message, the first button's
// first label its button text.
std::vector<PanelLayoutEntry> Layouts() {
    // Built anew on each call, so whatever must outlive the caller's loop has to be copied out.
    // The strings are literals and stay valid.
    return {
        {Panels::SafeAwareLocation,
         "SafeAwareLocation",
         "PLUMORA_WARNING_SAFE_AWARE_LOCATION",
         "be safe and stay aware of your surroundings while you play.",
         {{"ButtonOk", "BUTTON_GOTIT", "got it!",
           [](WarningPanels& w) { w.HideSafeAwareLocationPanel(false); }}}},
        {Panels::SafeLocation,
         "SafeLocation",
         "PLUMORA_WARNING_SAFE_LOCATION",
         "play in a safe location.",
         {}},
        {Panels::DangerousAreas,
         "DangerousAreas",
         "PLUMORA_WARNING_DANGEROUS_AREAS",
         "stay away from dangerous areas.",
         {}},
        {Panels::PrivateProperty,
         "PrivateProperty",
         "PLUMORA_WARNING_PRIVATE_PROPERTY",
         "do not enter private property.",
         {}},
        {Panels::Driving,
         "Driving",
         "PLUMORA_WARNING_DRIVING",
         "never play while driving.",
         {{"ButtonOk", "PLUMORA_WARNING_DRIVING_OK", "i'm not driving",
           [](WarningPanels& w) { w.HideDrivingPanel(false); }}}},
        {Panels::DeviceLocationPermission,
         "DeviceLocationPermission",
         "CORE_LOCATION_PERMISSIONS_DEVICE",
         "location services are off. please turn on location in your device settings.",
         {{"ButtonDeviceSettings", "CORE_LOCATION_PERMISSIONS_BUTTON_DEVICE", "device settings",
           [](WarningPanels& w) { w.OnDeviceSettingsClicked(); }}}},
        {Panels::AppLocationPermission,
         "AppLocationPermission",
         "CORE_LOCATION_PERMISSIONS_APP",
         "this game needs your location. please allow location access for the app.",
         {{"ButtonAppSettings", "CORE_LOCATION_PERMISSIONS_BUTTON_APP", "app settings",
           [](WarningPanels& w) { w.OnAppSettingsClicked(); }}}},
        {Panels::AppLocationPermissionDenied,
         "AppLocationPermissionDenied",
         "CORE_LOCATION_PERMISSIONS_APP",
         "this game needs your location. please allow location access for the app.",
         {{"ButtonRetry", "CORE_RETRY", "retry",
           [](WarningPanels& w) { w.OnRetryLocationPermissionClicked(); }},
          {"ButtonExit", "CORE_EXIT", "exit", [](WarningPanels& w) { w.OnExitClicked(); }}}},
        {Panels::CameraPermissionDenied,
         "CameraPermissionDenied",
         "CORE_CAMERA_PERMISSIONS",
         "this game needs your camera. please allow camera access for the app.",
         {{"ButtonRetry", "CORE_RETRY", "retry",
           [](WarningPanels& w) { w.OnRetryCameraPermissionClicked(); }},
          {"ButtonExit", "CORE_EXIT", "exit", [](WarningPanels& w) { w.OnExitClicked(); }}}},
        {Panels::CameraPermissionDontAsk,
         "CameraPermissionDontAsk",
         "CORE_CAMERA_PERMISSIONS",
         "this game needs your camera. please allow camera access for the app.",
         {{"ButtonAppSettings", "CORE_LOCATION_PERMISSIONS_BUTTON_APP", "app settings",
           [](WarningPanels& w) { w.OnAppSettingsClicked(); }},
          {"ButtonExit", "CORE_EXIT", "exit", [](WarningPanels& w) { w.OnExitClicked(); }}}},
        {Panels::NoConnection,
         "NoConnection",
         "CORE_NO_CONNECTION_MESSAGE",
         "no internet connection. please check your connection and try again.",
         {{"ButtonOk", "CORE_NO_CONNECTION_SUBMIT", "try again",
           [](WarningPanels& w) { w.HideNoConnectionPanel(false); }}}},
    };
}

// Keys whose texts are set when the component starts, with the key of the first button's label.
struct LocalizedTexts {
    Panels panel;
    const char* textKey;
    const char* buttonKey;  // null: the button keeps its laid-out text
    // Passed to the search for the button: true also finds a button whose object is inactive.
    bool buttonIncludesInactive;
};

// Eight of the eleven panels. The two denied panels and the camera don't-ask panel are not set
// here and rely on the keys given to their labels in BuildLayout.
constexpr LocalizedTexts kLocalizedTexts[] = {
    {Panels::SafeAwareLocation, "PLUMORA_WARNING_SAFE_AWARE_LOCATION", nullptr, false},
    {Panels::SafeLocation, "PLUMORA_WARNING_SAFE_LOCATION", nullptr, false},
    {Panels::DangerousAreas, "PLUMORA_WARNING_DANGEROUS_AREAS", nullptr, false},
    {Panels::PrivateProperty, "PLUMORA_WARNING_PRIVATE_PROPERTY", nullptr, false},
    {Panels::Driving, "PLUMORA_WARNING_DRIVING", "PLUMORA_WARNING_DRIVING_OK", false},
    {Panels::DeviceLocationPermission, "CORE_LOCATION_PERMISSIONS_DEVICE",
     "CORE_LOCATION_PERMISSIONS_BUTTON_DEVICE", true},
    {Panels::AppLocationPermission, "CORE_LOCATION_PERMISSIONS_APP", "CORE_LOCATION_PERMISSIONS_BUTTON_APP",
     false},
    {Panels::NoConnection, "CORE_NO_CONNECTION_MESSAGE", nullptr, false},
};

void SetTranslated(engine::Text* label, const char* key) {
    // The laid-out text stays when no table knows the key.
    if (label) label->SetText(host::LocTranslations::GetTranslation(key, label->GetText()));
}

}  // namespace

engine::Delegate<void()>& WarningPanels::OnDrivingPanelClosed() {
    return Statics().onDrivingPanelClosed;
}
engine::Delegate<void()>& WarningPanels::OnSafeAwareLocationPanelClosed() {
    return Statics().onSafeAwareLocationPanelClosed;
}
engine::Delegate<void()>& WarningPanels::OnRandomWarningPanelClosed() {
    return Statics().onRandomWarningPanelClosed;
}

WarningPanels::WarningPanels(const WarningPanels& other) = default;

// Does nothing without an engine. The registry keeps the builder, and BuildLayout runs for each
// instance made from the template.
void WarningPanels::RegisterTemplate() {
    if (engine::Engine* e = engine::Engine::CurrentOrNull())
        e->GetTemplates().Register(TemplateName, &BuildLayout);
}

void WarningPanels::BuildLayout(engine::SceneObject& root) {
    PanelLayout::MakeCanvas(root, CanvasSortingOrder);
    // Invisible: it only catches the touches while a panel is up.
    PanelLayout::AddImage(&root, engine::Color::Clear(), false);
    auto* panels = root.AddComponent<WarningPanels>();
    // The click handlers hold this weak reference, so a press that comes after the component is
    // destroyed does nothing.
    engine::Ref<WarningPanels> self(panels);
    for (const PanelLayoutEntry& entry : Layouts()) {
        engine::SceneObject* panel =
            PanelLayout::Panel(root.GetTransform(), entry.name, {0.05f, 0.07f, 0.12f, 0.95f});
        // The message follows language changes too; the start of the component sets it once more.
        PanelLayout::Label(panel->GetTransform(), "Text", entry.textKey, entry.english, 44, {0, 140},
                           {640, 520});
        // Two buttons sit at -250 and -400, a single one at -300.
        float y = entry.buttons.size() > 1 ? -250.0f : -300.0f;
        for (const ButtonLayout& b : entry.buttons) {
            engine::Button* button =
                PanelLayout::AddButton(panel->GetTransform(), b.name, b.key, b.english, {0, y});
            // The entry belongs to the temporary table, which is gone after the loop, so the
            // handler takes its own copy of the pointer.
            auto press = b.press;
            button->onClick += [self, press] {
                if (WarningPanels* w = self.Get()) press(*w);
            };
            y -= 150;
        }
        // The panel's enum value is its index here, and Fader() reads it back the same way.
        panels->_faders[static_cast<size_t>(entry.panel)] = panel->AddComponent<CanvasFader>();
    }
}

void WarningPanels::WhenCreated() {
    // The base class has to go first, because it settles which object Instance() returns.
    Singleton<WarningPanels>::WhenCreated();
    // A second copy that did not become the instance must not take over the permission warnings.
    if (Instance() == this) host::Permissions::SetWarnings(this);
}

void WarningPanels::WhenStarted() {
    // May find nothing yet; PermissionsFor looks again when a button needs it.
    permissions = FindFirstInLoadedScenes<host::Permissions>();
    image_background = GetComponent<engine::Image>();
    // The order of the rotation. ShowRandomPanels indexes this list without checking its size, so
    // it must be filled before the first call.
    randomPanels = {Panels::SafeLocation, Panels::DangerousAreas, Panels::PrivateProperty};
    SetLocalizationTexts();
}

void WarningPanels::SetLocalizationTexts() {
    for (const LocalizedTexts& entry : kLocalizedTexts) {
        CanvasFader* fader = Fader(entry.panel);
        engine::SceneObject* panel = fader ? fader->GetSceneObject() : nullptr;
        if (!panel) continue;
        // BuildLayout adds the message label before the buttons, so the first text found in the
        // panel is the message. Putting a label ahead of it would give the translation to the
        // wrong text.
        SetTranslated(panel->GetComponentInChildren<engine::Text>(true), entry.textKey);
        if (!entry.buttonKey) continue;
        engine::Button* button = panel->GetComponentInChildren<engine::Button>(entry.buttonIncludesInactive);
        if (button && button->GetSceneObject())
            SetTranslated(button->GetSceneObject()->GetComponentInChildren<engine::Text>(true),
                          entry.buttonKey);
    }
}

CanvasFader* WarningPanels::Fader(Panels panel) const {
    // A negative enum value becomes a very large index through the cast, so the one comparison
    // below covers both ends. A destroyed fader also comes back as null.
    auto index = static_cast<size_t>(panel);
    return index < _faders.size() ? _faders[index].Get() : nullptr;
}

// Depends on the order in which the enum is declared: a panel inserted between these two would
// become a safety panel and be skipped while alerts are off.
bool WarningPanels::IsSafetyPanel(Panels panel) {
    return panel >= Panels::SafeAwareLocation && panel <= Panels::Driving;
}

// For these panels the delay given to Show counts; the others ignore it and stay until they are
// hidden.
bool WarningPanels::IsTimedPanel(Panels panel) {
    return panel == Panels::SafeLocation || panel == Panels::DangerousAreas ||
           panel == Panels::PrivateProperty;
}

void WarningPanels::FadeInPanel(Panels panel) {
    if (CanvasFader* fader = Fader(panel))
        fader->FadeIn(FADE_SPEED, 1, true);
    else
        engine::Debug::LogError("WarningPanels: panel " + std::to_string(static_cast<int>(panel)) +
                                " is not laid out; skipped");
}

// The close events are raised as the fade begins, not when it has ended, and also when the panel
// has no fader. Show also calls this for a Driving panel that was never displayed.
void WarningPanels::FadeOutPanel(Panels panel, bool isInstant) {
    if (CanvasFader* fader = Fader(panel)) fader->FadeOut(isInstant ? 0 : FADE_SPEED);
    switch (panel) {
        case Panels::SafeAwareLocation:
            // An empty delegate tests false, so with no handlers the call is skipped.
            if (auto& e = OnSafeAwareLocationPanelClosed()) e();
            break;
        case Panels::SafeLocation:
        case Panels::DangerousAreas:
        case Panels::PrivateProperty:
            if (auto& e = OnRandomWarningPanelClosed()) e();
            break;
        case Panels::Driving: {
            if (auto& e = OnDrivingPanelClosed()) e();
            backend::OfflineManager* store = backend::OfflineManager::Instance();
            // The event has already been raised here; offline mode leaves out the fetch alone.
            // With no offline manager at all, the app counts as online.
            if (store && store->UseOfflineMode()) break;
            if (backend::DatabaseManager* legacy = backend::DatabaseManager::Instance())
                legacy->GetImpulsePurchaseRewardSpendables(true);
            break;
        }
        default:
            break;
    }
}

void WarningPanels::SetBackgroundBlocking(bool blocking) {
    // The reference is set in WhenStarted; before that this has no effect.
    if (engine::Image* image = image_background.Get()) image->SetRaycastTarget(blocking);
}

void WarningPanels::Show(Panels panel, float delay, engine::Delegate<void()> OnClosed) {
    if (panel == Panels::None) return;
    // The callback runs at once, so a caller waiting for the panel to close can go on as if it
    // had.
    if (IsSafetyPanel(panel) && !_enableDangerAlerts) {
        if (OnClosed) OnClosed();
        // Driving still goes through its closing steps, for its event and the reward fetch. The
        // callback has run by then, while in HideActivePanel it comes last.
        if (panel == Panels::Driving) FadeOutPanel(Panels::Driving, true);
        return;
    }
    if (_activePanel == Panels::None) {
        _activePanel = panel;
        // Each showing gets a new number, so the same panel shown twice can be told apart by its
        // timers.
        int activation = ++_activation;
        onClosedCallback = std::move(OnClosed);
        if (IsTimedPanel(panel))
            StartTimed(panel, delay, activation);
        else
            FadeInPanel(panel);
        SetBackgroundBlocking(true);
        return;
    }
    // The request is dropped whole: its callback does not run and the running timer is not
    // extended.
    if (_activePanel == panel) return;
    // Entries are not compared with those already waiting, so a panel requested twice is shown
    // twice.
    PanelsToShow.push_back({panel, delay, std::move(OnClosed)});
}

void WarningPanels::ShowRandomPanels(float delay, engine::Delegate<void()> OnClosed) {
    // Returns before the index moves, so the rotation resumes at the same panel once alerts are on
    // again.
    if (!_enableDangerAlerts) {
        if (OnClosed) OnClosed();
        return;
    }
    Panels panel = randomPanels[static_cast<size_t>(panelIndex)];
    // Moves on whether Show displays, queues or drops the panel: 0, 1, 2, then (2 + 1) % 3 = 0.
    panelIndex = (panelIndex + 1) % static_cast<int>(randomPanels.size());
    Show(panel, delay, std::move(OnClosed));
}

void WarningPanels::HideActivePanel(bool isInstant) {
    if (_activePanel == Panels::None) return;
    // The state is settled before any handler runs, so a handler that shows, hides or clears
    // panels finds no panel half hidden (and cannot hide this one twice).
    Panels hidden = _activePanel;
    // Taken out of the member first, because a handler may call Show, which stores a new callback
    // there.
    engine::Delegate<void()> callback = std::move(onClosedCallback);
    // A moved-from delegate need not be empty, so it is cleared explicitly.
    onClosedCallback = nullptr;
    _activePanel = Panels::None;
    // Outdates the timed routine of this showing, which compares its number on its next frame and
    // ends.
    ++_activation;
    SetBackgroundBlocking(false);
    // The event handlers and the callback may destroy this object; the weak reference tells
    // afterwards whether the members can still be touched.
    engine::Ref<WarningPanels> self(this);
    FadeOutPanel(hidden, isInstant);
    if (callback) callback();
    // The check on self must stay first, as the others read members. If a handler has shown
    // another panel in the meantime, the queue waits until that one closes.
    if (!self || _activePanel != Panels::None || PanelsToShow.empty()) return;
    // Taken out and removed before Show runs, because Show may call a callback that changes the
    // queue itself.
    WarningPanelItem next = std::move(PanelsToShow.front());
    PanelsToShow.pop_front();
    Show(next.Panel, next.Delay, std::move(next.OnClosed));
}

void WarningPanels::HidePanel(Panels panel, bool isInstant) {
    // Affects the active panel alone; a waiting entry for the same panel stays in the queue.
    if (panel != Panels::None && panel == _activePanel) HideActivePanel(isInstant);
}

void WarningPanels::Clear() {
    // The queue and the callback go first: otherwise the hide below would show the next panel and
    // run the caller's callback. The close event is still raised.
    PanelsToShow.clear();
    onClosedCallback = nullptr;
    HideActivePanel(false);
    _activePanel = Panels::None;
}

bool WarningPanels::IsAnyPanelVisible() const {
    // Leaves out the two denied panels and the camera don't-ask panel, so they do not count as
    // visible even at full alpha.
    for (Panels panel : {Panels::SafeAwareLocation, Panels::SafeLocation, Panels::DangerousAreas,
                         Panels::PrivateProperty, Panels::Driving, Panels::DeviceLocationPermission,
                         Panels::AppLocationPermission, Panels::NoConnection}) {
        CanvasFader* fader = Fader(panel);
        // Judged by alpha and not by the active panel, so a panel that is still fading out counts
        // too.
        if (fader && fader->Alpha() > 0) return true;
    }
    return false;
}

void WarningPanels::StartTimed(Panels panel, float delay, int activation) {
    StartRoutine(ShowHidePanelCR(panel, delay, activation));
}

// An activation other than 0 ties the routine to one showing: started with 3, it ends as soon as
// the counter reads 4. With 0 it is tied to none and runs its full time.
engine::Routine WarningPanels::ShowHidePanelCR(Panels panel, float delay, int activation) {
    FadeInPanel(panel);
    // Counted from the start of the fade-in, so the delay includes the fade: with 5 s the fade-out
    // begins 5 s after Show.
    const double until = engine::Time::GameTime() + delay;
    // Checked from the next frame on, as a timed wait is; a plain loop rather than a wait with a
    // predicate keeps the coroutine frame free of temporaries.
    do {
        co_await engine::NextFrame{};
        // Tested before the time, so on the frame where both apply an outdated routine ends
        // instead of closing a newer panel. The loop tests after waiting, so even a delay of 0
        // keeps the panel for one frame.
        if (activation != 0 && activation != _activation) co_return;
    } while (engine::Time::GameTime() < until);
    if (activation != 0)
        HideActivePanel(false);
    else
        // Shown outside the queue: it closes itself, not whatever panel is active by then.
        FadeOutPanel(panel, false);
}

host::Permissions* WarningPanels::PermissionsFor(const char* button) {
    // The legacy map scene may bring its permissions component after this one started.
    if (!permissions) permissions = FindFirstInLoadedScenes<host::Permissions>();
    // The text passed in only names the skipped action in the log; callers have to handle the null
    // result.
    if (!permissions)
        engine::Debug::LogError(std::string("WarningPanels: no legacy permissions component in the scene; ") +
                                button + " skipped");
    return permissions.Get();
}

void WarningPanels::OnDeviceSettingsClicked() {
    if (host::Permissions* p = PermissionsFor("device settings")) p->OpenDevicePermissionSettings();
}

void WarningPanels::OnAppSettingsClicked() {
    if (host::Permissions* p = PermissionsFor("app settings")) p->OpenAppPermissionSettings();
}

void WarningPanels::OnRetryLocationPermissionClicked() {
    // The panel is not hidden here; the press just starts the request again.
    if (host::Permissions* p = PermissionsFor("location retry")) p->RequestLocationPermission();
}

void WarningPanels::OnRetryCameraPermissionClicked() {
    if (host::Permissions* p = PermissionsFor("camera retry")) p->RequestCameraPermission();
}

void WarningPanels::OnExitClicked() {
    // Stopped before the panels are cleared, so that a request still running cannot bring a panel
    // back afterwards. A missing component is logged and the exit goes on.
    if (host::Permissions* p = PermissionsFor("stopping the permission requests")) p->StopAllRoutines();
    // Empties the queue as well; hiding the active panel alone would bring up the next one.
    Clear();
    if (ILegacyHostBridge* bridge = ILegacyHostBridge::Current())
        bridge->CleanupScene("True");
    else
        engine::Debug::LogError("WarningPanels: no legacy host bridge to clean up the scene; skipped");
}

// The two enums are matched by name and not by a cast, so their numeric values are free to differ.
WarningPanels::Panels WarningPanels::FromPermissionPanel(Panel panel) {
    switch (panel) {
        case Panel::AppLocationPermission:
            return Panels::AppLocationPermission;
        case Panel::AppLocationPermissionDenied:
            return Panels::AppLocationPermissionDenied;
        case Panel::CameraPermissionDenied:
            return Panels::CameraPermissionDenied;
        case Panel::CameraPermissionDontAsk:
            return Panels::CameraPermissionDontAsk;
    }
    // Reached for a value outside the cases above; Show and HidePanel both ignore None.
    return Panels::None;
}

void WarningPanels::ShowPanel(Panel panel) {
    // Passes no callback and no delay, which the permission panels would not use anyway, as none
    // of them is timed.
    Show(FromPermissionPanel(panel));
}

void WarningPanels::HidePanel(Panel panel, bool isInstant) {
    HidePanel(FromPermissionPanel(panel), isInstant);
}

// Shows nothing and only logs, so callers cannot count on the player having seen a message.
void WarningPanels::ShowDeviceLocationMessage() {
    engine::Debug::LogError(
        "WarningPanels: no legacy message manager for the device location message; skipped");
}

// Empty because ShowDeviceLocationMessage puts nothing on screen that would have to be hidden.
void WarningPanels::HideActiveMessage() {}

}  // namespace core
