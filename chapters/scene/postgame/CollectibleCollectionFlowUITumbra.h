#pragma once
#include <memory>
#include <string>
#include <vector>

#include "chapters/scene/postgame/ITumbraOutroUIScreen.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "meta/ui/CollectibleCollectionFlowUI.h"

namespace chapters {

class TumbraPostgameChapterUnlockUI;
class TumbraPostgameGameOverUI;
class TumbraPostgameWeaponUnlockUI;
class TumbraPostgameXPLevelUpUI;
class TumbraSpendablesCollectedSummaryUI;
class TumbraTrainingPostgameNewWeaponUI;

// The chapter game's post-game screens, one after another from a queue of screen records. Every
// run ends with exactly one of its events: the completion or one of the player's choices, each
// carrying the analytics value of the screen it came from. Of its base it uses only the set-up,
// clean-up and visibility.
class CollectibleCollectionFlowUITumbra : public meta::CollectibleCollectionFlowUI {
public:
    using ITumbraOutroUIData = chapters::ITumbraOutroUIData;
    using ScreenEvent = engine::Delegate<void(const std::string&)>;

    // The flow panel with its six screens, hidden.
    static CollectibleCollectionFlowUITumbra* Create(engine::Transform* parent);

    engine::Ref<TumbraSpendablesCollectedSummaryUI> _spendablesUnlockedScreen;
    engine::Ref<TumbraPostgameXPLevelUpUI> _xpLevelUpUI;
    engine::Ref<TumbraPostgameWeaponUnlockUI> _weaponUnlockUI;
    engine::Ref<TumbraPostgameChapterUnlockUI> _chapterUnlockUI;
    engine::Ref<TumbraTrainingPostgameNewWeaponUI> _trainingNewWeaponUI;
    engine::Ref<TumbraPostgameGameOverUI> _gameOverUI;

    // Single callbacks, replaced by assignment.
    ScreenEvent OnOutroFlowCompleted;
    ScreenEvent OnReturnToHomepageSelected;
    ScreenEvent OnPlayAgainSelected;
    ScreenEvent OnGoToTrainingSelected;
    ScreenEvent OnKeepTrainingSelected;
    ScreenEvent OnPlayNowFromTraining;
    ScreenEvent OnNextButtonSelected;

    void Setup() override;
    void Cleanup() override;
    void AddOutroScreen(std::shared_ptr<ITumbraOutroUIData> data);
    void ExecuteScreens(bool didWin);

    size_t QueuedScreens() const { return _screenStack.size(); }
    ITumbraOutroUIScreen* CurrentScreen() const { return _currentScreen; }
    const std::string& CurrentScreenAnalyticsValue() const { return _currentScreenAnalyticsValue; }

private:
    void SetupPendingScreen();
    void DoAdvance();
    void DoReturnToHomepage();
    void DoPlayAgain();
    void DoGoToTraining();
    void DoPlayNowFromTraining();
    void DoKeepTraining();
    void FinishFlow();
    void Raise(const ScreenEvent& event);

    std::vector<std::shared_ptr<ITumbraOutroUIData>> _screenStack;
    ITumbraOutroUIScreen* _currentScreen = nullptr;
    int _currentScreenDataIndex = 0;
    std::string _currentScreenAnalyticsValue;
    bool _isWin = false;
};

}  // namespace chapters
