#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/json/OrderedMap.h"
#include "location/core/ILocationGameplayUI.h"
#include "location/core/IUISpendableIcon.h"
#include "location/core/SpendableAbilityIconFactory.h"
#include "location/core/UISpendableIcon.h"
#include "location/ui/LocationGameUI.h"

namespace engine {
class Transform;
}

namespace location {

class UISpendableSelector;

// The base of a location game's heads-up display. It owns the bar of spendable icons, makes one
// icon per spendable through the icon factory, counts the uses of this game, lets a use through
// only with stock left and at most every 0.2 s, and tells the manager when nothing is left to
// spend. It also plays the joystick and spendables tutorials. The chapter HUD decides which icons
// the bar holds (`SetupSpendables`).
//
// Stock is the user game data's spendables table (a missing id counts 0); a guest (no auth token)
// holds what each icon requires and 999 in total.
class LocationGameplayUI : public LocationGameUI, public ILocationGameplayUI {
public:
    static constexpr float MinimumUseSpacing = 0.2f;
    static constexpr int GuestTotalSpendables = 999;

    engine::Ref<UISpendableSelector> _uiSpendableSelector;
    engine::Ref<SpendableAbilityIconFactory> spendableAbilityIconFactory;
    engine::Ref<engine::Transform> SpendablesContainer;
    // The icons of the bar by spendable id, made by `SetupSpendables`.
    SpendableIconTable spendableIcons;

    using LocationGameUI::Hide;
    using LocationGameUI::Show;

    // Panel set-up, a fresh count of uses, and `OnExecuteSpendableAbility` bound to
    // `ExecuteSpendableAbility` (replacing any earlier handler).
    void Setup() override;
    void Cleanup() override;

    // --- ILocationGameplayUI
    // Empty here: chapters show score and health.
    void DoDataUpdate(ILocationGameData*) override {}
    // Shows the HUD; with nothing left to spend, `OnSpendablesDepleted` follows at once.
    void GameStart(Callback callback) override;
    void GameOver(Callback callback) override;
    void SetCollectibleDataAsset(std::shared_ptr<session::DataCollectible> collectible) override {
        _collectibleDataAsset = std::move(collectible);
    }
    // Rebuilds the bar: its icons anew, bound and shown.
    void ShowSpendables() override;
    void ClearSpendablesSpent() override;
    const std::map<std::string, int>* SpendablesSpent() const override {
        return _spendablesSpent ? &*_spendablesSpent : nullptr;
    }

    // Takes up to `amount` uses of the id off this game's count (never below 0), for uses that a
    // backend answer has already taken off the stock.
    void LowerSpendableSpent(const std::string& spendableId, int amount);

    const std::shared_ptr<session::DataCollectible>& CollectibleDataAsset() const {
        return _collectibleDataAsset;
    }

    void ClearSpendableSelector();
    // The spendables the player can still use in this game; each id counts once, none below 0.
    int GetTotalSpendablesOwned() const;
    void SetSpendableSelectorIcons();
    void SetupSpendableSelector();
    void ShowSpendableSelector();
    void HideSpendableSelector();
    void SpendableSelectorJumpTo(const std::string& spendableId);
    void ShowTapPromptOnSpendable(const std::string& spendableId, bool ignoreSpendablesCount);
    void DoFocusSpendable(const std::string& spendableId);
    void DoUnfocusSpendable(const std::string& spendableId);
    // The gameplay's report of a use: the icon learns the result, and a success is counted.
    void ExecuteSpendableAbility(const std::string& spendableId, bool wasSuccessful);
    std::string GetJoystickTutorialPreferencesKey() const;
    std::string GetSpendablesTutorialPreferencesKey() const;
    // The camera joystick's tutorial element, not skippable; the flag is stored once it is done.
    // Ends at once without a renderer or an element.
    engine::Task<void> ShowJoystickTutorial();
    // Waits until the bar has a focused icon, then renders the tutorial elements inside it and in
    // the fixed row (either may be missing); the flag is stored once it is done. Ends at once
    // without a renderer or with no icon on the bar.
    engine::Task<void> ShowSpendablesTutorial();

    virtual void SetupSpendables() {}
    virtual void SetupSpendable(const std::string&, int) {}
    virtual void PreExecuteSpendableAbility(const std::string& spendableAbilityType);
    virtual bool HaveEnoughSpendables(const std::string& spendableId) const;
    virtual void TryExecuteSpendableAbility(const std::string& spendableAbilityType);
    virtual void UpdateSpendableUI(const std::string& spendableId);
    virtual void SetSpendableCount(const std::string& spendableId, int count);

protected:
    // Makes the icon of kind T for the spendable under `SpendablesContainer`, with the player's
    // stock (a guest's stock of it becomes `requiredCount`), and adds it to the bar's icons.
    // None, with a warning, when the factory has no template for the id. A HUD that overrides the
    // hook `SetupSpendable (id, count)` names this one with `using LocationGameplayUI::SetupSpendable`.
    template <class T>
    T* SetupSpendable(const std::string& spendableId, int requiredCount);

    // The chapter collectible's spendable groups (group id -> count) and the spendables of one
    // group, as the chapter game's data gives them; none when the collectible or the game data
    // manager is not the chapter game's.
    virtual const engine::OrderedMap<std::string, int>* MultiSpendablesRequired() const;
    virtual std::shared_ptr<session::IGameDataManager::SpendableList> GetMultiSpendableTypeDefinitionById(
        const std::string& groupId) const;

    bool IsSignedIn() const;
    session::IUserGameDataManager* UserGameData() const;
    // The player's stock of the id; 0 when the table lacks it.
    int Stock(const std::string& spendableId) const;
    int Spent(const std::string& spendableId) const;
    std::string SelectedGameId() const;
    // Adds the made icon to the bar; false (with the warning) when the object is no icon.
    bool AdoptIcon(const std::string& spendableId, UISpendableIcon* icon, int count);

    std::shared_ptr<session::DataCollectible> _collectibleDataAsset;
    std::optional<std::map<std::string, int>> _spendablesSpent;
    // Game time of the last accepted use request; no request yet counts as long ago.
    float lastTimeSpendableAbilityExecuted = -1e9f;

private:
    engine::Routine RunJoystickTutorial(engine::TaskCompletionSource<void> done);
    engine::Routine RunSpendablesTutorial(engine::TaskCompletionSource<void> done);
};

template <class T>
T* LocationGameplayUI::SetupSpendable(const std::string& spendableId, int requiredCount) {
    SpendableAbilityIconFactory* factory = spendableAbilityIconFactory.Get();
    engine::SceneObject* object =
        factory ? factory->GetNewInstance(spendableId, SpendablesContainer.Get()) : nullptr;
    if (!object) {
        engine::Debug::LogWarning("Spendable ability id not found: " + spendableId);
        return nullptr;
    }
    int count = requiredCount;
    if (!IsSignedIn()) {
        if (session::IUserGameDataManager* user = UserGameData())
            user->Spendables().Set(spendableId, requiredCount);
    } else {
        count = Stock(spendableId);
    }
    T* icon = object->GetComponent<T>();
    return AdoptIcon(spendableId, icon, count) ? icon : nullptr;
}

}  // namespace location
