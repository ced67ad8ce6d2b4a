#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/compat/DateTime.h"

namespace core {
class IAppController;
class IAppDataManager;
}  // namespace core

namespace host {

// What the event records that fill keys themselves read from the rest of the app: the app data
// manager (selected game, "Game" session id, user name) through the app controller, the clock,
// and two values owned by later subsystems. The app controller lives in the composition root
// above this target, so it registers itself here as it does with the backend client. Everything
// is kept per engine.
class AnalyticsContext {
public:
    using TextSource = std::function<std::optional<std::string>()>;

    static core::IAppController* GetAppController();
    static void SetAppController(core::IAppController* appController);
    // Through the app controller; null without either.
    static core::IAppDataManager* GetAppDataManager();

    // The selected game id; none without an app data manager.
    static std::optional<std::string> SelectedGameId();
    // The app data manager's "Game" session id; none without one.
    static std::optional<std::string> GameSessionId();
    // The user name, or "unauth" when there is none or it is empty.
    static std::string UserIdOrUnauth();

    // The legacy session's game session id, which the legacy host bridge's session state keeps,
    // and the id of the running game's selected collectible, which its game data manager keeps.
    // Until those subsystems register a source, both are none.
    static void SetLegacyGameSessionIdSource(TextSource source);
    static std::optional<std::string> LegacyGameSessionId();
    static void SetSelectedCollectibleIdSource(TextSource source);
    static std::optional<std::string> SelectedCollectibleId();

    // The engine's wall clock in UTC (so tests can stop it); the system clock without an engine.
    static engine::compat::DateTime UtcNow();
    // The keys of the records that measure time spent: start (in UTC) and now, both in `format`,
    // and the seconds between them.
    static void FillTimeSpent(const engine::compat::DateTime& startTime, std::string_view format,
                              std::optional<std::string>& start, std::optional<std::string>& end,
                              float& duration);
};

}  // namespace host
