/*
 * Turns taps on a bar of spendable icons into use requests and keeps count of what the player has
 * left. `ShowSpendables` rebuilds the bar, and `AdoptIcon` hooks each icon's events to the
 * pre-execute and try-execute methods, which filter a tap and pass it on through the `On...`
 * callbacks. The result comes back through `ExecuteSpendableAbility`, and only a success raises
 * the count of uses. A use leaves the stock table alone: what remains is always worked out as
 * `Stock` minus `Spent`. `Setup` has to come first, because without it there is no count to raise.
 * The tutorials run as routines beside this and report their end through a task.
 */
#include "location/core/LocationGameplayUI.h"

#include <algorithm>
#include <set>
#include <vector>

#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/data/TumbraDataManager.h"
#include "core/IAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/services/Prefs.h"
#include "location/core/LocationConstants.h"
#include "location/core/LocationServices.h"
#include "location/core/UISpendableSelector.h"
#include "location/ui/CameraJoystickUI.h"
#include "session/data/DataCollectible.h"
#include "session/data/DataSpendable.h"
#include "session/scene/IGameSceneController.h"
#include "session/ui/GameSceneUI.h"
#include "tutorials/TutorialElement.h"
#include "tutorials/TutorialRenderer.h"

namespace location {

namespace {

// Null when there is no current scene controller, so callers must check before rendering.
tutorials::TutorialRenderer* Renderer() {
    session::IGameSceneController* scene = CurrentGameSceneController();
    return scene ? scene->GetTutorialRenderer() : nullptr;
}

}  // namespace

// --- life cycle ------------------------------------------------------------------------------------

void LocationGameplayUI::Setup() {
    LocationGameUI::Setup();
    // `emplace` replaces any earlier map, so a second `Setup` starts again from zero uses.
    _spendablesSpent.emplace();
    OnExecuteSpendableAbility = engine::Bind(this, &LocationGameplayUI::ExecuteSpendableAbility);
}

void LocationGameplayUI::Cleanup() {
    LocationGameUI::Cleanup();
    ClearSpendableSelector();
    // With the map gone, `Spent` gives 0, `SpendablesSpent` gives null, and a late success is no
    // longer counted.
    _spendablesSpent.reset();
    OnExecuteSpendableAbility = {};
}

void LocationGameplayUI::GameStart(Callback callback) {
    Show(std::move(callback));
    // The check does not wait for the show to finish, so the handler may run while the HUD is
    // still appearing. A guest's total is 999, so this never fires for a guest.
    if (GetTotalSpendablesOwned() <= 0 && OnSpendablesDepleted) OnSpendablesDepleted();
}

void LocationGameplayUI::GameOver(Callback callback) {
    Hide(std::move(callback));
    ClearSpendableSelector();
}

// --- the bar -----------------------------------------------------------------------------------

void LocationGameplayUI::ClearSpendableSelector() {
    // Drops the selector's handlers along with its content, so that it no longer calls into this
    // HUD. It is called from game over, clean-up and each rebuild, and does nothing when the
    // selector is gone.
    UISpendableSelector* selector = _uiSpendableSelector.Get();
    if (!selector) return;
    selector->Cleanup();
    selector->OnFocus = {};
    selector->OnUnfocus = {};
}

// The order matters: the old table is emptied before `SetupSpendables` fills it through
// `AdoptIcon`, and the selector receives the filled table before it is set up and shown.
void LocationGameplayUI::ShowSpendables() {
    ClearSpendableSelector();
    spendableIcons.Clear();
    SetupSpendables();
    SetSpendableSelectorIcons();
    SetupSpendableSelector();
    if (UISpendableSelector* selector = _uiSpendableSelector.Get()) selector->Show();
}

void LocationGameplayUI::SetSpendableSelectorIcons() {
    if (UISpendableSelector* selector = _uiSpendableSelector.Get())
        selector->SetSpendableIcons(spendableIcons);
}

void LocationGameplayUI::SetupSpendableSelector() {
    UISpendableSelector* selector = _uiSpendableSelector.Get();
    if (!selector) return;
    // Bound before the selector's `Setup`, so a focus change raised during that call is already
    // heard. Plain assignment keeps a repeated call from stacking handlers.
    selector->OnFocus = engine::Bind(this, &LocationGameplayUI::DoFocusSpendable);
    selector->OnUnfocus = engine::Bind(this, &LocationGameplayUI::DoUnfocusSpendable);
    selector->Setup();
}

void LocationGameplayUI::ShowSpendableSelector() {
    if (UISpendableSelector* selector = _uiSpendableSelector.Get()) selector->Show();
}

void LocationGameplayUI::HideSpendableSelector() {
    if (UISpendableSelector* selector = _uiSpendableSelector.Get()) selector->Hide();
}

void LocationGameplayUI::SpendableSelectorJumpTo(const std::string& spendableId) {
    if (UISpendableSelector* selector = _uiSpendableSelector.Get()) selector->JumpTo(spendableId);
}

void LocationGameplayUI::ShowTapPromptOnSpendable(const std::string& spendableId,
                                                  bool ignoreSpendablesCount) {
    if (UISpendableSelector* selector = _uiSpendableSelector.Get())
        selector->ShowTapPromptOnSpendable(spendableId, ignoreSpendablesCount);
}

void LocationGameplayUI::DoFocusSpendable(const std::string& spendableId) {
    if (OnFocusSpendable) OnFocusSpendable(spendableId);
}

void LocationGameplayUI::DoUnfocusSpendable(const std::string& spendableId) {
    if (OnUnfocusSpendable) OnUnfocusSpendable(spendableId);
}

void LocationGameplayUI::ClearSpendablesSpent() {
    if (_spendablesSpent) _spendablesSpent->clear();
}

// A null icon is refused before anything is bound or stored, so the table gains no entry for it.
// Without a data manager or a definition for the id, the icon is still adopted, with an empty name
// and its template picture.
bool LocationGameplayUI::AdoptIcon(const std::string& spendableId, UISpendableIcon* icon, int count) {
    if (!icon) {
        engine::Debug::LogWarning("Spendable ability id not found: " + spendableId);
        return false;
    }
    std::string name;
    std::shared_ptr<engine::Sprite> picture;
    if (session::IGameDataManager* data = _appDataManager ? _appDataManager->GetGameDataManager() : nullptr)
        if (std::shared_ptr<session::DataSpendable> definition = data->GetSpendable(spendableId)) {
            name = definition->DisplayName.LocalizedString();
            // The icon shows the spendable's own picture; without one it keeps the template's.
            if (definition->Texture) picture = data->GetSpendableSprite(spendableId);
        }
    icon->Init(spendableId, count, name, true);
    if (picture) icon->SetSpendableImage(std::move(picture));
    // The icon's events lead to this HUD's own methods first, so stock and spacing are checked
    // before the gameplay hears of a tap.
    icon->OnPreExecute += engine::Bind(this, &LocationGameplayUI::PreExecuteSpendableAbility);
    icon->OnTryExecute += engine::Bind(this, &LocationGameplayUI::TryExecuteSpendableAbility);
    spendableIcons.Set(spendableId, icon);
    return true;
}

// --- stock and uses ------------------------------------------------------------------------------

bool LocationGameplayUI::IsSignedIn() const {
    return _appDataManager && !_appDataManager->GetAuthToken().empty();
}

session::IUserGameDataManager* LocationGameplayUI::UserGameData() const {
    return _appDataManager ? _appDataManager->GetUserGameDataManager() : nullptr;
}

// Counts from the user's table only; uses of the running game are not taken off here, so callers
// subtract `Spent`.
int LocationGameplayUI::Stock(const std::string& spendableId) const {
    session::IUserGameDataManager* user = UserGameData();
    const int* held = user ? user->Spendables().Find(spendableId) : nullptr;
    return held ? *held : 0;
}

int LocationGameplayUI::Spent(const std::string& spendableId) const {
    if (!_spendablesSpent) return 0;
    auto it = _spendablesSpent->find(spendableId);
    return it == _spendablesSpent->end() ? 0 : it->second;
}

// Keeps a use from being subtracted twice. With stock 5 and 2 uses, 3 are left; once the backend
// answer lowers the stock to 3, taking 2 off the count gives 3 - 0, still 3.
void LocationGameplayUI::LowerSpendableSpent(const std::string& spendableId, int amount) {
    if (!_spendablesSpent || amount <= 0) return;
    auto it = _spendablesSpent->find(spendableId);
    if (it == _spendablesSpent->end()) return;
    // The floor at 0 matters because a negative count would add to what is left: 1 use lowered by
    // 3 becomes 0, not -2.
    it->second = std::max(0, it->second - amount);
}

std::string LocationGameplayUI::SelectedGameId() const {
    return _appDataManager ? _appDataManager->GetGameIdSelected() : std::string();
}

// Stock 2 with 1 use passes; stock 2 with 2 uses does not.
bool LocationGameplayUI::HaveEnoughSpendables(const std::string& spendableId) const {
    return Stock(spendableId) - Spent(spendableId) > 0;
}

// A signed-in player without stock is turned away silently, since no result is owed at this stage.
// Guests skip the stock check, and the spacing between uses is not looked at here.
void LocationGameplayUI::PreExecuteSpendableAbility(const std::string& spendableAbilityType) {
    if (spendableAbilityType.empty()) return;
    // The icon's event carries an ability type, while stock and uses are kept by spendable id; the
    // selected game decides how one maps to the other.
    const std::string id = LocationConstants::SpendableAbilities::GetSpendableIdFromSpendableType(
        SelectedGameId(), spendableAbilityType);
    if (IsSignedIn() && !HaveEnoughSpendables(id)) return;
    if (OnPreExecuteSpendableAbility) OnPreExecuteSpendableAbility(spendableAbilityType);
}

void LocationGameplayUI::TryExecuteSpendableAbility(const std::string& spendableAbilityType) {
    if (spendableAbilityType.empty()) {
        engine::Debug::LogError(
            "Failed to execute spendable ability: 'spendableAbilityType' is not specified.");
        return;
    }
    const std::string id = LocationConstants::SpendableAbilities::GetSpendableIdFromSpendableType(
        SelectedGameId(), spendableAbilityType);
    // The tapped icon waits for its use's result: a refused use gives it a failure, or it would
    // stay untouchable.
    if ((IsSignedIn() && !HaveEnoughSpendables(id)) ||
        GameTimeNow() - lastTimeSpendableAbilityExecuted < MinimumUseSpacing) {
        ExecuteSpendableAbility(id, false);
        return;
    }
    const float now = GameTimeNow();
    // Stored before the callback runs, so a request made from inside the handler already falls
    // under the spacing rule. The use itself is counted only when its success is reported.
    lastTimeSpendableAbilityExecuted = now;
    if (OnTryExecuteSpendableAbility) OnTryExecuteSpendableAbility(spendableAbilityType);
}

// Also the target of `OnExecuteSpendableAbility`. The icon gets its result first, so that when the
// last one is spent, `UpdateSpendableUI` can disable the icon afterwards and have the final say.
// An id without an icon gets no result, but its success is still counted.
void LocationGameplayUI::ExecuteSpendableAbility(const std::string& spendableId, bool wasSuccessful) {
    const engine::Ref<IUISpendableIcon>* ref = spendableIcons.Find(spendableId);
    if (auto* icon = dynamic_cast<UISpendableIcon*>(ref ? ref->Get() : nullptr))
        icon->ExecuteResult(wasSuccessful);
    if (wasSuccessful) UpdateSpendableUI(spendableId);
}

void LocationGameplayUI::UpdateSpendableUI(const std::string& spendableId) {
    // A first use creates the entry at 0 and raises it to 1. With stock 3 and 2 earlier uses, this
    // makes 3, leaves 0 and moves on to the depletion steps below.
    if (_spendablesSpent) ++(*_spendablesSpent)[spendableId];
    const int left = Stock(spendableId) - Spent(spendableId);
    SetSpendableCount(spendableId, left);
    if (left > 0) return;
    // One spendable running out is not enough: the callback needs the whole total to be used up.
    if (GetTotalSpendablesOwned() <= 0 && OnSpendablesDepleted) OnSpendablesDepleted();
    // The icon is looked up only after the callback has run, so a handler that rebuilds the bar
    // cannot leave an old pointer in use here.
    const engine::Ref<IUISpendableIcon>* ref = spendableIcons.Find(spendableId);
    if (IUISpendableIcon* icon = ref ? ref->Get() : nullptr) icon->SetInteractable(false);
}

void LocationGameplayUI::SetSpendableCount(const std::string& spendableId, int count) {
    const engine::Ref<IUISpendableIcon>* ref = spendableIcons.Find(spendableId);
    IUISpendableIcon* icon = ref ? ref->Get() : nullptr;
    if (!icon) {
        engine::Debug::LogWarning("Failed to update spendables UI. Id was not found: " + spendableId);
        return;
    }
    icon->SetCount(count);
}

const engine::OrderedMap<std::string, int>* LocationGameplayUI::MultiSpendablesRequired() const {
    // The cast gives null both for a missing collectible and for one of another type, so callers
    // need just one null check.
    const auto* chapter = dynamic_cast<const chapters::TumbraDataCollectible*>(_collectibleDataAsset.get());
    return chapter ? &chapter->MultiSpendablesRequired : nullptr;
}

std::shared_ptr<session::IGameDataManager::SpendableList> LocationGameplayUI::GetMultiSpendableTypeDefinitionById(
    const std::string& groupId) const {
    session::IGameDataManager* data = _appDataManager ? _appDataManager->GetGameDataManager() : nullptr;
    const auto* chapterData = dynamic_cast<const chapters::TumbraDataManager*>(data);
    return chapterData ? chapterData->GetMultiSpendableTypeDefinitionById(groupId) : nullptr;
}

// Adds up what is left, not what the collectible asks for; the required amounts are ignored. Group
// members count only when unlocked, while directly required ids count regardless. If A is in a
// group and also required, with stock 4 and 1 use, and B is required with stock 1 and 2 uses, the
// total is 3 + 0 = 3.
int LocationGameplayUI::GetTotalSpendablesOwned() const {
    if (!IsSignedIn()) return GuestTotalSpendables;
    session::IUserGameDataManager* user = UserGameData();
    // An id that is both in a group and required counts once.
    std::set<std::string> counted;
    int total = 0;
    auto add = [&](const std::string& id) {
        // `insert` reports whether the id was new; a repeat stops here.
        if (!counted.insert(id).second) return;
        const int left = Stock(id) - Spent(id);
        // An overspent id adds nothing, so it cannot eat into what is left of the others.
        if (left > 0) total += left;
    };
    if (const engine::OrderedMap<std::string, int>* groups = MultiSpendablesRequired())
        for (const auto& [groupId, required] : *groups)
            if (auto definitions = GetMultiSpendableTypeDefinitionById(groupId))
                for (const auto& definition : *definitions)
                    if (definition && user && user->IsSpendableUnlocked(definition->Id)) add(definition->Id);
    if (_collectibleDataAsset)
        for (const auto& [id, required] : _collectibleDataAsset->SpendablesRequired) add(id);
    return total;
}

// --- tutorials ---------------------------------------------------------------------------------

std::string LocationGameplayUI::GetJoystickTutorialPreferencesKey() const {
    const std::string game =
        _appDataManager ? _appDataManager->GetGameSelectedDisplayName().value_or("") : "";
    const std::string user = _appDataManager ? _appDataManager->UserName() : "";
    return game + "_" + user + "_JoystickTutorial";
}

std::string LocationGameplayUI::GetSpendablesTutorialPreferencesKey() const {
    const std::string game =
        _appDataManager ? _appDataManager->GetGameSelectedDisplayName().value_or("") : "";
    const std::string user = _appDataManager ? _appDataManager->UserName() : "";
    return game + "_" + user + "_SpendablesTutorial";
}

// Does not look at the stored flag, so a caller that wants the tutorial shown once has to check
// the key itself.
engine::Task<void> LocationGameplayUI::ShowJoystickTutorial() {
    engine::TaskCompletionSource<void> done;
    // The task is taken before `done` is moved into the routine, which from then on is what
    // completes it.
    engine::Task<void> task = done.GetTask();
    StartRoutine(RunJoystickTutorial(std::move(done)));
    return task;
}

engine::Task<void> LocationGameplayUI::ShowSpendablesTutorial() {
    engine::TaskCompletionSource<void> done;
    engine::Task<void> task = done.GetTask();
    StartRoutine(RunSpendablesTutorial(std::move(done)));
    return task;
}

engine::Routine LocationGameplayUI::RunJoystickTutorial(engine::TaskCompletionSource<void> done) {
    tutorials::TutorialRenderer* renderer = Renderer();
    session::IGameSceneController* scene = CurrentGameSceneController();
    session::GameSceneUI* ui = scene ? scene->GetGameSceneUI() : nullptr;
    CameraJoystickUI* joystick = ui ? ui->GetCameraJoystickUI() : nullptr;
    tutorials::TutorialElement* element = joystick ? joystick->TutorialElement() : nullptr;
    // The task must be completed on every way out, or whoever awaits it would wait forever.
    if (!renderer || !element) {
        done.TrySetResult();
        co_return;
    }
    // The raw pointer is good only until the first suspension; the reference lets the loop notice
    // a renderer that goes away between frames.
    engine::Ref<tutorials::TutorialRenderer> rendererRef(renderer);
    // Shared with the handler, which may still be called after this routine has ended and its
    // locals are gone.
    auto finished = std::make_shared<bool>(false);
    renderer->Render(element,
                     tutorials::TutorialRenderer::CompletedHandler([finished](bool) { *finished = true; }),
                     false);
    while (!*finished && rendererRef) co_await engine::NextFrame{};
    // If the wait ended because the renderer vanished, no flag is stored, yet the task still
    // completes. The handler ignores its argument, so any completion counts as done.
    if (*finished) engine::Engine::Current().GetPrefs().SetInt(GetJoystickTutorialPreferencesKey(), 1);
    done.TrySetResult();
}

engine::Routine LocationGameplayUI::RunSpendablesTutorial(engine::TaskCompletionSource<void> done) {
    engine::Ref<tutorials::TutorialRenderer> renderer(Renderer());
    while (true) {
        // Fetched afresh each frame, since the selector or its icons may disappear while the
        // routine waits.
        UISpendableSelector* selector = _uiSpendableSelector.Get();
        // Without a renderer or an icon on the bar, no icon will ever be focused.
        if (!renderer || !selector || selector->SpendableIcons().Empty()) {
            done.TrySetResult();
            co_return;
        }
        if (selector->GetFocusedSpendable()) break;
        co_await engine::NextFrame{};
    }
    // No null check is needed: the loop leaves by `break` only with a live selector, and nothing
    // suspends in between.
    UISpendableSelector* selector = _uiSpendableSelector.Get();
    std::vector<tutorials::TutorialElement*> items;
    if (IUISpendableIcon* focused = selector->GetFocusedSpendable())
        if (engine::Transform* t = focused->GetTransform())
            if (auto* element = t->GetSceneObject()->GetComponentInChildren<tutorials::TutorialElement>(true))
                items.push_back(element);
    if (engine::Transform* row = selector->FixedContentTransform())
        if (auto* element = row->GetSceneObject()->GetComponentInChildren<tutorials::TutorialElement>(true))
            items.push_back(element);
    // With neither element found there is nothing to render, so the task ends without storing the
    // flag.
    if (items.empty()) {
        done.TrySetResult();
        co_return;
    }
    auto finished = std::make_shared<bool>(false);
    renderer->Render(items,
                     tutorials::TutorialRenderer::CompletedHandler([finished](bool) { *finished = true; }));
    while (!*finished && renderer) co_await engine::NextFrame{};
    if (*finished) engine::Engine::Current().GetPrefs().SetInt(GetSpendablesTutorialPreferencesKey(), 1);
    done.TrySetResult();
}

}  // namespace location
