#pragma once

namespace host {

// The app's warning panels and legacy message manager, as far as the legacy permissions component
// shows them. They are UI of a layer above this one, so that UI registers an engine object that
// implements this (Permissions::SetWarnings); without one the component logs and skips them.
class IPermissionWarnings {
public:
    enum class Panel {
        AppLocationPermission,
        AppLocationPermissionDenied,
        CameraPermissionDenied,
        CameraPermissionDontAsk
    };

    virtual ~IPermissionWarnings() = default;

    virtual void ShowPanel(Panel panel) = 0;
    // Hides the panel only when it is the one shown.
    virtual void HidePanel(Panel panel, bool isInstant) = 0;
    // Hides whichever panel is shown.
    virtual void HideActivePanel(bool isInstant) = 0;
    // The message CORE_LOCATION_SERVICES_DEVICE with its panel, a fade of 0.25 s, not forced,
    // not hidden by itself, a show time of 5 s and a text size of 35.
    virtual void ShowDeviceLocationMessage() = 0;
    virtual void HideActiveMessage() = 0;
};

}  // namespace host
