/*
 * Builds the prompt canvas and lets callers find, query and hide prompts through one object.
 * `BuildLayout` creates the panels and stores a reference to each in the manager's fields; `Setup`
 * later goes through those fields, sets each prompt up and records it in `prompts`, the list that
 * `GetPrompt`, `IsPromptVisible` and `HideAll` work from. The layout therefore has to be built
 * before `Setup`, and those three find nothing before set-up or after clean-up. The message boxes
 * and the warning prompts are kept outside that list and have getters of their own.
 */
#include "core/ui/prompts/PromptManagerUI.h"

#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/messages/MessageBoxYesNoUI.h"
#include "core/ui/panels/PanelLayout.h"
#include "core/ui/prompts/PromptAppLocationPermissionUI.h"
#include "core/ui/prompts/PromptCameraPermissionDeniedUI.h"
#include "core/ui/prompts/PromptCameraPermissionDontAskUI.h"
#include "core/ui/prompts/PromptDangerousAreasUI.h"
#include "core/ui/prompts/PromptDeviceLocationPermissionUI.h"
#include "core/ui/prompts/PromptDrivingUI.h"
#include "core/ui/prompts/PromptLocationPermissionDeniedUI.h"
#include "core/ui/prompts/PromptNoConnectionUI.h"
#include "core/ui/prompts/PromptPrivatePropertyUI.h"
#include "core/ui/prompts/PromptSafeAwareLocationUI.h"
#include "core/ui/prompts/PromptSafeLocationUI.h"
#include "core/ui/warnings/WarningPromptsUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"

namespace core {

PromptManagerUI::PromptManagerUI(const PromptManagerUI& other) = default;

// Needs a current engine: without one, nothing is registered and nothing is logged.
void PromptManagerUI::RegisterTemplate() {
    if (engine::Engine* e = engine::Engine::CurrentOrNull())
        e->GetTemplates().Register(TemplateName, &BuildLayout);
}

void PromptManagerUI::BuildLayout(engine::SceneObject& root) {
    PanelLayout::MakeCanvas(root, CanvasSortingOrder);
    engine::Transform* t = root.GetTransform();
    // Children draw in this order: the boxes come last, over any prompt.
    auto* safeAware = PromptSafeAwareLocationUI::Create(t);
    auto* safe = PromptSafeLocationUI::Create(t);
    auto* dangerous = PromptDangerousAreasUI::Create(t);
    auto* privateProperty = PromptPrivatePropertyUI::Create(t);
    auto* driving = PromptDrivingUI::Create(t);
    auto* deviceLocation = PromptDeviceLocationPermissionUI::Create(t);
    auto* appLocation = PromptAppLocationPermissionUI::Create(t);
    auto* noConnection = PromptNoConnectionUI::Create(t);
    auto* locationDenied = PromptLocationPermissionDeniedUI::Create(t);
    auto* cameraDenied = PromptCameraPermissionDeniedUI::Create(t);
    auto* cameraDontAsk = PromptCameraPermissionDontAskUI::Create(t);
    auto* box = MessageBoxUI::Create(t);
    auto* boxYesNo = MessageBoxYesNoUI::Create(t);

    // The fields filled here are what `Setup` reads. A new prompt needs three matching lines: its
    // `Create` above, its field here and its `PromptAdd` in `Setup`. Without the last two it would
    // exist on the canvas but not be set up or registered by the manager.
    auto* manager = root.AddComponent<PromptManagerUI>();
    manager->uiPromptSafeAwareLocation = safeAware;
    manager->uiPromptSafeLocation = safe;
    manager->uiPromptDangerousAreas = dangerous;
    manager->uiPromptPrivateProperty = privateProperty;
    manager->uiPromptDriving = driving;
    manager->uiPromptDeviceLocationPermission = deviceLocation;
    manager->uiPromptAppLocationPermission = appLocation;
    manager->uiPromptNoConnection = noConnection;
    manager->uiPromptLocationPermissionDenied = locationDenied;
    manager->uiPromptCameraPermisisonDenied = cameraDenied;
    manager->uiPromptCameraPermisisonDontAsk = cameraDontAsk;
    manager->_messageBoxUI = box;
    manager->_messageBoxYesNoUI = boxYesNo;
}

void PromptManagerUI::Setup() {
    ComponentSetup::Setup();
    // Starts an empty list even if one is left from an earlier set-up; otherwise each key would
    // count as registered twice. It must exist before the first `PromptAdd`, which dereferences it
    // unchecked.
    prompts.emplace();
    PromptAdd(uiPromptSafeAwareLocation.Get(), "uiPromptSafeAwareLocation");
    PromptAdd(uiPromptSafeLocation.Get(), "uiPromptSafeLocation");
    PromptAdd(uiPromptDangerousAreas.Get(), "uiPromptDangerousAreas");
    PromptAdd(uiPromptPrivateProperty.Get(), "uiPromptPrivateProperty");
    PromptAdd(uiPromptDriving.Get(), "uiPromptDriving");
    PromptAdd(uiPromptDeviceLocationPermission.Get(), "uiPromptDeviceLocationPermission");
    PromptAdd(uiPromptAppLocationPermission.Get(), "uiPromptAppLocationPermission");
    PromptAdd(uiPromptNoConnection.Get(), "uiPromptNoConnection");
    PromptAdd(uiPromptLocationPermissionDenied.Get(), "uiPromptLocationPermissionDenied");
    PromptAdd(uiPromptCameraPermisisonDenied.Get(), "uiPromptCameraPermisisonDenied");
    PromptAdd(uiPromptCameraPermisisonDontAsk.Get(), "uiPromptCameraPermisisonDontAsk");
    WarningPromptsSetup();
    MessageBoxSetup();
    MessageBoxYesNoSetup();
}

// `field` serves the log messages only. The prompt is set up before its key is checked, so one
// whose key is taken is still hidden, but it is not listed, and `GetPrompt`, `IsPromptVisible` and
// `HideAll` pass it by. The first to claim a key keeps it: with two prompts under "a",
// `GetPrompt("a")` returns the one added first.
void PromptManagerUI::PromptAdd(PromptUI* prompt, const char* field) {
    if (!prompt) {
        engine::Debug::LogError(std::string("PromptManagerUI: no prompt laid out in ") + field + "; skipped");
        return;
    }
    prompt->Setup();
    std::string key = prompt->Key();
    for (const Registration& r : *prompts) {
        if (r.key == key) {
            engine::Debug::LogError("PromptManagerUI: the key \"" + key + "\" is registered twice; " + field +
                                    " skipped");
            return;
        }
    }
    prompts->push_back({std::move(key), prompt});
}

void PromptManagerUI::Cleanup() {
    ComponentSetup::Cleanup();
    // From here on lookups return null or false. The prompt fields keep their references, so a
    // later `Setup` can register the same prompts again.
    prompts.reset();
    WarningPromptsCleanup();
    MessageBoxCleanup();
    MessageBoxYesNoCleanup();
}

void PromptManagerUI::WarningPromptsSetup() {
    engine::SceneObject* own = GetSceneObject();
    // With no owning object there is nothing to put the component on, and `uiWarningPrompts` stays
    // as it was.
    if (!own) return;
    // A manager set up again reuses the component it made before.
    WarningPromptsUI* warnings = own->GetComponent<WarningPromptsUI>();
    if (!warnings) warnings = own->AddComponent<WarningPromptsUI>();
    uiWarningPrompts = warnings;
    warnings->Setup();
}

void PromptManagerUI::WarningPromptsCleanup() {
    // Only the reference goes; the component stays on the manager's object, where the next
    // `WarningPromptsSetup` finds it.
    uiWarningPrompts = nullptr;
}

// A missing box does not stop the set-up: the error is logged, `Setup` goes on, and
// `GetMessageBoxUI` returns null to its callers.
void PromptManagerUI::MessageBoxSetup() {
    MessageBoxUI* box = _messageBoxUI.Get();
    if (!box) {
        engine::Debug::LogError("PromptManagerUI: no one-button message box laid out; skipped");
        return;
    }
    box->Setup();
    box->Hide();
}

void PromptManagerUI::MessageBoxCleanup() {
    _messageBoxUI = nullptr;
}

void PromptManagerUI::MessageBoxYesNoSetup() {
    MessageBoxYesNoUI* box = _messageBoxYesNoUI.Get();
    if (!box) {
        engine::Debug::LogError("PromptManagerUI: no two-button message box laid out; skipped");
        return;
    }
    box->Setup();
    box->Hide();
}

void PromptManagerUI::MessageBoxYesNoCleanup() {
    _messageBoxYesNoUI = nullptr;
}

MessageBoxUI* PromptManagerUI::GetMessageBoxUI() const {
    return _messageBoxUI.Get();
}

MessageBoxYesNoUI* PromptManagerUI::GetMessageBoxYesNoUI() const {
    return _messageBoxYesNoUI.Get();
}

IWarningPromptsUI* PromptManagerUI::GetWarningPrompts() const {
    return uiWarningPrompts.Get();
}

// Null means that the manager is not set up, that no prompt is registered under `key`, or that the
// registered reference is empty by now, so callers have to check the result.
IPromptUI* PromptManagerUI::GetPrompt(const std::string& key) const {
    if (!prompts) return nullptr;
    for (const Registration& r : *prompts)
        if (r.key == key) return r.prompt.Get();
    return nullptr;
}

// Looks at the registered prompts only: an open message box or warning does not count.
bool PromptManagerUI::IsPromptVisible() const {
    if (!prompts) return false;
    for (const Registration& r : *prompts)
        if (PromptUI* p = r.prompt.Get(); p && p->IsVisible()) return true;
    return false;
}

void PromptManagerUI::HideAll() {
    if (!prompts) return;
    // A copy: a hide handler may set the manager up or clean it up.
    std::vector<Registration> snapshot = *prompts;
    // `Hide` is called instead of `HidePrompt`, so this loop raises no `OnHidePrompt` and runs no
    // cycle callback. The pending hold of a `PromptHoldUI` is not cancelled either: when it runs
    // out it calls `HidePrompt`, which ends the cycle.
    for (const Registration& r : snapshot)
        if (PromptUI* p = r.prompt.Get()) p->Hide();
}

}  // namespace core
