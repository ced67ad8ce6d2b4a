/*
 * Forwards the legacy message-box calls to the prompt manager's two shared boxes. A show finds its
 * box, fills a fresh `Parameters` record, applies it and then starts the fade-in; the two-button
 * show hands over its callbacks in between. No box pointer is kept between calls, so each call
 * works on whatever box the prompt manager returns at that moment.
 */
#include "core/ui/legacy/PromptManagerMessageBoxes.h"

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/messages/MessageBoxYesNoUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "engine/core/Log.h"

namespace core {

namespace {

IPromptManagerUI* PromptManager() {
    IAppController* controller = backend::BackendServices::GetAppController();
    return controller ? controller->GetUIPromptManager() : nullptr;
}

MessageBoxUI* OneButtonBox() {
    IPromptManagerUI* prompts = PromptManager();
    return prompts ? prompts->GetMessageBoxUI() : nullptr;
}

MessageBoxYesNoUI* TwoButtonBox() {
    IPromptManagerUI* prompts = PromptManager();
    return prompts ? prompts->GetMessageBoxYesNoUI() : nullptr;
}

}  // namespace

void PromptManagerMessageBoxes::ShowMessageBox(const std::string& message, float fontSize,
                                               bool backgroundVisible) {
    MessageBoxUI* box = OneButtonBox();
    if (!box) {
        engine::Debug::LogError("MessageManager: the prompt manager's message box is missing; \"" + message +
                                "\" is not shown");
        return;
    }
    MessageBoxUI::Parameters parameters;
    // Without the button the curtain goes too, since the box switches both together. The button
    // text and the dismissal time keep the record's defaults; that time is -1, so no timer starts
    // and the box stays up until something hides it.
    parameters.flagContinueButtonVisible = false;
    parameters.message = message;
    parameters.fontSize = fontSize;
    parameters.flagBackgroundVisible = backgroundVisible;
    box->SetParameters(parameters);
    box->ShowTween();
}

void PromptManagerMessageBoxes::ShowMessageBoxYesNo(const std::string& message, float fontSize,
                                                    bool backgroundVisible, const std::string& yesText,
                                                    const std::string& noText, Callback onYes,
                                                    Callback onNo) {
    MessageBoxYesNoUI* box = TwoButtonBox();
    if (!box) {
        engine::Debug::LogError("MessageManager: the prompt manager's two-button message box is missing; \"" +
                                message + "\" is not shown");
        return;
    }
    MessageBoxYesNoUI::Parameters parameters;
    parameters.message = message;
    parameters.flagBackgroundVisible = backgroundVisible;
    parameters.yesText = yesText;
    parameters.noText = noText;
    parameters.fontSize = fontSize;
    box->SetParameters(parameters);
    // `SetParameters` leaves the callbacks alone, so those of an earlier use are replaced here,
    // before the fade-in starts. With an empty callback a press on that button does nothing.
    box->OnYes = std::move(onYes);
    box->OnNo = std::move(onNo);
    box->ShowTween();
}

void PromptManagerMessageBoxes::HideMessageBox() {
    // `Hide` and not `HideTween`: the box goes at once, without a fade-out.
    if (MessageBoxUI* box = OneButtonBox()) box->Hide();
}

void PromptManagerMessageBoxes::HideMessageBoxYesNo() {
    if (MessageBoxYesNoUI* box = TwoButtonBox()) box->Hide();
}

}  // namespace core
