/*
 * Holds the session, journal and spendable state shared by the legacy screens in one record, which
 * the static accessors read and write directly. The string, date and use-list getters return
 * references into that record, so a later setter changes what an earlier reference shows; copy a
 * value that has to survive a change. The spendable functions work as a pair: the reset sets the
 * time base and each add measures from it. The game session id and its start time are replaced
 * together at the end of the file, and the legacy bridge later reads both for its session-end
 * event.
 */
#include "host/bridge/legacy/AppData.h"

#include "backend/web/BackendServices.h"
#include "core/Encrypt.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "engine/compat/SystemClock.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/platform/Device.h"

namespace host {

namespace {

// The initialisers are what the getters return until a setter has run: zero times, empty strings,
// false flags and no use list.
struct AppDataStatics {
    std::string engineCommand;
    std::string lastCollectedName;
    float trackedTime = 0;
    float gameTimeAfterEditStart = 0;
    float gameStartTime = 0;
    float locationStartTime = 0;
    bool spawnedFromJournal = false;
    std::string journalSpawnType;
    std::string journalSpawnId;
    engine::compat::DateTime journalExpandTime;
    bool inCollectionAnimation = false;
    std::string gameSessionId;
    engine::compat::DateTime gameSessionStartTime;
    bool itemCollectedSuccessful = false;
    std::string impulseId;
    std::string videoEnterScreen;
    // Absent and empty differ: the first add creates the vector and fills it at once, so a list
    // that is present has at least one entry.
    std::optional<std::vector<AppData::SpendableUse>> spendableUseData;
    // Stays 0 until the first reset, so uses added before that are measured from game time zero.
    float spendableThrownStartTime = 0;
    AppData::MarketScreenType lastMarketScreenType = AppData::MarketScreenType::None;
};

// Looked up again on each call instead of being cached in a static, so the accessors follow the
// current engine when it changes.
AppDataStatics& S() {
    return engine::Engine::Current().GetRegistry().Get<AppDataStatics>();
}

// Both the timer start and the later readings pass through this narrowing, so their difference
// compares like with like. A float has 24 significant bits: beyond 65536 seconds neighbouring
// values lie 1/128 s apart.
float GameTimeNow() {
    return static_cast<float>(engine::Engine::Current().GameTime());
}

}  // namespace

const std::string& AppData::EngineCommand() {
    return S().engineCommand;
}
void AppData::SetEngineCommand(const std::string& value) {
    S().engineCommand = value;
}
const std::string& AppData::LastCollectedName() {
    return S().lastCollectedName;
}
void AppData::SetLastCollectedName(const std::string& value) {
    S().lastCollectedName = value;
}
float AppData::TrackedTime() {
    return S().trackedTime;
}
void AppData::SetTrackedTime(float value) {
    S().trackedTime = value;
}
float AppData::GameTimeAfterEditStart() {
    return S().gameTimeAfterEditStart;
}
void AppData::SetGameTimeAfterEditStart(float value) {
    S().gameTimeAfterEditStart = value;
}
float AppData::GameStartTime() {
    return S().gameStartTime;
}
void AppData::SetGameStartTime(float value) {
    S().gameStartTime = value;
}
float AppData::LocationStartTime() {
    return S().locationStartTime;
}
void AppData::SetLocationStartTime(float value) {
    S().locationStartTime = value;
}
bool AppData::SpawnedFromJournal() {
    return S().spawnedFromJournal;
}
void AppData::SetSpawnedFromJournal(bool value) {
    S().spawnedFromJournal = value;
}
const std::string& AppData::JournalSpawnType() {
    return S().journalSpawnType;
}
void AppData::SetJournalSpawnType(const std::string& value) {
    S().journalSpawnType = value;
}
const std::string& AppData::JournalSpawnId() {
    return S().journalSpawnId;
}
void AppData::SetJournalSpawnId(const std::string& value) {
    S().journalSpawnId = value;
}
const engine::compat::DateTime& AppData::JournalExpandTime() {
    return S().journalExpandTime;
}
void AppData::SetJournalExpandTime(const engine::compat::DateTime& value) {
    S().journalExpandTime = value;
}
bool AppData::InCollectionAnimation() {
    return S().inCollectionAnimation;
}
void AppData::SetInCollectionAnimation(bool value) {
    S().inCollectionAnimation = value;
}
const std::string& AppData::GameSessionId() {
    return S().gameSessionId;
}
void AppData::SetGameSessionId(const std::string& value) {
    S().gameSessionId = value;
}
const engine::compat::DateTime& AppData::GameSessionStartTime() {
    return S().gameSessionStartTime;
}
void AppData::SetGameSessionStartTime(const engine::compat::DateTime& value) {
    S().gameSessionStartTime = value;
}
bool AppData::ItemCollectedSuccessful() {
    return S().itemCollectedSuccessful;
}
void AppData::SetItemCollectedSuccessful(bool value) {
    S().itemCollectedSuccessful = value;
}
const std::string& AppData::ImpulseId() {
    return S().impulseId;
}
void AppData::SetImpulseId(const std::string& value) {
    S().impulseId = value;
}
const std::string& AppData::VideoEnterScreen() {
    return S().videoEnterScreen;
}
void AppData::SetVideoEnterScreen(const std::string& value) {
    S().videoEnterScreen = value;
}
const std::optional<std::vector<AppData::SpendableUse>>& AppData::spendableUseData() {
    return S().spendableUseData;
}
float AppData::spendableThrownStartTime() {
    return S().spendableThrownStartTime;
}
AppData::MarketScreenType AppData::LastMarketScreenType() {
    return S().lastMarketScreenType;
}
void AppData::SetLastMarketScreenType(MarketScreenType value) {
    S().lastMarketScreenType = value;
}

void AppData::SpendableUseDataReset() {
    // The list and the time base change together, which keeps the durations within one list
    // relative to a single start.
    S().spendableUseData.reset();
    S().spendableThrownStartTime = GameTimeNow();
}

void AppData::SpendablesUseDataAdd(const std::string& spendableId) {
    AppDataStatics& s = S();
    if (!s.spendableUseData) s.spendableUseData.emplace();
    // Durations count from the reset, not from the previous use: with a reset at 12.0, adds at
    // 14.5 and 15.0 store 2.5 and 3.0. The same id added twice gives two entries.
    s.spendableUseData->push_back({spendableId, GameTimeNow() - s.spendableThrownStartTime});
}

std::string AppData::GenerateSessionId(const std::string& context) {
    // The time comes from the engine's wall clock, so ids follow that clock and not a direct
    // system call.
    engine::compat::DateTime local = engine::compat::FromSystemClock(
        engine::WallClockNow(engine::Engine::Current()), engine::compat::DateTimeKind::Local);
    // The context follows the time without a separator. Changing the order or the blank gives
    // different ids for the same inputs.
    return core::Encrypt::Md5Sum(Device::DeviceUniqueIdentifier() + " " +
                                 engine::compat::ToString(local, "yyyyMMddHHmmssFFF") + context);
}

void AppData::UpdateToRefactoredGameSessionId() {
    core::IAppController* controller = backend::BackendServices::GetAppController();
    core::IAppDataManager* appData = controller ? controller->GetAppDataManager() : nullptr;
    // A missing controller, a missing manager and a missing "Game" id all end in an empty id; the
    // previous id is not kept.
    S().gameSessionId = appData ? appData->GetSessionId("Game").value_or("") : "";
    // Set even when the id came out empty, so the time spent is still measured from this call.
    S().gameSessionStartTime = AnalyticsContext::UtcNow();
}

}  // namespace host
