#pragma once
#include <functional>
#include <memory>
#include <string>

#include "backend/payloads/PayloadTypes.h"

namespace session {
class IUserGameDataManager;
}

namespace backend {

struct PayloadGameData;

// What the transaction requests read from the rest of the app: the offline store's mode, the
// app data manager's running game, and the shared routine host for the offline answers.
struct TransactionServices {
    // The offline answers come this long (scaled game time) after the send.
    static constexpr float offlineAnswerDelay = 0.5f;

    // True while the offline store is enabled and in offline mode.
    static bool UseOfflineMode();
    // The app data manager's player-data manager of the running game; null when none.
    static session::IUserGameDataManager* RunningUserGameDataManager();
    // The app data manager's definition of the selected game; null when none.
    static const PayloadGameData* SelectedPayloadGameData();
    // The live spendable map the offline answers change: the running game's, or the legacy
    // player-data store's when no game runs.
    static IdCounts& LiveSpendables();
    // The current UTC time as ISO 8601 text with seven fractional digits and "Z".
    static std::string UtcNowText();
    // Runs `answer` once the offline delay has passed, on the shared routine host; keepAlive is
    // held until then.
    static void AnswerLater(std::shared_ptr<void> keepAlive, std::function<void()> answer);
};

}  // namespace backend
