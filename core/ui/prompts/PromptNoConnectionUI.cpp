/*
 * Checks for a connection and keeps asking the player until there is one. The loop runs through
 * the prompt's own cycle: a failed check calls `Prompt` with `InternetConnectionPromptDone` as the
 * callback, OK fades the prompt out, and the end of that cycle starts the next check.
 * `ClearPrompt` or `Cleanup` breaks the loop, since both drop the callback.
 */
#include "core/ui/prompts/PromptNoConnectionUI.h"

#include "backend/offline/OfflineManager.h"
#include "backend/web/BackendServices.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace core {

PromptNoConnectionUI::PromptNoConnectionUI(const PromptNoConnectionUI& other) = default;

PromptNoConnectionUI* PromptNoConnectionUI::Create(engine::Transform* parent) {
    engine::SceneObject* panel =
        PanelLayout::PromptPanel(parent, "PromptNoConnectionUI", "CORE_NO_CONNECTION_MESSAGE",
                                 "no internet connection. please check your connection and try again.");
    auto* prompt = panel->AddComponent<PromptNoConnectionUI>();
    prompt->buttonOk = PanelLayout::AddButton(panel->GetTransform(), "ButtonOk", "CORE_NO_CONNECTION_SUBMIT",
                                              "try again", {0, -300});
    return prompt;
}

void PromptNoConnectionUI::Setup() {
    PromptUI::Setup();
    SubscribeButton(buttonOk.Get(), "ButtonOk", engine::Bind(this, &PromptNoConnectionUI::DoButtonOkClick));
}

void PromptNoConnectionUI::Cleanup() {
    PromptUI::Cleanup();
    ClearButton(buttonOk.Get());
}

// The store's answer is final when a store exists: the backend is not asked as well, even if the
// store reports offline.
bool PromptNoConnectionUI::IsInternetConnection() const {
    if (backend::OfflineManager* store = backend::OfflineManager::Instance())
        return store->HasInternetConnection();
    return backend::BackendServices::HasInternetConnection();
}

void PromptNoConnectionUI::InternetConnectionVerify() {
    if (IsInternetConnection())
        InternetConnectionVerifyDone();
    else
        InternetConnectionError();
}

void PromptNoConnectionUI::InternetConnectionVerifyDone() {
    EventInternetConnectionVerified();
}

void PromptNoConnectionUI::EventInternetConnectionVerified() {
    if (onInternetConnectionVerified) onInternetConnectionVerified();
}

void PromptNoConnectionUI::InternetConnectionError() {
    InternetConnectionPrompt();
}

void PromptNoConnectionUI::InternetConnectionPrompt() {
    // Starting the prompt replaces any callback still waiting from an earlier `Prompt` call, so
    // only the newest check continues.
    Prompt(engine::Bind(this, &PromptNoConnectionUI::InternetConnectionPromptDone));
}

void PromptNoConnectionUI::InternetConnectionPromptDone() {
    InternetConnectionVerifyRetry();
}

void PromptNoConnectionUI::InternetConnectionVerifyRetry() {
    InternetConnectionVerify();
}

// `onOk` only tells the owner about the press. The new check does not depend on it: it comes from
// the cycle's callback after the fade out.
void PromptNoConnectionUI::DoButtonOkClick() {
    HidePrompt();
    if (onOk) onOk();
}

}  // namespace core
