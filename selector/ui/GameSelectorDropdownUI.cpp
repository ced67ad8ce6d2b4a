/*
 * Builds the game selector's settings dropdown and passes its taps on to the owner.
 * `BuildDropdown`, registered as the template's builder, creates the hidden panel and links rows,
 * buttons and title to the component. `Setup` then localizes the title and connects the rows and
 * close buttons to handlers here, and `Cleanup` undoes this. A tap goes from the row to its
 * handler, which clears highlights and then calls the owner's callback; the setters carry states
 * the other way, from the owner to the rows. The linked parts may be missing, so they are checked
 * before use.
 */
#include "selector/ui/GameSelectorDropdownUI.h"

#include <vector>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "host/localization/LocString.h"
#include "selector/ui/GameSelectorSettingsOptionUI.h"

namespace selector {

namespace {

struct RowSpec {
    const char* name;
    // Copied to the row's `optionLabelKey`, from which the row takes its localized title.
    const char* key;
    const char* english;
};

// The rows' own texts follow their keys at `Setup`; the English text is the laid-out default.
constexpr RowSpec kRows[] = {
    {"AudioToggleButton", "CORE_GAMESELECTOR_SETTINGS_SOUND", "sound"},
    {"ARModeButton", "CORE_GAMESELECTOR_SETTINGS_ARMODE", "AR mode"},
    {"OfflineModeButton", "CORE_GAMESELECTOR_SETTINGS_OFFLINE", "offline games"},
    {"LogOutButton", "CORE_GAMESELECTOR_SETTINGS_LOGINOUT", "log in"},
    {"EditAvatarButton", "CORE_GAMESELECTOR_SETTINGS_EDITAVATAR", "edit avatar"},
};

// Registers the row template on first use, so building a dropdown does not depend on someone
// having done it before. Returns null if the template gives no object; the dropdown's link then
// stays empty and later code skips that row.
GameSelectorSettingsOptionUI* MakeRow(engine::Transform* parent, const RowSpec& spec) {
    if (!engine::Engine::Current().GetTemplates().Has(GameSelectorSettingsOptionUI::TemplateName))
        GameSelectorSettingsOptionUI::RegisterTemplate();
    engine::SceneObject* o = engine::InstantiateTemplate(GameSelectorSettingsOptionUI::TemplateName, parent);
    if (!o) return nullptr;
    o->SetName(spec.name);
    auto* row = o->GetComponent<GameSelectorSettingsOptionUI>();
    row->optionLabelKey = spec.key;
    if (engine::Text* title = row->labelOptionTitle.Get()) title->SetText(spec.english);
    return row;
}

void BuildDropdown(engine::SceneObject& root) {
    using core::PanelLayout;
    // The root may arrive without a rect, and the layout call below needs one.
    if (!PanelLayout::RectOf(&root)) root.AddComponent<engine::RectTransform>();
    PanelLayout::RectOf(&root)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Starts transparent and deaf to input, so a dropdown that has not been opened does not
    // swallow taps meant for the screen behind it.
    auto* group = root.AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);

    // Taps beside the panel close it.
    engine::SceneObject* outside = PanelLayout::FullScreen(root.GetTransform(), "ClosePanelButtonOutside");
    PanelLayout::AddImage(outside, {0, 0, 0, 0.4f});
    auto* closeOutside = outside->AddComponent<engine::Button>();

    engine::SceneObject* panel = PanelLayout::Box(root.GetTransform(), "Panel", {0, 300}, {700, 900});
    PanelLayout::AddImage(panel, {0.08f, 0.09f, 0.13f, 1});
    engine::Text* title =
        PanelLayout::Label(panel->GetTransform(), "LabelSettingsTitle", "", "Game Settings", 44, {0, 380}, {560, 90});
    auto* closeButton = PanelLayout::AddButton(panel->GetTransform(), "ClosePanelButton", "", "X", {300, 380},
                                               {80, 80});

    engine::SceneObject* rows = PanelLayout::Box(panel->GetTransform(), "Options", {0, -40}, {640, 700});
    // Rows keep their own heights and are stacked 10 apart, and the fitter sizes the box to the
    // result. Five rows have four gaps, so spacing adds 40 units.
    auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildControlHeight(false);
    rows->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);

    std::vector<GameSelectorSettingsOptionUI*> made;
    for (const RowSpec& spec : kRows) made.push_back(MakeRow(rows->GetTransform(), spec));

    auto* dropdown = root.AddComponent<GameSelectorDropdownUI>();
    // Rows are picked by their position in `kRows`, so adding, removing or moving an entry there
    // means changing these indexes too; otherwise a row's taps would reach the wrong handler.
    dropdown->audioToggleButton = made[0];
    dropdown->arModeButton = made[1];
    dropdown->offlineModeButton = made[2];
    dropdown->logOutButton = made[3];
    dropdown->editAvatarButton = made[4];
    dropdown->closePanelButton = closeButton;
    dropdown->closePanelButtonOutside = closeOutside;
    dropdown->labelSettingsTitle = title;
}

// Switches the row's whole scene object, not just its look. A missing row is ignored.
void SetRowVisible(const engine::Ref<GameSelectorSettingsOptionUI>& row, bool visible) {
    if (GameSelectorSettingsOptionUI* r = row.Get())
        if (engine::SceneObject* o = r->GetSceneObject()) o->SetActive(visible);
}

void SetRowState(const engine::Ref<GameSelectorSettingsOptionUI>& row, bool value) {
    if (GameSelectorSettingsOptionUI* r = row.Get()) r->SetSettingsOptionActive(value);
}

// Switches every fitter off and on again, one per frame, so the panel is measured anew.
engine::Routine ForceContentFitterUpdates(std::vector<engine::Ref<engine::ContentSizeFitter>> fitters) {
    // The list is taken by value because the routine outlives the `Show` call that started it.
    // Three fitters take three frames, in list order.
    for (auto& fitter : fitters) {
        co_await engine::NextFrame{};
        // Looked up again after the wait, since the fitter may have been destroyed in the
        // meantime.
        if (engine::ContentSizeFitter* f = fitter.Get()) {
            f->SetEnabled(false);
            f->SetEnabled(true);
        }
    }
}

}  // namespace

// Stores only the builder; it has to run before the template is first instantiated.
void GameSelectorDropdownUI::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, BuildDropdown);
}

// Copies the base and the links to the parts, but not the title's `LocString` or the owner's
// callbacks. A copy therefore needs its own `Setup` and its own listeners.
GameSelectorDropdownUI::GameSelectorDropdownUI(const GameSelectorDropdownUI& other)
    : core::TweenFadeUI(other),
      audioToggleButton(other.audioToggleButton),
      arModeButton(other.arModeButton),
      offlineModeButton(other.offlineModeButton),
      logOutButton(other.logOutButton),
      editAvatarButton(other.editAvatarButton),
      closePanelButton(other.closePanelButton),
      closePanelButtonOutside(other.closePanelButtonOutside),
      labelSettingsTitle(other.labelSettingsTitle) {}

// Defined here, where `LocString` is a complete type, as destroying `titleLOC` requires.
GameSelectorDropdownUI::~GameSelectorDropdownUI() = default;

// Running it again is allowed for: the title text is made anew, row handlers are overwritten and
// the close handler is added only once.
void GameSelectorDropdownUI::Setup() {
    core::TweenFadeUI::Setup();
    titleLOC = std::make_unique<host::LocString>("CORE_GAMESELECTOR_SETTINGSTITLE", "Game Settings");
    if (engine::Text* title = labelSettingsTitle.Get()) title->SetText(titleLOC->ToString());
    SetupOptions();
}

void GameSelectorDropdownUI::SetupOptions() {
    for (auto* row : {&audioToggleButton, &arModeButton, &offlineModeButton, &logOutButton, &editAvatarButton})
        if (GameSelectorSettingsOptionUI* r = row->Get()) r->Setup();
    // Assigned, not added: the dropdown is the rows' only listener.
    if (auto* r = audioToggleButton.Get())
        r->OnSettingsOptionToggled = engine::Bind(this, &GameSelectorDropdownUI::DoAudioButtonSelected);
    if (auto* r = arModeButton.Get())
        r->OnSettingsOptionToggled = engine::Bind(this, &GameSelectorDropdownUI::DoARModeButtonSelected);
    if (auto* r = offlineModeButton.Get())
        r->OnSettingsOptionToggled = engine::Bind(this, &GameSelectorDropdownUI::DoOfflineModeButtonSelected);
    if (auto* r = logOutButton.Get())
        r->OnSettingsOptionToggled = engine::Bind(this, &GameSelectorDropdownUI::DoLogOutButtonSelected);
    if (auto* r = editAvatarButton.Get())
        r->OnSettingsOptionToggled = engine::Bind(this, &GameSelectorDropdownUI::DoEditAvatarButtonSelected);
    // The X and the area beside the panel share one handler. Adding it once keeps a repeated
    // `Setup` from making a single tap close the panel twice.
    for (auto* button : {&closePanelButton, &closePanelButtonOutside})
        if (engine::Button* b = button->Get())
            engine::AddOnce(b->onClick,
                            engine::Bind(this, &GameSelectorDropdownUI::DoCloseSettingsPanelSelected));
}

void GameSelectorDropdownUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    CleanupOptions();
    titleLOC.reset();
}

// Mirrors `SetupOptions`: a button or row linked there must be released here as well, or it could
// still call into a dropdown that has been cleaned up.
void GameSelectorDropdownUI::CleanupOptions() {
    for (auto* row : {&audioToggleButton, &arModeButton, &offlineModeButton, &logOutButton, &editAvatarButton})
        if (GameSelectorSettingsOptionUI* r = row->Get()) {
            r->Cleanup();
            r->OnSettingsOptionToggled = nullptr;
        }
    // Only this dropdown's handler is taken off; other listeners on the buttons stay. Binding the
    // same object and method again gives an equal delegate, which is how the removal finds it.
    for (auto* button : {&closePanelButton, &closePanelButtonOutside})
        if (engine::Button* b = button->Get())
            b->onClick -= engine::Bind(this, &GameSelectorDropdownUI::DoCloseSettingsPanelSelected);
}

// The base starts the display first. The new measuring runs as a routine over the next frames, so
// it is skipped when the object is not active in the hierarchy.
void GameSelectorDropdownUI::Show() {
    core::TweenFadeUI::Show();
    engine::SceneObject* object = GetSceneObject();
    if (!object || !object->ActiveInHierarchy()) return;
    std::vector<engine::Ref<engine::ContentSizeFitter>> fitters;
    for (engine::ContentSizeFitter* f : GetComponentsInChildren<engine::ContentSizeFitter>(true))
        fitters.emplace_back(f);
    if (!fitters.empty()) StartRoutine(ForceContentFitterUpdates(std::move(fitters)));
}

// Closes with the same fade as the close buttons, but does not call `OnCloseButtonPressed` here.
void GameSelectorDropdownUI::DoClickHardwareBackButton() {
    core::TweenFadeUI::DoClickHardwareBackButton();
    HideTween();
}

// The owner pushes its current states in through these four setters; a missing row is ignored.
void GameSelectorDropdownUI::SetDropdownAudioState(bool value) { SetRowState(audioToggleButton, value); }
void GameSelectorDropdownUI::SetDropdownARModeState(bool value) { SetRowState(arModeButton, value); }
void GameSelectorDropdownUI::SetDropdownOfflineModeState(bool value) { SetRowState(offlineModeButton, value); }
void GameSelectorDropdownUI::SetDropdownLogInOutButtonState(bool value) { SetRowState(logOutButton, value); }

// Editing the avatar and offline games are offered only to a signed-in user. The sound, AR and
// log-in rows are left as they are.
void GameSelectorDropdownUI::SetUserAuthorization(bool signedIn) {
    SetRowVisible(editAvatarButton, signedIn);
    SetRowVisible(offlineModeButton, signedIn);
}

void GameSelectorDropdownUI::DoSettingsOptionToggled() {
    // The tapped row lights its highlight right after this, so the last tapped one stays lit.
    for (auto* row : {&arModeButton, &audioToggleButton, &offlineModeButton, &logOutButton})
        if (GameSelectorSettingsOptionUI* r = row->Get()) r->HideToggleHighlight();
}

// All five row handlers follow this order: highlights are cleared first, then the owner is told.
// The callback is optional; without one the tap changes only the highlights.
void GameSelectorDropdownUI::DoAudioButtonSelected(bool value) {
    DoSettingsOptionToggled();
    if (OnAudioButtonPressed) OnAudioButtonPressed(value);
}

void GameSelectorDropdownUI::DoARModeButtonSelected(bool value) {
    DoSettingsOptionToggled();
    if (OnARModeButtonPressed) OnARModeButtonPressed(value);
}

void GameSelectorDropdownUI::DoOfflineModeButtonSelected(bool value) {
    DoSettingsOptionToggled();
    if (OnOfflineModeButtonPressed) OnOfflineModeButtonPressed(value);
}

// The row's toggle value is dropped: a tap is a plain request, and the owner has to know itself
// whether the user is signed in.
void GameSelectorDropdownUI::DoLogOutButtonSelected(bool) {
    DoSettingsOptionToggled();
    if (OnLogOutButtonPressed) OnLogOutButtonPressed();
}

void GameSelectorDropdownUI::DoEditAvatarButtonSelected(bool) {
    DoSettingsOptionToggled();
    if (OnEditAvatarButtonPressed) OnEditAvatarButtonPressed();
}

void GameSelectorDropdownUI::DoCloseSettingsPanelSelected() {
    // Hiding may end with this object destroyed, so a ref is taken first and checked afterwards;
    // without it the callback member could be read from a dead object. The owner is called after
    // the hide has been requested.
    engine::Ref<GameSelectorDropdownUI> self(this);
    HideTween();
    if (self && OnCloseButtonPressed) OnCloseButtonPressed();
}

}  // namespace selector
