/*
 * Keeps one spinner shown for as long as the list of named contexts has entries. `Show` raises a
 * context's count, `Hide` and `ForceHide` take it down or remove it, and an emptied list hides the
 * spinner. After each change the trace label is rewritten if it still exists, which `WhenStarted`
 * and `DoSetBuildType` decide. The manager that becomes the singleton instance also serves the
 * legacy data manager as its spinner.
 */
#include "core/ui/spinners/SpinnerManager.h"

#include "backend/legacy/DatabaseManager.h"
#include "backend/legacy/DatabaseManagerConfig.h"
#include "core/ui/loading/UiLayout.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Text.h"

namespace core {

namespace {

void BuildSpinnerManager(engine::SceneObject& root) {
    layout::MakeRootCanvas(root, 900);
    engine::SceneObject* spinnerObject = layout::AddChild(root, "LoadingSpinnerUI");
    LoadingSpinnerUI* spinner = LoadingSpinnerUI::Build(*spinnerObject);
    engine::Text* trace = layout::AddText(root, "TextContexts", 28, {700, 400}, {-150, 700});
    trace->SetAlignment(engine::TextAnchor::UpperLeft);

    auto* manager = root.AddComponent<SpinnerManager>();
    manager->_spinner = spinner;
    manager->text_contexts = trace;
}

}  // namespace

void SpinnerManager::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, BuildSpinnerManager);
}

SpinnerManager::SpinnerManager(const SpinnerManager& other) = default;

void SpinnerManager::WhenStarted() {
    backend::DatabaseManager* database = backend::DatabaseManager::Instance();
    backend::DatabaseManagerConfig* config = database ? database->GetDatabaseManagerConfig().get() : nullptr;
    if (!config)
        engine::Debug::LogWarning(
            "SpinnerManager: no legacy data manager configuration; the context trace is off");
    // A missing configuration counts as trace off, and the null test comes first because the rest
    // reads from it.
    bool trace = config && config->buildType != backend::DatabaseManagerConfig::BuildType::Production &&
                 config->EnableSpinnerTrace;
    if (!trace) DestroyTrace();
    // Requests made before the first frame stay counted.
    RefreshContextDisplay();
}

void SpinnerManager::OnEnabled() {
    // Paired with the removal in `OnDisabled`, so a disabled manager does not react to build-type
    // changes.
    backend::DatabaseManager::OnBuildTypeSet() += engine::Bind(this, &SpinnerManager::DoSetBuildType);
}

void SpinnerManager::OnDisabled() {
    backend::DatabaseManager::OnBuildTypeSet() -= engine::Bind(this, &SpinnerManager::DoSetBuildType);
}

void SpinnerManager::DoSetBuildType(backend::DatabaseManagerConfig& config) {
    // Works in one direction only: the label's object is destroyed, so a later configuration with
    // the trace on does not bring it back.
    if (text_contexts && !config.EnableSpinnerTrace) DestroyTrace();
}

void SpinnerManager::DestroyTrace() {
    if (engine::Text* trace = text_contexts.Get()) engine::Destroy(trace->GetSceneObject());
    // Cleared at once, so `RefreshContextDisplay` stops writing to the label right after this
    // call.
    text_contexts = nullptr;
}

std::vector<std::pair<std::string, int>>::iterator SpinnerManager::Find(const std::string& context) {
    // A linear search that keeps the opening order of the list. The iterator holds only until
    // `contexts` is next added to or erased from.
    for (auto it = contexts.begin(); it != contexts.end(); ++it)
        if (it->first == context) return it;
    return contexts.end();
}

void SpinnerManager::Show(const std::string& context) {
    auto it = Find(context);
    if (it == contexts.end())
        contexts.emplace_back(context, 1);
    else
        ++it->second;
    _isVisible = true;
    if (LoadingSpinnerUI* spinner = _spinner.Get()) spinner->ShowTween();
    RefreshContextDisplay();
}

void SpinnerManager::Hide(const std::string& context) {
    auto it = Find(context);
    if (it != contexts.end()) {
        // The entry goes with its last request, so counts in the list stay at 1 or more and an
        // empty list means nothing is open. From a count of 2, one hide leaves 1 and the next
        // erases the entry.
        if (it->second <= 1)
            contexts.erase(it);
        else
            --it->second;
    }
    if (contexts.empty()) HideSpinner();
    RefreshContextDisplay();
}

void SpinnerManager::ForceHide(const std::string& context) {
    // Here an empty name means every context, while `Show` and `Hide` treat it as a name like any
    // other.
    if (context.empty()) {
        contexts.clear();
        HideSpinner();
    } else if (auto it = Find(context); it != contexts.end()) {
        contexts.erase(it);
        // Tested only after a context was really closed, so an unknown name leaves the spinner as
        // it is, unlike in `Hide`.
        if (contexts.empty()) HideSpinner();
    }
    RefreshContextDisplay();
}

void SpinnerManager::HideSpinner() {
    // The flag drops at once, while the spinner itself may still be fading out.
    _isVisible = false;
    if (LoadingSpinnerUI* spinner = _spinner.Get()) spinner->HideTween();
}

void SpinnerManager::RefreshContextDisplay() {
    engine::Text* trace = text_contexts.Get();
    if (!trace) return;
    std::string lines;
    for (const auto& [context, count] : contexts) lines += context + ": " + std::to_string(count) + "\n";
    trace->SetText(lines);
}

void SpinnerManager::WhenCreated() {
    Singleton::WhenCreated();
    // Checked after the base has run, so a manager that did not become the instance leaves the
    // legacy spinner alone.
    if (Instance() == this) backend::ILegacySpinner::SetCurrent(this);
}

void SpinnerManager::WhenDestroyed() {
    // Withdraws only its own registration; destroying another manager must not unhook the one in
    // use.
    if (backend::ILegacySpinner::Current() == this) backend::ILegacySpinner::SetCurrent(nullptr);
    Singleton::WhenDestroyed();
}

}  // namespace core
