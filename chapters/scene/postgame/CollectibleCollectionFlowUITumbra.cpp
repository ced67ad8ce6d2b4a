/*
 * Runs a queue of post-game screens, one record at a time. AddOutroScreen fills the queue and
 * ExecuteScreens starts at index 0; SetupPendingScreen then matches the record's dynamic type to a
 * screen, binds that screen's two buttons and activates it. The advance button moves the index on,
 * while an action button ends the run with records possibly still waiting. Both ways out call
 * FinishFlow, which empties the queue, before they raise their event. The analytics value of the
 * current screen is kept beside the index, and Raise hands it to the handler.
 */
#include "chapters/scene/postgame/CollectibleCollectionFlowUITumbra.h"

#include "chapters/scene/postgame/TumbraPostgameChapterUnlockUI.h"
#include "chapters/scene/postgame/TumbraPostgameGameOverUI.h"
#include "chapters/scene/postgame/TumbraPostgameWeaponUnlockUI.h"
#include "chapters/scene/postgame/TumbraPostgameXPLevelUpUI.h"
#include "chapters/scene/postgame/TumbraSpendablesCollectedSummaryUI.h"
#include "chapters/scene/postgame/TumbraTrainingPostgameNewWeaponUI.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "host/analytics/TappedButtonInTumbraPayload.h"

namespace chapters {

namespace {
using FlowScreenValue = host::TappedButtonInTumbraPayload::Values::Screen;

// The three helpers skip an empty reference, so a scene may leave a screen out and still be set
// up, cleaned up and hidden. Its absence matters once a record asks for it in SetupPendingScreen.
template <class T>
void SetupScreen(const engine::Ref<T>& screen) {
    if (T* s = screen.Get()) s->Setup();
}
template <class T>
void CleanupScreen(const engine::Ref<T>& screen) {
    if (T* s = screen.Get()) s->Cleanup();
}
template <class T>
void HideScreen(const engine::Ref<T>& screen) {
    if (T* s = screen.Get()) s->Hide();
}
}  // namespace

// The screens are created as children of the flow's own panel, so showing or hiding that panel
// affects them too. Each Create returns its screen already switched off.
CollectibleCollectionFlowUITumbra* CollectibleCollectionFlowUITumbra::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "CollectibleCollectionFlowUITumbra", {0, 0, 0, 0.85f});
    auto* flow = root->AddComponent<CollectibleCollectionFlowUITumbra>();
    engine::Transform* t = root->GetTransform();
    flow->_xpLevelUpUI = TumbraPostgameXPLevelUpUI::Create(t);
    flow->_weaponUnlockUI = TumbraPostgameWeaponUnlockUI::Create(t);
    flow->_chapterUnlockUI = TumbraPostgameChapterUnlockUI::Create(t);
    flow->_spendablesUnlockedScreen = TumbraSpendablesCollectedSummaryUI::Create(t);
    flow->_trainingNewWeaponUI = TumbraTrainingPostgameNewWeaponUI::Create(t);
    flow->_gameOverUI = TumbraPostgameGameOverUI::Create(t);
    return flow;
}

void CollectibleCollectionFlowUITumbra::Setup() {
    meta::CollectibleCollectionFlowUI::Setup();
    SetupScreen(_xpLevelUpUI);
    SetupScreen(_weaponUnlockUI);
    SetupScreen(_chapterUnlockUI);
    SetupScreen(_spendablesUnlockedScreen);
    SetupScreen(_trainingNewWeaponUI);
    SetupScreen(_gameOverUI);
}

// Mirrors Setup, since the screens bind their button handlers in Setup and take them off again
// here.
void CollectibleCollectionFlowUITumbra::Cleanup() {
    meta::CollectibleCollectionFlowUI::Cleanup();
    CleanupScreen(_xpLevelUpUI);
    CleanupScreen(_weaponUnlockUI);
    CleanupScreen(_chapterUnlockUI);
    CleanupScreen(_spendablesUnlockedScreen);
    CleanupScreen(_trainingNewWeaponUI);
    CleanupScreen(_gameOverUI);
}

// Takes shared ownership of the record. Records are shown in the order they were added, so despite
// the field's name the container is read as a queue.
void CollectibleCollectionFlowUITumbra::AddOutroScreen(std::shared_ptr<ITumbraOutroUIData> data) {
    _screenStack.push_back(std::move(data));
}

void CollectibleCollectionFlowUITumbra::ExecuteScreens(bool didWin) {
    // With nothing queued the flow panel is not shown, yet completion is still raised, so a caller
    // waiting for the end of the flow needs no special case.
    if (_screenStack.empty()) {
        FinishFlow();
        Raise(OnOutroFlowCompleted);
        return;
    }
    _isWin = didWin;
    Show();
    // The index has to be reset for each run, because FinishFlow clears the queue but leaves the
    // index where it was.
    _currentScreenDataIndex = 0;
    SetupPendingScreen();
}

void CollectibleCollectionFlowUITumbra::SetupPendingScreen() {
    // Cleared first so that the check below the cases can tell whether a screen was picked for
    // this record, not for the one before.
    _currentScreen = nullptr;
    // The local copy shares ownership, so the record outlives a clearing of the queue during this
    // call. An index past the end gives a null record, which fails each cast below and ends in the
    // error branch.
    const std::shared_ptr<ITumbraOutroUIData> data =
        _currentScreenDataIndex < static_cast<int>(_screenStack.size()) ? _screenStack[_currentScreenDataIndex] : nullptr;
    ITumbraOutroUIData* record = data.get();
    // Leaves _currentScreen null when the scene lacks the screen. The action callback is replaced
    // on each pick, not added to, so a screen that serves two records, as the XP screen does,
    // keeps one handler.
    auto pick = [this](ITumbraOutroUIScreen* screen, const char* value, void (CollectibleCollectionFlowUITumbra::*action)()) {
        if (!screen) return;
        screen->SetOnScreenActionButtonSelected(engine::Bind(this, action));
        _currentScreen = screen;
        _currentScreenAnalyticsValue = value;
    };
    using Self = CollectibleCollectionFlowUITumbra;
    if (dynamic_cast<TumbraSpendablesCollectedSummaryUI::TumbraOutroUIDataSpendablesEarnedScreen*>(record))
        pick(_spendablesUnlockedScreen.Get(), FlowScreenValue::EarnedTraining, &Self::DoKeepTraining);
    else if (dynamic_cast<TumbraPostgameXPLevelUpUI::TumbraOutroUIDataLevelUp*>(record))
        pick(_xpLevelUpUI.Get(), FlowScreenValue::LevelAward, &Self::DoPlayAgain);
    else if (dynamic_cast<TumbraPostgameXPLevelUpUI::TumbraOutroUIDataXPEarned*>(record))
        pick(_xpLevelUpUI.Get(), FlowScreenValue::EarnedXP, &Self::DoPlayAgain);
    else if (dynamic_cast<TumbraPostgameWeaponUnlockUI::TumbraOutroUIDataWeaponUnlockScreen*>(record))
        pick(_weaponUnlockUI.Get(), FlowScreenValue::UnlockedSpendable, &Self::DoGoToTraining);
    else if (dynamic_cast<TumbraPostgameChapterUnlockUI::TumbraOutroUIDataChapterUnlockScreen*>(record))
        pick(_chapterUnlockUI.Get(), FlowScreenValue::UnlockedChapter, &Self::DoReturnToHomepage);
    else if (dynamic_cast<TumbraTrainingPostgameNewWeaponUI::TumbraOutroUIDataTrainingWeaponScreen*>(record))
        pick(_trainingNewWeaponUI.Get(), FlowScreenValue::EarnedTraining, &Self::DoPlayNowFromTraining);
    else if (dynamic_cast<TumbraPostgameGameOverUI::TumbraOutroUIDataGameOver*>(record))
        pick(_gameOverUI.Get(), FlowScreenValue::GameOver, &Self::DoPlayAgain);

    // An unknown record, or one whose screen the scene lacks, ends the sequence.
    if (!_currentScreen) {
        // Finishing here, instead of skipping to the next record, drops the rest of the queue but
        // still tells the owner that the flow is over.
        engine::Debug::LogError("An error has occurred in the Tumbra outro screen sequence.");
        FinishFlow();
        Raise(OnOutroFlowCompleted);
        return;
    }
    _currentScreen->SetOnScreenAdvanceButtonSelected(engine::Bind(this, &Self::DoAdvance));
    // With three records, index 1 gives 2 >= 3, not final, and index 2 gives 3 >= 3, final.
    // Screens use the flag to choose the caption of their advance button.
    const bool isFinalScreen = _currentScreenDataIndex + 1 >= static_cast<int>(_screenStack.size());
    // Comes last, so both callbacks are in place before the screen becomes visible.
    _currentScreen->ActivateScreen(data, _isWin, isFinalScreen);
}

// With two records, the first press moves the index from 0 to 1 and shows the second screen; the
// next press makes it 2, which equals the queue size, and completes the flow.
void CollectibleCollectionFlowUITumbra::DoAdvance() {
    ++_currentScreenDataIndex;
    if (_currentScreen) _currentScreen->DeactivateScreen();
    if (_currentScreenDataIndex < static_cast<int>(_screenStack.size())) {
        // Raised before SetupPendingScreen, which overwrites the analytics value, so the event
        // carries the value of the screen being left.
        Raise(OnNextButtonSelected);
        SetupPendingScreen();
    } else {
        FinishFlow();
        Raise(OnOutroFlowCompleted);
    }
}

void CollectibleCollectionFlowUITumbra::DoReturnToHomepage() {
    // As in the other action handlers below, the flow is finished before the event is raised. A
    // handler that queues records and starts a new run would otherwise have them cleared by
    // FinishFlow.
    FinishFlow();
    Raise(OnReturnToHomepageSelected);
}
void CollectibleCollectionFlowUITumbra::DoPlayAgain() {
    FinishFlow();
    Raise(OnPlayAgainSelected);
}
void CollectibleCollectionFlowUITumbra::DoGoToTraining() {
    FinishFlow();
    Raise(OnGoToTrainingSelected);
}
void CollectibleCollectionFlowUITumbra::DoPlayNowFromTraining() {
    FinishFlow();
    Raise(OnPlayNowFromTraining);
}
void CollectibleCollectionFlowUITumbra::DoKeepTraining() {
    FinishFlow();
    Raise(OnKeepTrainingSelected);
}

void CollectibleCollectionFlowUITumbra::FinishFlow() {
    // On the last advance DoAdvance has already deactivated this screen, so it can be asked to
    // hide twice in a row.
    if (_currentScreen) _currentScreen->DeactivateScreen();
    _screenStack.clear();
    HideScreen(_xpLevelUpUI);
    HideScreen(_weaponUnlockUI);
    HideScreen(_chapterUnlockUI);
    HideScreen(_spendablesUnlockedScreen);
    HideScreen(_trainingNewWeaponUI);
    Hide();
}

void CollectibleCollectionFlowUITumbra::Raise(const ScreenEvent& event) {
    // A copy of the value: the handler may start the flow again.
    const std::string value = _currentScreenAnalyticsValue;
    if (event) event(value);
}

}  // namespace chapters
