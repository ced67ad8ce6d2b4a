/*
 * Keeps the app controller and two text sources in the current engine's registry and answers
 * analytics queries from them. Reads go through Find, then, for app data, from the controller to
 * its data manager, and a missing link gives null, none or a default. Setters without a current
 * engine do nothing, so registration has to happen while one exists.
 */
#include "host/analytics/AnalyticsContext.h"

#include <chrono>

#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "engine/compat/SystemClock.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"

namespace host {

namespace {
// The registry looks this up by type. The anonymous namespace keeps it distinct from structs of
// the same name in other source files.
struct Statics {
    // Not owned: whoever registers it must replace or clear it before the controller is destroyed.
    core::IAppController* appController = nullptr;
    AnalyticsContext::TextSource legacyGameSessionId;
    AnalyticsContext::TextSource selectedCollectibleId;
};

Statics* Find() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<Statics>() : nullptr;
}

// Calling an empty std::function throws, so an unregistered source is answered with none instead.
std::optional<std::string> Ask(const AnalyticsContext::TextSource& source) {
    return source ? source() : std::nullopt;
}
}  // namespace

core::IAppController* AnalyticsContext::GetAppController() {
    Statics* s = Find();
    return s ? s->appController : nullptr;
}

void AnalyticsContext::SetAppController(core::IAppController* appController) {
    if (Statics* s = Find()) s->appController = appController;
}

core::IAppDataManager* AnalyticsContext::GetAppDataManager() {
    core::IAppController* controller = GetAppController();
    return controller ? controller->GetAppDataManager() : nullptr;
}

std::optional<std::string> AnalyticsContext::SelectedGameId() {
    core::IAppDataManager* appData = GetAppDataManager();
    if (!appData) return std::nullopt;
    return appData->GetGameIdSelected();
}

std::optional<std::string> AnalyticsContext::GameSessionId() {
    core::IAppDataManager* appData = GetAppDataManager();
    return appData ? appData->GetSessionId("Game") : std::nullopt;
}

std::string AnalyticsContext::UserIdOrUnauth() {
    core::IAppDataManager* appData = GetAppDataManager();
    std::string name = appData ? appData->UserName() : std::string();
    return name.empty() ? "unauth" : name;
}

void AnalyticsContext::SetLegacyGameSessionIdSource(TextSource source) {
    if (Statics* s = Find()) s->legacyGameSessionId = std::move(source);
}

std::optional<std::string> AnalyticsContext::LegacyGameSessionId() {
    Statics* s = Find();
    return s ? Ask(s->legacyGameSessionId) : std::nullopt;
}

void AnalyticsContext::SetSelectedCollectibleIdSource(TextSource source) {
    if (Statics* s = Find()) s->selectedCollectibleId = std::move(source);
}

std::optional<std::string> AnalyticsContext::SelectedCollectibleId() {
    Statics* s = Find();
    return s ? Ask(s->selectedCollectibleId) : std::nullopt;
}

engine::compat::DateTime AnalyticsContext::UtcNow() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    auto now = e ? engine::WallClockNow(*e) : std::chrono::system_clock::now();
    return engine::compat::FromSystemClock(now, engine::compat::DateTimeKind::Utc);
}

// Overwrites all three outputs.
void AnalyticsContext::FillTimeSpent(const engine::compat::DateTime& startTime, std::string_view format,
                                     std::optional<std::string>& start, std::optional<std::string>& end,
                                     float& duration) {
    // Converted first so that both ends are in UTC: a local start of 14:00 at UTC+2 becomes 12:00,
    // and with now at 12:01:30 the duration is 90 seconds.
    engine::compat::DateTime startUtc = startTime.ToUniversalTime();
    // Read once, so that the end text and the duration describe the same moment.
    engine::compat::DateTime now = UtcNow();
    start = engine::compat::ToString(startUtc, format);
    end = engine::compat::ToString(now, format);
    duration = static_cast<float>((now - startUtc).TotalSeconds());
}

}  // namespace host
