/*
 * Runs one safety prompt per warning and moves a per-engine index on so that the next warning uses
 * the next key. A call stores its callback, picks the key at the index, finds that prompt through
 * the app controller's manager and starts it. When the prompt reports back, the index advances and
 * then the callback runs. If no prompt is found, the callback runs straight away.
 */
#include "core/ui/warnings/WarningPromptsUI.h"

#include "backend/web/BackendServices.h"
#include "core/AppConstants.h"
#include "core/IAppController.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace core {

namespace {

struct WarningPromptsStatics {
    int promptKeyIndex = 0;
};

// Null when there is no current engine; readers then fall back to index 0 and the increment does
// nothing.
WarningPromptsStatics* Statics() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<WarningPromptsStatics>() : nullptr;
}

}  // namespace

int WarningPromptsUI::PromptKeyIndex() {
    WarningPromptsStatics* s = Statics();
    return s ? s->promptKeyIndex : 0;
}

// The order here is the rotation order, and the increment wraps at a literal 3, so a change in the
// number of keys has to be made there too.
std::vector<std::string> WarningPromptsUI::promptKeys() const {
    return {AppConstants::Prompts::SafeLocation, AppConstants::Prompts::DangerousAreas,
            AppConstants::Prompts::PrivateProperty};
}

void WarningPromptsUI::Setup() {
    BaseUI::Setup();
    DependenciesSetup();
}

void WarningPromptsUI::Cleanup() {
    BaseUI::Cleanup();
    DependenciesCleanup();
}

void WarningPromptsUI::DependenciesSetup() {
    appController = backend::BackendServices::GetAppController();
    uiPromptManager = appController ? appController->GetUIPromptManager() : nullptr;
}

void WarningPromptsUI::DependenciesCleanup() {
    appController = nullptr;
    uiPromptManager = nullptr;
}

void WarningPromptsUI::Warning(engine::Delegate<void()> callback) {
    warningCallback = std::move(callback);
    WarningPrompt();
}

std::string WarningPromptsUI::GetPromptKey() const {
    std::vector<std::string> keys = promptKeys();
    if (keys.empty()) return {};
    int index = PromptKeyIndex();
    // The modulo keeps the index in range for an override with fewer keys: index 2 with two keys
    // picks key 0.
    return keys[static_cast<size_t>(index) % keys.size()];
}

void WarningPromptsUI::WarningPrompt() {
    // The manager is set up before the app controller hands it out; look again when it was not
    // there yet at set-up.
    if (!uiPromptManager) DependenciesSetup();
    std::string key = GetPromptKey();
    IPromptManagerUI* manager = uiPromptManager.Get();
    IPromptUI* prompt = manager ? manager->GetPrompt(key) : nullptr;
    if (!prompt) {
        engine::Debug::LogError("WarningPromptsUI: no prompt \"" + key + "\" to warn with; skipped");
        // Skips the increment, so the next warning tries the same key again.
        WarningDone();
        return;
    }
    prompt->Prompt(engine::Bind(this, &WarningPromptsUI::WarningPromptDone));
}

void WarningPromptsUI::WarningPromptDone() {
    WarningPromptIncrement();
    WarningDone();
}

void WarningPromptsUI::WarningPromptIncrement() {
    if (WarningPromptsStatics* s = Statics()) s->promptKeyIndex = (s->promptKeyIndex + 1) % 3;
}

void WarningPromptsUI::WarningDone() {
    if (warningCallback) warningCallback();
}

}  // namespace core
