#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/compat/DateTime.h"

namespace host {

// The legacy session and analytics state that the older screens share. Static members only; the
// values live in the current engine's registry, so each engine (each test) starts clean.
class AppData {
public:
    struct SpendableUse {
        std::string id;
        float duration = 0;  // seconds since the throw timer was reset
    };

    enum class MarketScreenType {
        None = 0,
        spendablesCamera = 1,
        spendablesHomepage = 2,
        collectiblePindrop = 3,
        collectibleInteraction = 4
    };

    enum class lastVisitedViews {
        firstCollectible = 0,
        spendableLocation = 1,
        collectibleLocation = 2,
        journalSpawn = 3
    };

    // The game type name of the running legacy game, set by the legacy game manager.
    static const std::string& EngineCommand();
    static void SetEngineCommand(const std::string& value);
    static const std::string& LastCollectedName();
    static void SetLastCollectedName(const std::string& value);
    static float TrackedTime();
    static void SetTrackedTime(float value);
    // The tracked time when the player last returned to the map view.
    static float GameTimeAfterEditStart();
    static void SetGameTimeAfterEditStart(float value);
    static float GameStartTime();
    static void SetGameStartTime(float value);
    static float LocationStartTime();
    static void SetLocationStartTime(float value);
    static bool SpawnedFromJournal();
    static void SetSpawnedFromJournal(bool value);
    static const std::string& JournalSpawnType();
    static void SetJournalSpawnType(const std::string& value);
    static const std::string& JournalSpawnId();
    static void SetJournalSpawnId(const std::string& value);
    static const engine::compat::DateTime& JournalExpandTime();
    static void SetJournalExpandTime(const engine::compat::DateTime& value);
    static bool InCollectionAnimation();
    static void SetInCollectionAnimation(bool value);
    static const std::string& GameSessionId();
    static void SetGameSessionId(const std::string& value);
    // UTC.
    static const engine::compat::DateTime& GameSessionStartTime();
    static void SetGameSessionStartTime(const engine::compat::DateTime& value);
    static bool ItemCollectedSuccessful();
    static void SetItemCollectedSuccessful(bool value);
    static const std::string& ImpulseId();
    static void SetImpulseId(const std::string& value);
    static const std::string& VideoEnterScreen();
    static void SetVideoEnterScreen(const std::string& value);
    // The spendables used since the throw timer was reset; none after a reset.
    static const std::optional<std::vector<SpendableUse>>& spendableUseData();
    static float spendableThrownStartTime();
    static MarketScreenType LastMarketScreenType();
    static void SetLastMarketScreenType(MarketScreenType value);

    // Drops the use list and restarts the throw timer at the current game time.
    static void SpendableUseDataReset();
    // Appends the spendable with the game time since the throw timer was reset.
    static void SpendablesUseDataAdd(const std::string& spendableId);
    // MD5 (32 lower-case hex digits) of the device id, a blank, the local time to the millisecond
    // and the context: calls in different milliseconds give different ids.
    static std::string GenerateSessionId(const std::string& context);
    // Takes the app data manager's "Game" session id (empty without one) and starts it now (UTC).
    static void UpdateToRefactoredGameSessionId();
};

}  // namespace host
