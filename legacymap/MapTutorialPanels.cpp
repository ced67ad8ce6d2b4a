/*
 * Drives three tutorials as a chain. StartTutorials forms the keys and picks the entry point; a
 * Show method then raises a start event or, for a skipped tutorial, calls the finish handler
 * itself, and each finish handler stores its key and moves the chain on. _isActive gates the Show
 * methods and the finish handlers, so an event that arrives outside a running sequence changes
 * nothing. The gift box variant uses the same chain and replaces the trigger.
 */
#include "legacymap/MapTutorialPanels.h"

#include "backend/content/GamesCollection.h"
#include "backend/legacy/UserData.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ui/warnings/WarningPanels.h"
#include "engine/compat/Format.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/analytics/CompletedMapTutorialsPayload.h"
#include "legacymap/GiftboxPanel.h"
#include "legacymap/ItemsCollectionPanel.h"
#include "legacymap/MarketTutorial.h"
#include "selector/legacy/GameSpawnManager.h"

namespace legacymap {

namespace {

// Held in the engine's registry, not in plain statics, so that subscribers of one engine are not
// called by another.
struct MapTutorialStatics {
    engine::Delegate<void()> onStartMarketTutorial;
    engine::Delegate<void()> onStartPinDropTutorial;
    engine::Delegate<void()> onStartJournalTutorial;
};

MapTutorialStatics& TutorialStatics() { return engine::Engine::Current().GetRegistry().Get<MapTutorialStatics>(); }

// With no screen listening the start is dropped without an error, and the sequence stays active,
// waiting for a finish call.
void RaiseEvent(engine::Delegate<void()>& event) {
    if (event) event();
}

// Without an app controller or data manager the name is empty, and a key then has two underscores
// in a row, as in "Nira__MarketTutorial".
std::string UserName() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IAppDataManager* data = app ? app->GetAppDataManager() : nullptr;
    return data ? data->UserName() : std::string();
}

}  // namespace

engine::Delegate<void()>& MapTutorialPanels::OnStartMarketTutorial() { return TutorialStatics().onStartMarketTutorial; }
engine::Delegate<void()>& MapTutorialPanels::OnStartPinDropTutorial() { return TutorialStatics().onStartPinDropTutorial; }
engine::Delegate<void()>& MapTutorialPanels::OnStartJournalTutorial() { return TutorialStatics().onStartJournalTutorial; }

void MapTutorialPanels::AddHandlers(bool withDrivingPanel) {
    if (withDrivingPanel) {
        core::WarningPanels::OnDrivingPanelClosed() += engine::Bind(this, &MapTutorialPanels::StartTutorials);
        _addedDriving = true;
    }
    if (!_skipMarketTutorial) {
        MarketTutorial::OnTutorialFinished() += engine::Bind(this, &MapTutorialPanels::OnMarketTutorialFinished);
        _addedMarket = true;
    }
    if (!_skipJournalTutorial) {
        ItemsCollectionPanel::OnTutorialFinished() += engine::Bind(this, &MapTutorialPanels::OnJournalTutorialFinished);
        _addedJournal = true;
    }
}

void MapTutorialPanels::RemoveHandlers() {
    // Goes by the flags and not by the skip fields, which are public and may have changed since
    // the handlers were added.
    if (_addedDriving)
        core::WarningPanels::OnDrivingPanelClosed() -= engine::Bind(this, &MapTutorialPanels::StartTutorials);
    if (_addedMarket)
        MarketTutorial::OnTutorialFinished() -= engine::Bind(this, &MapTutorialPanels::OnMarketTutorialFinished);
    if (_addedJournal)
        ItemsCollectionPanel::OnTutorialFinished() -= engine::Bind(this, &MapTutorialPanels::OnJournalTutorialFinished);
    _addedDriving = _addedMarket = _addedJournal = false;
}

void MapTutorialPanels::WhenEnabled() { AddHandlers(true); }
void MapTutorialPanels::WhenDisabled() { RemoveHandlers(); }

void MapTutorialPanels::StartTutorials() {
    selector::GameSpawnManager* spawner = selector::GameSpawnManager::Instance();
    if (!spawner) {
        engine::Debug::LogWarning("MapTutorialPanels: no legacy game spawner, the map tutorials do not start");
        return;
    }
    const std::string game = backend::GamesCollection::GameTypeName(spawner->CurrentGameType());
    const std::string user = UserName();
    // Game "Nira" and user "bob" give "Nira_bob_MarketTutorial". The keys are formed again at each
    // start, so a change of game or player is taken in.
    _marketKey = engine::compat::Format(_marketTutorialKey, {game, user});
    _pinDropKey = engine::compat::Format(_pindropTutorialKey, {game, user});
    _journalKey = engine::compat::Format(_journalTutorialKey, {game, user});
    engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
    const bool market = prefs.HasKey(_marketKey);
    const bool pinDrop = prefs.HasKey(_pinDropKey);
    const bool journal = prefs.HasKey(_journalKey);
    if (!market) {
        _isActive = true;
        ShowMarketTutorial();
        return;
    }
    // With pin drop stored and journal absent this is !(true && false), so the sequence is active
    // and the journal comes next; with both stored it is false and neither branch runs. It must be
    // set before the Show calls, which return at once while it is false.
    _isActive = !(pinDrop && journal);
    if (!pinDrop)
        ShowPindropTutorial();
    else if (!journal)
        ShowJournalTutorial();
}

void MapTutorialPanels::StopTutorials() {
    // A second call, or one after the chain has ended by itself, sends no further analytics.
    if (!_isActive) return;
    _isActive = false;
    SendMapTutorialsCompletedAnalytics();
}

// With all three tutorials skipped, as by default, the calls nest: this method calls its finish
// handler, which calls the next Show method, and so on. StartTutorials then returns with three
// keys stored, one analytics event sent and the sequence over.
void MapTutorialPanels::ShowMarketTutorial() {
    if (!_isActive) return;
    if (_skipMarketTutorial)
        OnMarketTutorialFinished();
    else
        RaiseEvent(OnStartMarketTutorial());
}

// AddHandlers subscribes to no finish event for the pin drop, so unless it is skipped the chain
// waits for a direct call of OnPindropTutorialFinished.
void MapTutorialPanels::ShowPindropTutorial() {
    if (!_isActive) return;
    if (_skipPindropTutorial)
        OnPindropTutorialFinished();
    else
        RaiseEvent(OnStartPinDropTutorial());
}

// A player without collectibles gets no start event. The sequence stays active and the journal key
// stays absent, so a later StartTutorials comes back to this step.
void MapTutorialPanels::ShowJournalTutorial() {
    if (!_isActive) return;
    if (_skipJournalTutorial)
        OnJournalTutorialFinished();
    else if (backend::UserData::GetData().CollectiblesCount() >= 1)
        RaiseEvent(OnStartJournalTutorial());
}

void MapTutorialPanels::StoreKey(const std::string& key) {
    engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
    prefs.SetString(key, "");
    // Saved at each step, so that a finished tutorial is remembered even if the app ends in the
    // middle of the chain. A failed save is logged and the chain goes on.
    if (!prefs.Save()) engine::Debug::LogError("MapTutorialPanels: the preferences could not be saved");
}

void MapTutorialPanels::OnMarketTutorialFinished() {
    if (!_isActive) return;
    StoreKey(_marketKey);
    ShowPindropTutorial();
}

void MapTutorialPanels::OnPindropTutorialFinished() {
    if (!_isActive) return;
    StoreKey(_pinDropKey);
    ShowJournalTutorial();
}

void MapTutorialPanels::OnJournalTutorialFinished() {
    if (!_isActive) return;
    StoreKey(_journalKey);
    // Cleared before sending, so that a later StopTutorials does not send the event again.
    _isActive = false;
    SendMapTutorialsCompletedAnalytics();
}

void MapTutorialPanels::SendMapTutorialsCompletedAnalytics() {
    host::CompletedMapTutorialsPayload event;
    event.gameSessionId = host::AnalyticsContext::LegacyGameSessionId();
    event.gameId = backend::UserData::GameId();
    host::AnalyticsSender::SendEngineAnalytics(event);
}

// --- the gift box variant ------------------------------------------------------------------------

void MapTutorialPanels_Nira::WhenEnabled() {
    if (backend::UserData::GetData().IsGiftboxRewarded) {
        MapTutorialPanels::WhenEnabled();
        return;
    }
    // Remembers which path was taken, because the rewarded flag may have changed by the time
    // WhenDisabled has to undo it.
    _isShowingGiftbox = true;
    GiftboxPanel::OnGiftboxAnimationDone() += engine::Bind(this, &MapTutorialPanels_Nira::GiftboxDone);
    // Leaves the driving panel out, so that closing it cannot start the tutorials ahead of the
    // gift box animation.
    AddHandlers(false);
}

void MapTutorialPanels_Nira::WhenDisabled() {
    if (!_isShowingGiftbox) {
        MapTutorialPanels::WhenDisabled();
        return;
    }
    _isShowingGiftbox = false;
    GiftboxPanel::OnGiftboxAnimationDone() -= engine::Bind(this, &MapTutorialPanels_Nira::GiftboxDone);
    RemoveHandlers();
}

void MapTutorialPanels_Nira::GiftboxDone() { StartTutorials(); }

}  // namespace legacymap
