#pragma once
#include <string>

#include "engine/core/Delegate.h"

namespace core {

// The app's two shared message boxes (the prompt manager's one-button `MessageBoxUI` and
// two-button `MessageBoxYesNoUI`) as the legacy message manager fills and hides them. The
// manager uses the app controller's prompt manager (PromptManagerMessageBoxes) unless another
// set is handed over here.
class ILegacyMessageBoxes {
public:
    using Callback = engine::Delegate<void()>;

    virtual ~ILegacyMessageBoxes() = default;

    // The one-button box: a fresh parameter record with the continue button (and so the curtain)
    // hidden, the message, the font size and the background flag, the rest at its defaults;
    // applied, then faded in.
    virtual void ShowMessageBox(const std::string& message, float fontSize, bool backgroundVisible) = 0;
    // The two-button box: a fresh parameter record with the message, background flag, yes and no
    // captions and font size, applied; its yes and no callbacks replaced by `onYes` and `onNo`;
    // then faded in.
    virtual void ShowMessageBoxYesNo(const std::string& message, float fontSize, bool backgroundVisible,
                                     const std::string& yesText, const std::string& noText, Callback onYes,
                                     Callback onNo) = 0;
    // Immediate hides.
    virtual void HideMessageBox() = 0;
    virtual void HideMessageBoxYesNo() = 0;

    // The set handed over for the current engine, or null. The caller keeps it alive (or hands
    // over null) while the engine runs.
    static ILegacyMessageBoxes* Current();
    static void SetCurrent(ILegacyMessageBoxes* boxes);
};

}  // namespace core
