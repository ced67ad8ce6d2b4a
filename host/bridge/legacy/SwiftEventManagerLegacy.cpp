/*
 * Turns the host's start and clean-up calls into changes of app state. Spawn reads the payload,
 * looks its command up in the legacy data manager and goes to the state key of the record found;
 * both failures return before that step. CleanupScene runs the shared clean-up steps and ends at
 * the game selector, while CleanupGame clears without changing the state.
 */
#include "host/bridge/legacy/SwiftEventManagerLegacy.h"

#include <vector>

#include "backend/legacy/DatabaseManagerLegacy.h"
#include "core/AppConstants.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonRecord.h"
#include "host/bridge/legacy/ClientEnginePayload.h"
#include "host/log/DeveloperLog.h"

namespace host {

void SwiftEventManagerLegacy::WhenCreated() {
    // Register returns false when another bridge holds the place and this object is being
    // destroyed, so only the registered one takes the name.
    if (Register()) GetSceneObject()->SetName(LegacyObjectName);
}

void SwiftEventManagerLegacy::WhenStarted() {
    OpenAndroidCallbackObject();
}

void SwiftEventManagerLegacy::Spawn(const std::string& json) {
    backend::DatabaseManager::Log("SwiftEventManagerLegacy::Spawn " + json);
    ClientEnginePayload payload;
    std::vector<engine::json::ReadError> errors;
    engine::json::ReadOptions options;
    options.logErrors = false;
    options.errors = &errors;
    if (!engine::json::Read(json, payload, options)) {
        bool atRoot = errors.empty() || errors.front().path.empty();
        DeveloperLog::LogError(
            "SwiftEventManagerLegacy::Spawn - unreadable payload (" +
            (atRoot ? std::string("not a readable JSON object") : "bad value at " + errors.front().path) +
            "); ignored");
        return;
    }
    // A missing data manager and one of another kind both give null, so they end in the same
    // warning as an unknown command.
    auto* legacy = dynamic_cast<backend::DatabaseManagerLegacy*>(backend::DatabaseManager::Instance());
    const backend::GameData* game = legacy ? legacy->GetGameDataFromCommand(payload.command) : nullptr;
    if (!game) {
        backend::DatabaseManager::LogWarning("No GameData for command \"" + payload.command + "\"");
        return;
    }
    GoToAppState(game->StateKey);
}

void SwiftEventManagerLegacy::CleanupScene(const std::string& resetGroundPlane) {
    backend::DatabaseManager::Log("SwiftEventManagerLegacy::CleanupScene " + resetGroundPlane);
    AnalyticGameSessionEnd();
    bool reset = ParseResetFlag(resetGroundPlane);
    StopAR();
    CleanupGameSpawner();
    ClearAllMessages();
    // The flag decides this step alone: "True" clears the background, "false" or unreadable text
    // keeps it, and the other steps run either way.
    if (reset) ClearBackground();
    ClearWarningPanels();
    HideSpinner();
    ClearRecorders();
    ReclaimMemory();
    StopLoadingAnimation();
    GoToAppState(core::AppConstants::SceneStates::GameSelector);
}

// Sends no session event and leaves the game spawner, the background and the spinner as they are.
void SwiftEventManagerLegacy::CleanupGame() {
    backend::DatabaseManager::Log("SwiftEventManagerLegacy::CleanupGame ");
    ClearAllMessages();
    StopAR();
    ClearRecorders();
    ClearWarningPanels();
    HideJoystick();
    ReclaimMemory();
    StopLoadingAnimation();
}

}  // namespace host
