#pragma once
#include "core/ui/legacy/ILegacyMessageBoxes.h"

namespace core {

// The shared message boxes of the app controller's prompt manager, looked up at every call: the
// legacy message manager's boxes unless another set was handed over. Without an app controller,
// prompt manager or box, a show logs an error and a hide does nothing.
class PromptManagerMessageBoxes : public ILegacyMessageBoxes {
public:
    void ShowMessageBox(const std::string& message, float fontSize, bool backgroundVisible) override;
    void ShowMessageBoxYesNo(const std::string& message, float fontSize, bool backgroundVisible,
                             const std::string& yesText, const std::string& noText, Callback onYes,
                             Callback onNo) override;
    void HideMessageBox() override;
    void HideMessageBoxYesNo() override;
};

}  // namespace core
