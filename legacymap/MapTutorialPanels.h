#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace legacymap {

// Runs the legacy map's first-time tutorials one after the other: market, pin drop, journal.
// Each is shown once per game type and player; a preferences key, written with the empty text,
// records that it is done. The tutorial screens and the sequence meet only through static events.
// The sequence starts when the driving warning panel closes.
class MapTutorialPanels : public engine::Component {
public:
    // A skipped tutorial counts as finished at once.
    bool _skipMarketTutorial = true;
    bool _skipPindropTutorial = true;
    bool _skipJournalTutorial = true;

    static constexpr const char* _marketTutorialKey = "{0}_{1}_MarketTutorial";
    static constexpr const char* _pindropTutorialKey = "{0}_{1}_PindropTutorial";
    static constexpr const char* _journalTutorialKey = "{0}_{1}_JournalTutorial";

    // Per engine: ask the tutorial screens to start.
    static engine::Delegate<void()>& OnStartMarketTutorial();
    static engine::Delegate<void()>& OnStartPinDropTutorial();
    static engine::Delegate<void()>& OnStartJournalTutorial();

    void WhenEnabled() override;
    void WhenDisabled() override;

    // Forms the three keys of the spawned game type and the player, and starts at the first
    // tutorial whose key is absent; with all three present nothing happens.
    void StartTutorials();
    // While active: ends the sequence and sends "completedMapTutorials", writing no key.
    void StopTutorials();
    void ShowMarketTutorial();
    void ShowPindropTutorial();
    void ShowJournalTutorial();
    void OnMarketTutorialFinished();
    void OnPindropTutorialFinished();
    void OnJournalTutorialFinished();
    void SendMapTutorialsCompletedAnalytics();

    bool IsActive() const { return _isActive; }
    const std::string& MarketKey() const { return _marketKey; }
    const std::string& PinDropKey() const { return _pinDropKey; }
    const std::string& JournalKey() const { return _journalKey; }

protected:
    // The base's handlers: the driving panel (with `withDrivingPanel`) and the finish events
    // of the tutorials that are not skipped.
    void AddHandlers(bool withDrivingPanel);
    void RemoveHandlers();

private:
    void StoreKey(const std::string& key);

    bool _isActive = false;
    std::string _marketKey;
    std::string _pinDropKey;
    std::string _journalKey;
    // What enabling added, so that disabling removes exactly that.
    bool _addedDriving = false;
    bool _addedMarket = false;
    bool _addedJournal = false;
};

// The variant that, for a player whose gift box has not been rewarded yet, starts when the gift
// box animation is done instead of when the driving panel closes.
class MapTutorialPanels_Nira : public MapTutorialPanels {
public:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void GiftboxDone();

    bool IsShowingGiftbox() const { return _isShowingGiftbox; }

private:
    bool _isShowingGiftbox = false;
};

}  // namespace legacymap
