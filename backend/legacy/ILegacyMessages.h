#pragma once
#include <string>

namespace backend {

// The legacy message manager (core_ui's MessageManager, a target above this one) as the legacy
// data manager shows and hides its typed messages. The manager registers itself here when it
// becomes the registered singleton; with none registered a show or hide does nothing.
class ILegacyMessages {
public:
    virtual ~ILegacyMessages() = default;

    // `type` is a value of the legacy message types (2 connection lost, restart the game; 3
    // connection lost, restart the app; 4 could not send to the database; …).
    virtual void ShowMessage(int type, bool showPanel, float fadeTime, bool forceShow, bool autoHide,
                             float showTime, int textSize) = 0;
    virtual void HideMessage(int type) = 0;
    // A message of free text (already translated).
    virtual void ShowCustomText(const std::string& customText, bool showPanel, float fadeTime, bool forceShow,
                                bool autoHide, float showTime, int textSize) = 0;

    // The registered manager of the current engine; null when none.
    static ILegacyMessages* Current();
    static void SetCurrent(ILegacyMessages* messages);

    // The legacy data manager's way of showing a message: the panel shown, a 0.25 s fade, not
    // auto-hidden, 5 s show time, text size 35; nothing when no manager is registered.
    static void Show(int type, bool forceShow = true);
    static void Hide(int type);
    // A free text the same way, forced and hidden again after its 5 s.
    static void ShowText(const std::string& customText);
};

}  // namespace backend
