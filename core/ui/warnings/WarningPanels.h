#pragma once
#include <array>
#include <deque>

#include "core/Singleton.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "host/permissions/IPermissionWarnings.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine
namespace host {
class Permissions;
}

namespace core {

class CanvasFader;

// The older warning mechanism: a scene singleton with eleven full-screen panels, each faded by a
// CanvasFader in 0.25 s. One panel is active at a time, with a first-in first-out queue behind
// it; while one is active the background on the component's own object swallows touches. The
// safety panels (1 to 5) are skipped while `EnableDangerAlerts` is off, and the three timed ones
// (safe location, dangerous areas, private property) close themselves after their delay of game
// time, unless they stopped being the active panel before.
//
// It is also the legacy permissions component's warning side (registered with
// host::Permissions::SetWarnings while it is the instance): its panels, and the device-location
// message through the legacy message manager.
class WarningPanels : public Singleton<WarningPanels>, public host::IPermissionWarnings {
public:
    enum class Panels {
        None = 0,
        SafeAwareLocation = 1,
        SafeLocation = 2,
        DangerousAreas = 3,
        PrivateProperty = 4,
        Driving = 5,
        DeviceLocationPermission = 6,
        AppLocationPermission = 7,
        AppLocationPermissionDenied = 8,
        CameraPermissionDenied = 9,
        CameraPermissionDontAsk = 10,
        NoConnection = 11,
    };

    // One queued request.
    struct WarningPanelItem {
        Panels Panel = Panels::None;
        float Delay = 0;
        engine::Delegate<void()> OnClosed;
    };

    static constexpr float FADE_SPEED = 0.25f;
    // Under the prompt manager's canvas, over the scenes' own UI.
    static constexpr int CanvasSortingOrder = 90;
    static constexpr const char* TemplateName = "WarningPanels";

    // Registers the template ("WarningPanels") with the current engine.
    static void RegisterTemplate();
    // The template's builder: the canvas, the background, the eleven panels with their texts and
    // buttons, and the component on `root`.
    static void BuildLayout(engine::SceneObject& root);

    // Per engine; raised when the matching panel is hidden.
    static engine::Delegate<void()>& OnDrivingPanelClosed();
    static engine::Delegate<void()>& OnSafeAwareLocationPanelClosed();
    static engine::Delegate<void()>& OnRandomWarningPanelClosed();

    WarningPanels() = default;
    WarningPanels(const WarningPanels& other);

    bool EnableDangerAlerts() const { return _enableDangerAlerts; }
    void SetEnableDangerAlerts(bool value) { _enableDangerAlerts = value; }

    // Shows the panel now when none is active (timed panels close `delay` seconds after), ignores
    // a request for the active panel, queues any other. A safety panel while alerts are off calls
    // `OnClosed` at once instead (the driving panel is also hidden, which raises its event).
    void Show(Panels panel, float delay = 0, engine::Delegate<void()> OnClosed = {});
    // The next of safe location, dangerous areas and private property, in turn; with alerts off
    // `OnClosed` runs at once.
    void ShowRandomPanels(float delay, engine::Delegate<void()> OnClosed = {});
    // Fades the active panel out (at once with isInstant), calls its callback and shows the oldest
    // queued request.
    void HideActivePanel(bool isInstant) override;
    // `HideActivePanel` only when `panel` is the active one.
    void HidePanel(Panels panel, bool isInstant);
    // Empties the queue and hides the active panel without calling its callback.
    void Clear();
    // A panel other than the three denied / don't-ask ones has an alpha above 0.
    bool IsAnyPanelVisible() const;

    Panels ActivePanel() const { return _activePanel; }
    size_t QueuedCount() const { return PanelsToShow.size(); }
    CanvasFader* Fader(Panels panel) const;

    void ShowSafeAwareLocationPanel() { Show(Panels::SafeAwareLocation); }
    void ShowSafeLocationPanel() { Show(Panels::SafeLocation); }
    void ShowDangerousAreasPanel() { Show(Panels::DangerousAreas); }
    void ShowPrivatePropertyPanel() { Show(Panels::PrivateProperty); }
    void ShowDrivingPanel() { Show(Panels::Driving); }
    void ShowDeviceLocationPermissionPanel() { Show(Panels::DeviceLocationPermission); }
    void ShowAppLocationPermissionPanel() { Show(Panels::AppLocationPermission); }
    void ShowAppLocationPermissionDeniedPanel() { Show(Panels::AppLocationPermissionDenied); }
    void ShowCameraPermissionDeniedPanel() { Show(Panels::CameraPermissionDenied); }
    void ShowCameraPermissionDontAskPanel() { Show(Panels::CameraPermissionDontAsk); }
    void ShowNoConnectionPanel() { Show(Panels::NoConnection); }
    void HideSafeAwareLocationPanel(bool isInstant) { HidePanel(Panels::SafeAwareLocation, isInstant); }
    void HideSafeLocationPanel(bool isInstant) { HidePanel(Panels::SafeLocation, isInstant); }
    void HideDangerousAreasPanel(bool isInstant) { HidePanel(Panels::DangerousAreas, isInstant); }
    void HidePrivatePropertyPanel(bool isInstant) { HidePanel(Panels::PrivateProperty, isInstant); }
    void HideDrivingPanel(bool isInstant) { HidePanel(Panels::Driving, isInstant); }
    void HideDeviceLocationPermissionPanel(bool isInstant) {
        HidePanel(Panels::DeviceLocationPermission, isInstant);
    }
    void HideAppLocationPermissionPanel(bool isInstant) {
        HidePanel(Panels::AppLocationPermission, isInstant);
    }
    void HideAppLocationPermissionDeniedPanel(bool isInstant) {
        HidePanel(Panels::AppLocationPermissionDenied, isInstant);
    }
    void HideCameraPermissionDeniedPanel(bool isInstant) {
        HidePanel(Panels::CameraPermissionDenied, isInstant);
    }
    void HideCameraPermissionDontAskPanel(bool isInstant) {
        HidePanel(Panels::CameraPermissionDontAsk, isInstant);
    }
    void HideNoConnectionPanel(bool isInstant) { HidePanel(Panels::NoConnection, isInstant); }
    // A timed panel shown outside the queue: it fades in and, after `delay`, out again.
    void ShowHideSafeLocationPanel(float delay) { StartTimed(Panels::SafeLocation, delay, 0); }
    void ShowHideDangerousAreasPanel(float delay) { StartTimed(Panels::DangerousAreas, delay, 0); }
    void ShowHidePrivatePropertyPanel(float delay) { StartTimed(Panels::PrivateProperty, delay, 0); }

    // Buttons; without the legacy permissions component in the scene they log and do nothing.
    void OnDeviceSettingsClicked();
    void OnAppSettingsClicked();
    void OnRetryLocationPermissionClicked();
    void OnRetryCameraPermissionClicked();
    // Stops the permission requests, clears the panels and has the legacy host bridge clean up the
    // scene ("True").
    void OnExitClicked();

    // The legacy permissions component's side.
    void ShowPanel(Panel panel) override;
    void HidePanel(Panel panel, bool isInstant) override;
    void ShowDeviceLocationMessage() override;
    void HideActiveMessage() override;

    void WhenCreated() override;
    void WhenStarted() override;

private:
    static bool IsSafetyPanel(Panels panel);
    static bool IsTimedPanel(Panels panel);
    static Panels FromPermissionPanel(Panel panel);

    void SetLocalizationTexts();
    void FadeInPanel(Panels panel);
    // Fades the panel out and raises its closed event (the driving panel may start the reward
    // fetch).
    void FadeOutPanel(Panels panel, bool isInstant);
    void StartTimed(Panels panel, float delay, int activation);
    // activation: the activation it belongs to (0: shown outside the queue).
    engine::Routine ShowHidePanelCR(Panels panel, float delay, int activation);
    void SetBackgroundBlocking(bool blocking);
    host::Permissions* PermissionsFor(const char* button);

    bool _enableDangerAlerts = true;
    std::array<engine::Ref<CanvasFader>, 12> _faders;
    engine::Ref<host::Permissions> permissions;
    engine::Ref<engine::Image> image_background;
    std::deque<WarningPanelItem> PanelsToShow;
    Panels _activePanel = Panels::None;
    engine::Delegate<void()> onClosedCallback;
    std::array<Panels, 3> randomPanels{Panels::SafeLocation, Panels::DangerousAreas, Panels::PrivateProperty};
    int panelIndex = 0;
    // Counts activations, so a timed routine can tell its panel is no longer the active one even
    // when the same panel became active again.
    int _activation = 0;
};

}  // namespace core
