/*
 * Fills a dropdown with the loaded languages and switches the current language when an entry is
 * picked. A strings refresh calls RebuildDropdown, which starts a routine that refills two
 * parallel name lists and the options in one pass, so an option's index is also its index in both
 * lists. A pick comes back through OnLanguageChosen, which looks up the code by that index and
 * hands it to LocDictionary. The scene builder at the end makes the objects the component expects
 * to find.
 */
#include "devtools/tests/DropdownLanguageChangeDemo.h"

#include "core/ui/panels/PanelLayout.h"
#include "devtools/tests/DeveloperScenePanel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "host/localization/dictionary/LocDictionary.h"

namespace devtools {

// Code "en" with the name "English" gives "[en] English". The options and the caption both use it,
// so they read alike.
std::string DropdownLanguageChangeDemo::OptionText(const std::string& code, const std::string& displayName) {
    return "[" + code + "] " + displayName;
}

// A missing Dropdown is logged but does not stop the registration, so the name lists are still
// filled on a refresh. Setting started releases a rebuild routine that is waiting for it.
void DropdownLanguageChangeDemo::WhenStarted() {
    dropdown = GetComponent<engine::Dropdown>();
    if (!dropdown) engine::Debug::LogError("DropdownLanguageChangeDemo: no Dropdown on " + GetSceneObject()->Name());
    RegisterForStringsRefresh();
    started = true;
}

void DropdownLanguageChangeDemo::WhenDestroyed() {
    if (registeredForRefresh) host::LocDictionary::OnStringsRefreshed().RemoveAll(this);
    registeredForRefresh = false;
}

// The flag keeps a repeated call from adding a second handler, and it tells WhenDestroyed whether
// there is one to remove.
void DropdownLanguageChangeDemo::RegisterForStringsRefresh() {
    if (registeredForRefresh) return;
    host::LocDictionary::OnStringsRefreshed() += engine::Bind(this, &DropdownLanguageChangeDemo::OnStringsRefreshed);
    registeredForRefresh = true;
}

void DropdownLanguageChangeDemo::OnStringsRefreshed(host::LocDictionary*, const std::string&) { RebuildDropdown(); }

void DropdownLanguageChangeDemo::RebuildDropdown() {
    // A refresh that arrives while the routine still waits for the start needs no second run,
    // because the languages are read only after that wait.
    if (RebuildDropdownCR.IsRunning()) return;
    RebuildDropdownCR = StartRoutine(RebuildDropdownRoutine());
}

engine::Routine DropdownLanguageChangeDemo::RebuildDropdownRoutine() {
    while (!started) co_await engine::NextFrame{};
    // Nothing below suspends the routine, so the lists and the options change together within one
    // step.
    languageNames.clear();
    languageDisplayNames.clear();
    std::vector<engine::Dropdown::OptionData> options;
    for (const auto& [code, displayName] : host::LocDictionary::LoadedLanguages()) {
        languageNames.push_back(code);
        languageDisplayNames.push_back(displayName);
        options.emplace_back(OptionText(code, displayName));
    }
    if (engine::Dropdown* d = dropdown.Get()) {
        d->SetOptions(std::move(options));
        // Selected without raising the choice: a rebuild alone must not switch the language.
        d->SetValueWithoutNotify(0);
        // Assigned rather than added, so repeated rebuilds leave one handler in place.
        d->onValueChanged = engine::Bind(this, &DropdownLanguageChangeDemo::OnLanguageChosen);
    }
    RebuildDropdownCR = {};
}

// With three languages, indexes 0 to 2 are accepted, while -1 or 3 is logged and changes nothing.
void DropdownLanguageChangeDemo::OnLanguageChosen(int index) {
    if (index < 0 || index >= static_cast<int>(languageNames.size())) {
        engine::Debug::LogWarning("DropdownLanguageChangeDemo: no language at option " + std::to_string(index));
        return;
    }
    // Copied: the switch rebuilds the lists.
    const std::string code = languageNames[index];
    const std::string displayName = languageDisplayNames[index];
    host::LocDictionary::SetCurrentLanguage(code);
    // Written after the switch and from the copies, so the text does not depend on what the lists
    // hold by then.
    if (engine::Dropdown* d = dropdown.Get())
        if (engine::Text* caption = d->CaptionText()) caption->SetText(OptionText(code, displayName));
}


namespace {

void BuildDropdownScene(engine::Scene) {
    engine::Transform* ui = DeveloperScenePanel::Canvas("DropdownLanguageChangeDemoUI")->GetTransform();
    engine::SceneObject* box = core::PanelLayout::Box(ui, "Dropdown", {0, 200}, {700, 110});
    core::PanelLayout::AddImage(box, {0.95f, 0.95f, 0.95f, 1});
    auto* dropdown = box->AddComponent<engine::Dropdown>();
    dropdown->SetCaptionText(core::PanelLayout::Label(box->GetTransform(), "Label", "", "", 40, {0, 0}, {680, 100}));
    // The list: one toggle item per option, copied from the inactive template.
    engine::SceneObject* list = core::PanelLayout::Box(box->GetTransform(), "Template", {0, -300}, {700, 500});
    engine::SceneObject* item = core::PanelLayout::Box(list->GetTransform(), "Item", {0, 200}, {700, 100});
    item->AddComponent<engine::Toggle>();
    dropdown->SetItemText(core::PanelLayout::Label(item->GetTransform(), "Item Label", "", "", 40, {0, 0}, {680, 100}));
    dropdown->SetTemplate(core::PanelLayout::RectOf(list));
    list->SetActive(false);
    // Must sit on the same object as the Dropdown, because WhenStarted looks for it with
    // GetComponent.
    box->AddComponent<DropdownLanguageChangeDemo>();
}

}  // namespace

// A repeated call does nothing. The builder is handed over here, not run.
void DropdownLanguageChangeDemo::RegisterScene() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, BuildDropdownScene);
}

}  // namespace devtools
